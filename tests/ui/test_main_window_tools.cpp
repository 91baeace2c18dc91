#include <QtTest>

#include "document/document_controller.h"

#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/tag_tree_view.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/net_ui.h"
#include "editor/text_area.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

// Every tool reaches the user: the menu keys, the toolbar's Publish button,
// and every acting node of the tag tree open their windows in the running
// editor; a download from the File menu lands in the text area.
class TestMainWindowTools : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void keysOpenTheirWindows_data();
    void keysOpenTheirWindows();
    void treeNodesAct_data();
    void treeNodesAct();
    void publishSendsTheDocumentsFile();
    void downloadReplacesTheText();

private:
    void showActive()
    {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->text()->setFocus();
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestMainWindowTools::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
}

void TestMainWindowTools::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestMainWindowTools::keysOpenTheirWindows_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("window");
    QTest::newRow("Download") << QKeySequence(Qt::CTRL | Qt::Key_D) << "DownloadFile";
    QTest::newRow("Upload") << QKeySequence(Qt::CTRL | Qt::Key_P) << "Upload";
    QTest::newRow("Tidy HTML") << QKeySequence(Qt::CTRL | Qt::Key_F4) << "TidyUpHTML";
    QTest::newRow("Edit Custom Code 2") << QKeySequence(Qt::SHIFT | Qt::Key_F2) << "frmCustomCode";
}

void TestMainWindowTools::keysOpenTheirWindows()
{
    QFETCH(QKeySequence, key);
    QFETCH(QString, window);
    m_window->state().SavedTF = true; // no save prompt before the download
    showActive();
    QString opened;
    OnNextModal([&](QWidget *w) {
        opened = w->objectName();
        static_cast<QDialog *>(w)->reject();
    });
    // A real key press: the text area's own key map must not take it.
    QTest::keySequence(m_window->text(), key);
    QTRY_COMPARE(opened, window);
}

void TestMainWindowTools::treeNodesAct_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("window"); // "" when the node writes at once
    QTest::newRow("V.L. Button") << "AddVLBtn"
                                 << "VLBtn";
    QTest::newRow("an event") << "onmouseover"
                              << "JSEvent";
    QTest::newRow("Write Dynamically") << "jsWriteToDoc"
                                       << "JSWriter";
    QTest::newRow("Rollover Maker") << "jsmakerollover"
                                    << "JSRollover";
    QTest::newRow("Quick script tag") << "jsscripttag"
                                      << "";
}

void TestMainWindowTools::treeNodesAct()
{
    QFETCH(QString, key);
    QFETCH(QString, window);
    TagTreeView *tree = m_window->tree();
    tree->setCurrentItem(tree->node(key));
    const QString before = m_window->text()->text();
    QString opened;
    if (!window.isEmpty()) {
        OnNextModal([&](QWidget *w) {
            opened = w->objectName();
            static_cast<QDialog *>(w)->reject();
        });
    }
    tree->dispatchSelected();
    if (window.isEmpty())
        QVERIFY(m_window->text()->text().contains("<script"));
    else {
        QCOMPARE(opened, window);
        QCOMPARE(m_window->text()->text(), before); // cancelled: nothing written
    }
}

void TestMainWindowTools::publishSendsTheDocumentsFile()
{
    const QString page = m_box->writeFile("site/page.html", "<p>x</p>");
    QVERIFY(m_window->document().OpenASCII(m_box->root() + "/site/", "page.html"));
    QString file;
    OnNextModal(
        [&](QWidget *w) {
            file = w->findChild<QLineEdit *>("Text4")->text();
            static_cast<QDialog *>(w)->reject();
        },
        "Upload");
    m_window->findChild<QPushButton *>("btnPublish")->click();
    QCOMPARE(file, page);
}

void TestMainWindowTools::downloadReplacesTheText()
{
    // A one-page server on loopback: LF line ends, not valid UTF-8.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, &server, [&server]() {
        QTcpSocket *peer = server.nextPendingConnection();
        connect(peer, &QTcpSocket::readyRead, peer, [peer]() {
            peer->readAll();
            peer->write("HTTP/1.0 200 OK\nServer: t\n\n<p>caf\xe9</p>\n");
            peer->disconnectFromHost();
        });
    });
    m_window->text()->setText("unsaved work");
    QVERIFY(!m_window->state().SavedTF);
    QString question;
    AnswerMessageBox(QMessageBox::No, nullptr, &question);
    QTimer::singleShot(0, [&]() {
        OnNextModal(
            [&](QWidget *w) {
                w->findChild<QLineEdit *>("WebPageLocation")->setText("/page.html");
                w->findChild<QLineEdit *>("RemoteHostText")->setText("127.0.0.1");
                w->findChild<QComboBox *>("RemotePortText")
                    ->setEditText(QString::number(server.serverPort()));
                w->findChild<QPushButton *>("Command1")->click();
            },
            "DownloadFile");
    });
    m_window->net()->download();
    QCOMPARE(question, QStringLiteral("Save changes to Untitled?"));
    // The page as an opened file would be: CR LF line ends, read as Latin-1
    // and saved so.
    QCOMPARE(m_window->text()->text(),
             QStringLiteral(
                 "<!--\r\nHTTP/1.0 200 OK\r\nServer: t\r\n\r\n-->\r\n\r\n<p>caf\u00e9</p>\r\n"));
    QCOMPARE(m_window->document().encoding(), TextEncoding::Latin1);
}

QTEST_MAIN(TestMainWindowTools)
#include "test_main_window_tools.moc"
