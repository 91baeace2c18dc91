#include <QtTest>

#include "ftp_server.h"
#include "net/ftp_upload.h"
#include "net/upload_dialog.h"
#include "process_memory.h"
#include "sandbox.h"
#include "scripted_server.h"
#include "state/editor_state.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>

// The Publish window driven through its controls against a real pyftpdlib
// server on loopback, and against scripted servers that flood it with
// replies or send one without end.
class TestFtpUploadDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void publishThroughTheWindow();
    void progressLabel_data();
    void progressLabel();
    void messages_data();
    void messages();
    void floodOfRepliesGetsOneBox();
    void longReplyKeepsTheWindowResponsive();
    void passwordIsWiped_data();
    void passwordIsWiped();
    // Last: it leaves a message box answerer waiting for a box that never
    // comes.
    void closeDuringTransfer_data();
    void closeDuringTransfer();

private:
    bool startServer(const QString &greeting = QStringLiteral("plain"))
    {
        return m_server->start(QFINDTESTDATA("ftp_server.py"), m_home, "ann", "secret", greeting);
    }
    // Fills the fields the window does not fill itself and presses Send.
    static void send(QWidget *window, const QString &host, const QString &password)
    {
        window->findChild<QLineEdit *>("Text1")->setText(host);
        window->findChild<QLineEdit *>("Text2")->setText("ann");
        window->findChild<QLineEdit *>("Text3")->setText(password);
        window->findChild<QPushButton *>("Command1")->click();
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<FtpTestServer> m_server;
    QString m_home;
    // Message boxes are answered from timers that may outlive a failed test:
    // they write here, never into a test's locals.
    QString m_title, m_text;
};

void TestFtpUploadDialog::init()
{
    m_box = std::make_unique<Sandbox>();
    m_server = std::make_unique<FtpTestServer>();
    m_home = m_box->root() + "/server";
    QVERIFY(QDir().mkpath(m_home + "/www"));
    Shared().UploadHost.clear();
    Shared().UploadUser.clear();
    Shared().UploadRemoteDir.clear();
    Shared().UploadPassive = false;
    m_title.clear();
    m_text.clear();
}

void TestFtpUploadDialog::cleanup()
{
    m_server.reset();
    m_box.reset();
}

void TestFtpUploadDialog::publishThroughTheWindow()
{
    QVERIFY(startServer());
    Shared().UploadHost = m_server->host();
    Shared().UploadUser = "ann";
    Shared().UploadRemoteDir = "www";
    const QByteArray bytes(10000, 'x');
    const QString path = m_box->writeFile("site/index.html", bytes);

    // What the window shows on opening, read before anything is typed.
    QStringList fields;
    QString title, label;
    bool placed = false, closeOnly = false, fixedSize = false, password = false, passiveOff = false,
         sendIsDefault = false;
    OnNextModal(
        [&](QWidget *w) {
            // Should the transfer hang, the window still closes.
            QTimer::singleShot(10000, w, [w]() { static_cast<QDialog *>(w)->reject(); });
            title = w->windowTitle();
            fixedSize = w->minimumSize() == w->maximumSize();
            const QPoint centre = w->screen()->availableGeometry().center();
            const QPoint at = w->frameGeometry().center();
            placed = qAbs(at.x() - centre.x()) <= 1 &&
                     qAbs(centre.y() - at.y() - Twips::toPixels(w, 200)) <= 1;
            // Qt adds the system menu to a window with a close button.
            const Qt::WindowFlags f = w->windowFlags();
            closeOnly = w->windowType() == Qt::Dialog && f.testFlag(Qt::CustomizeWindowHint) &&
                        f.testFlag(Qt::WindowTitleHint) && f.testFlag(Qt::WindowCloseButtonHint) &&
                        !(f & Qt::WindowMinMaxButtonsHint);
            for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text5"})
                fields << w->findChild<QLineEdit *>(name)->text();
            auto *pw = w->findChild<QLineEdit *>("Text3");
            password = pw->echoMode() == QLineEdit::Password;
            label = w->findChild<QLabel *>("Label1")->text();
            auto *passive = w->findChild<QCheckBox *>("Check1");
            passiveOff = !passive->isChecked() && passive->text() == "&Passive mode";
            auto *sendButton = w->findChild<QPushButton *>("Command1");
            sendIsDefault = sendButton->isDefault() && sendButton->text() == "&Send";

            passive->setChecked(true);
            AnswerMessageBox(QMessageBox::Ok, &m_title, &m_text);
            pw->setText("secret");
            QTest::keyClick(pw, Qt::Key_Return);
        },
        "Upload");
    ShowUpload(path, nullptr);
    QCOMPARE(title, QStringLiteral("Publish (FTP Upload)"));
    QVERIFY(placed);
    QVERIFY(closeOnly);
    QVERIFY(fixedSize);
    QCOMPARE(fields, (QStringList{m_server->host(), "ann", "", path, "www"}));
    QVERIFY(password);
    QCOMPARE(label, QString());
    QVERIFY(passiveOff);
    QVERIFY(sendIsDefault);

    QCOMPARE(m_title, QStringLiteral("Upload (FTP)"));
    QCOMPARE(m_text, QStringLiteral("Transfer complete."));
    QVERIFY(ReadAll(m_home + "/www/index.html") == bytes);
    QVERIFY(m_server->reports().contains("PASV"));
    // The window's settings outlive it; the password goes with it.
    QCOMPARE(Shared().UploadHost, m_server->host());
    QCOMPARE(Shared().UploadUser, QStringLiteral("ann"));
    QCOMPARE(Shared().UploadRemoteDir, QStringLiteral("www"));
    QVERIFY(Shared().UploadPassive);
}

void TestFtpUploadDialog::progressLabel_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("label");
    // Never updated for the last chunk.
    QTest::newRow("one whole chunk") << 2920 << "";
    QTest::newRow("one byte past a chunk") << 2921 << "2921/2921";
    QTest::newRow("four chunks") << 10000 << "8761/10000";
}

void TestFtpUploadDialog::progressLabel()
{
    QFETCH(int, size);
    QFETCH(QString, label);
    QVERIFY(startServer());
    Upload window;
    window.setFileToSend(m_box->writeFile("a.html", QByteArray(size, 'a')));
    window.show();
    AnswerMessageBox(QMessageBox::Ok, nullptr, &m_text);
    send(&window, m_server->host(), "secret");
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    QCOMPARE(m_text, QStringLiteral("Transfer complete."));
    QCOMPARE(window.findChild<QLabel *>("Label1")->text(), label);
}

void TestFtpUploadDialog::messages_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong password") << true << "Remote server replies: 530 Authentication failed.";
    QTest::newRow("no server") << false << "Couldn't reach server 127.0.0.1.";
}

void TestFtpUploadDialog::messages()
{
    QFETCH(bool, serverUp);
    QFETCH(QString, text);
    QString host = "127.0.0.1:1";
    if (serverUp) {
        QVERIFY(startServer());
        host = m_server->host();
    }
    Upload window;
    window.setFileToSend(m_box->writeFile("a.html", "<p>"));
    window.show();
    AnswerMessageBox(QMessageBox::Ok, &m_title, &m_text);
    send(&window, host, "wrong");
    QTRY_VERIFY_WITH_TIMEOUT(!m_text.isEmpty(), 10000);
    QCOMPARE(m_title, QStringLiteral("Upload (FTP)"));
    QCOMPARE(m_text, text);
    QVERIFY(window.isVisible());
}

void TestFtpUploadDialog::closeDuringTransfer_data()
{
    QTest::addColumn<QString>("greeting");
    QTest::newRow("while sending") << "plain";
    QTest::newRow("server that never answers") << "silent";
}

void TestFtpUploadDialog::closeDuringTransfer()
{
    QFETCH(QString, greeting);
    QVERIFY(startServer(greeting));
    auto window = std::make_unique<Upload>();
    window->setFileToSend(m_box->writeFile("big.html", QByteArray(8 * 1024 * 1024, 'b')));
    window->findChild<QLineEdit *>("Text5")->setText("www");
    window->show();

    // Closed from the first progress report, or once the silent server has
    // taken the connection.
    QList<QPointer<QObject>> parts;
    auto closeNow = [&]() {
        for (QObject *o : window->findChildren<QTcpSocket *>())
            parts << o;
        for (QObject *o : window->findChildren<QTcpServer *>())
            parts << o;
        window->close();
    };
    QMetaObject::Connection onProgress;
    if (greeting == "plain")
        onProgress = connect(window->transfer(), &FtpUpload::progress, this, closeNow);
    AnswerMessageBox(QMessageBox::Ok, nullptr, &m_text);
    send(window.get(), m_server->host(), "secret");
    if (greeting == "silent") {
        QTRY_COMPARE_WITH_TIMEOUT(m_server->connections(), 1, 5000);
        QTest::qWait(50);
        closeNow();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    disconnect(onProgress);

    // Nothing of the transfer is left, nothing more is said, and the
    // settings were written back.
    QVERIFY(!parts.isEmpty());
    QTRY_VERIFY(std::all_of(parts.begin(), parts.end(), [](auto &p) { return p.isNull(); }));
    QVERIFY(!window->transfer()->isActive());
    QTest::qWait(200);
    QCOMPARE(m_text, QString());
    QCOMPARE(Shared().UploadHost, m_server->host());
    QCOMPARE(Shared().UploadRemoteDir, QStringLiteral("www"));
    QVERIFY(QFileInfo(m_home + "/www/big.html").size() < 8 * 1024 * 1024);
    window.reset();
    QTest::qWait(50);
}

namespace
{

QList<QMessageBox *> visibleBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) boxes << box;
    return boxes;
}

} // namespace

void TestFtpUploadDialog::floodOfRepliesGetsOneBox()
{
    ScriptedServer server;
    QVERIFY(server.start(QFINDTESTDATA("hostile_server.py"), "flood", 20000));
    Upload window;
    window.setFileToSend(m_box->writeFile("a.html", "<p>"));
    window.show();
    // The most boxes open at once, and the most memory, while it goes on.
    const qint64 before = HeldBytes();
    qint64 most = before;
    qsizetype mostBoxes = 0;
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] {
        most = qMax(most, HeldBytes());
        mostBoxes = qMax(mostBoxes, visibleBoxes().size());
    });
    sampler.start(10);
    send(&window, server.host(), "secret");

    // The first replies are shown, the rest counted, in one box.
    const QString reply = QStringLiteral("Remote server replies: 500 flood line");
    const QString expected = QStringList{reply, reply, reply}.join("\n\n") + "\n\n" +
                             QStringLiteral("And %1 more replies.").arg(QLocale().toString(19997));
    QTRY_VERIFY2_WITH_TIMEOUT(
        visibleBoxes().size() == 1 && visibleBoxes()[0]->text() == expected,
        qPrintable(visibleBoxes().value(0) ? visibleBoxes()[0]->text() : QStringLiteral("no box")),
        20000);
    QVERIFY(server.reported("SENT 20000"));
    QMessageBox *box = visibleBoxes().value(0);
    QCOMPARE(box->windowTitle(), QStringLiteral("Upload (FTP)"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(QApplication::activeModalWidget(), box);

    // Answered once, it is gone and nothing stands in its place.
    box->button(QMessageBox::Ok)->click();
    QTest::qWait(300);
    sampler.stop();
    QCOMPARE(visibleBoxes().size(), 0);
    QVERIFY(window.isVisible());
    QCOMPARE(mostBoxes, 1);
    QVERIFY2(most - before < 64 * 1024 * 1024,
             qPrintable(QString("grew by %1 MB").arg((most - before) >> 20)));
}

void TestFtpUploadDialog::longReplyKeepsTheWindowResponsive()
{
    // "500 " and 10 MB on one line.
    ScriptedServer server;
    QVERIFY(server.start(QFINDTESTDATA("hostile_server.py"), "long-line", 10 * 1024 * 1024));
    Upload window;
    window.setFileToSend(m_box->writeFile("a.html", "<p>"));
    window.show();
    QCoreApplication::processEvents();

    // The longest time the event loop went without running a 10 ms timer,
    // from Send until the message has been answered.
    double longestMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    connect(&ticker, &QTimer::timeout, this, [&] {
        longestMs = qMax(longestMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.start();
    });
    AnswerMessageBox(QMessageBox::Ok, &m_title, &m_text);
    sinceTick.start();
    ticker.start(10);
    send(&window, server.host(), "secret");
    QTRY_VERIFY_WITH_TIMEOUT(!m_text.isEmpty(), 120000);
    ticker.stop();
    QCOMPARE(m_text, QStringLiteral("The server sent a reply that is too long."));
    QVERIFY2(longestMs <= 100, qPrintable(QString("held for %1 ms").arg(longestMs)));
    QTRY_VERIFY_WITH_TIMEOUT(server.reported("CLOSED"), 5000);
    QVERIFY(window.isVisible());
}

void TestFtpUploadDialog::passwordIsWiped_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("closed without sending") << "closed";
    QTest::newRow("refused by the server") << "refused";
    QTest::newRow("sent") << "sent";
}

void TestFtpUploadDialog::passwordIsWiped()
{
#ifdef VELTRANO_TEST_ASAN
    QSKIP("AddressSanitizer's shadow memory makes a scan of the whole process take minutes; "
          "the normal build runs this test");
#endif
    QFETCH(QString, how);
    // The password is typed in two parts, and looked for in two parts: this
    // test never holds it whole.
    const QString first = QStringLiteral("Q");
    const QString rest = QStringLiteral("uill-of-meadow-7351");
    const QByteArray first8 = first.toUtf8(), rest8 = rest.toUtf8();
    const QByteArray first16(reinterpret_cast<const char *>(first.utf16()), first.size() * 2);
    const QByteArray rest16(reinterpret_cast<const char *>(rest.utf16()), rest.size() * 2);

    // pyftpdlib refuses it; the scripted server takes any password.
    ScriptedServer scripted;
    QString host;
    if (how == "refused") {
        QVERIFY(startServer());
        host = m_server->host();
    } else if (how == "sent") {
        QVERIFY(scripted.start(QFINDTESTDATA("hostile_server.py"), "pasv-elsewhere"));
        host = scripted.host();
    }
    auto window = std::make_unique<Upload>();
    window->setFileToSend(m_box->writeFile("a.html", "<p>x</p>"));
    window->findChild<QCheckBox *>("Check1")->setChecked(true);
    window->show();
    auto *field = window->findChild<QLineEdit *>("Text3");
    field->setFocus();
    QTest::keyClicks(field, first);
    QTest::keyClicks(field, rest);
    QCOMPARE(field->text().size(), first.size() + rest.size());
    // The search finds what the field holds.
    QVERIFY(CountInMemory(first16, rest16) >= 1);

    if (how == "closed") {
        window->close();
    } else {
        AnswerMessageBox(QMessageBox::Ok, &m_title, &m_text);
        window->findChild<QLineEdit *>("Text1")->setText(host);
        window->findChild<QLineEdit *>("Text2")->setText("ann");
        window->findChild<QPushButton *>("Command1")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_text.isEmpty(), 10000);
        QCOMPARE(m_text, how == "sent" ? QStringLiteral("Transfer complete.")
                                       : QStringLiteral("Remote server replies: 530 "
                                                        "Authentication failed."));
        window->close();
    }
    QTRY_VERIFY(!window->isVisible());
    window.reset();
    QTest::qWait(50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(CountInMemory(first16, rest16), 0);
    QCOMPARE(CountInMemory(first8, rest8), 0);
}

QTEST_MAIN(TestFtpUploadDialog)
#include "test_ftp_upload_dialog.moc"
