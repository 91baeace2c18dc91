#include <QtTest>

#include "sandbox.h"
#include "scripted_server.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/net_ui.h"
#include "editor/text_area.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// File > "&Download..." in the running editor against scripted web servers:
// the document takes a page only when it arrived whole, and a page that is
// not text only after the same warning an opened file gets.
class TestDownloadIntoDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void pageCutShortKeepsTheDocument_data();
    void pageCutShortKeepsTheDocument();
    void pageWithNulBytesIsWarnedAbout_data();
    void pageWithNulBytesIsWarnedAbout();

private:
    // Runs File > "&Download..." against the server; `whileOpen` runs in the
    // download window once the download has been started.
    void download(quint16 port, std::function<void(QWidget *)> whileOpen = {})
    {
        OnNextModal(
            [=](QWidget *w) {
                w->findChild<QLineEdit *>("WebPageLocation")->setText("/page.html");
                w->findChild<QLineEdit *>("RemoteHostText")->setText("127.0.0.1");
                w->findChild<QComboBox *>("RemotePortText")->setEditText(QString::number(port));
                w->findChild<QPushButton *>("Command1")->click();
                if (whileOpen) whileOpen(w);
            },
            "DownloadFile");
        m_window->net()->download();
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
    QString m_title, m_text;
};

void TestDownloadIntoDocument::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    m_window->show();
    m_window->text()->setText("<p>the user's own work</p>");
    m_window->state().SavedTF = true; // no save prompt first
    m_title.clear();
    m_text.clear();
}

void TestDownloadIntoDocument::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestDownloadIntoDocument::pageCutShortKeepsTheDocument_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    // "Content-Length: 100000", half the page, then a reset.
    QTest::newRow("reset") << "http-reset"
                           << "The connection to 127.0.0.1 was reset before the whole page had "
                              "arrived. The text in the editor was kept.";
    QTest::newRow("closed after half the page")
        << "http-short"
        << QStringLiteral("The server closed the connection after %1 of the %2 bytes it "
                          "announced. The text in the editor was kept.")
               .arg(QLocale().toString(50000), QLocale().toString(100000));
}

void TestDownloadIntoDocument::pageCutShortKeepsTheDocument()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    ScriptedServer server;
    QVERIFY(server.start(QFINDTESTDATA("hostile_server.py"), mode, 100000));
    const QByteArray before = m_window->text()->bytes();
    bool told = false;
    download(server.port(), [&](QWidget *w) {
        AnswerMessageBox(QMessageBox::Ok, &m_title, &m_text);
        told = QTest::qWaitFor(
            [&] { return !m_text.isEmpty() && QApplication::activeModalWidget() == w; }, 10000);
        w->findChild<QPushButton *>("Command2")->click();
    });
    QVERIFY(told);
    QCOMPARE(m_title, QStringLiteral("Download File..."));
    QCOMPARE(m_text, text);
    QCOMPARE(m_window->text()->bytes(), before);
    QVERIFY(m_window->state().SavedTF);
}

void TestDownloadIntoDocument::pageWithNulBytesIsWarnedAbout_data()
{
    QTest::addColumn<bool>("openAnyway");
    QTest::newRow("No keeps the document") << false;
    QTest::newRow("Yes takes the page") << true;
}

void TestDownloadIntoDocument::pageWithNulBytesIsWarnedAbout()
{
    QFETCH(bool, openAnyway);
    ScriptedServer server;
    QVERIFY(server.start(QFINDTESTDATA("hostile_server.py"), "http-nul", 1000));
    const QByteArray before = m_window->text()->bytes();
    AnswerMessageBox(openAnyway ? QMessageBox::Yes : QMessageBox::No, &m_title, &m_text);
    download(server.port());
    QCOMPARE(m_title, QStringLiteral("Download File"));
    QCOMPARE(m_text, QStringLiteral("The downloaded page does not look like a text file. Saving "
                                    "it would rewrite its line ends and could damage it. Open it "
                                    "anyway?"));
    const QByteArray after = m_window->text()->bytes();
    if (openAnyway) {
        QVERIFY(after.startsWith("<!--\r\nHTTP/1.0 200 OK\r\n"));
        QVERIFY(after.contains(QByteArray("-->\r\n\r\n<p>x", 11)));
        QVERIFY(after.contains('\0'));
    } else {
        QCOMPARE(after, before);
    }
}

QTEST_MAIN(TestDownloadIntoDocument)
#include "test_download_into_document.moc"
