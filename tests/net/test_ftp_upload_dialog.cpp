#include <QtTest>

#include "ftp_server.h"
#include "net/ftp_upload.h"
#include "net/upload_dialog.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>

// The Publish window driven through its controls against a real pyftpdlib
// server on loopback.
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

QTEST_MAIN(TestFtpUploadDialog)
#include "test_ftp_upload_dialog.moc"
