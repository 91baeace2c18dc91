#include <QtTest>

#include "sandbox.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/net_module.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

// The upload and download windows come from a module loaded when one is
// first asked for: the editor starts without Qt Network, says why when the
// module is missing, and the windows it loads work on the program's own
// settings. (This test links no network code of its own.)
class TestNetModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void missingModuleIsExplained();
    void networkLoadedOnFirstUse();
    void uploadSettingsAreTheProgramsOwn();

private:
    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestNetModule::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestNetModule::cleanup()
{
    m_window.reset();
    m_box.reset();
}

// Runs first: a module once loaded stays loaded.
void TestNetModule::missingModuleIsExplained()
{
    const QString missing = QStringLiteral("/nonexistent/veltrano-net.so");
    SetNetModuleCandidates({missing});
    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    m_window->findChild<QPushButton *>("btnPublish")->click();
    QCOMPARE(title, QStringLiteral("Upload (FTP)"));
    QVERIFY(text.contains(missing));
    QVERIFY(!NetworkLibraryLoaded());
    SetNetModuleCandidates({}); // the real module again for the next tests
}

void TestNetModule::networkLoadedOnFirstUse()
{
    QCoreApplication::processEvents();
    QVERIFY(!NetworkLibraryLoaded());
    bool shown = false;
    OnNextModal(
        [&](QWidget *w) {
            shown = true;
            static_cast<QDialog *>(w)->reject();
        },
        "Upload");
    m_window->findChild<QPushButton *>("btnPublish")->click();
    QVERIFY(shown);
    QVERIFY(NetworkLibraryLoaded());
}

void TestNetModule::uploadSettingsAreTheProgramsOwn()
{
    Shared().UploadHost = QStringLiteral("ftp.example.org");
    QString host;
    OnNextModal(
        [&](QWidget *w) {
            auto *box = w->findChild<QLineEdit *>("Text1");
            host = box->text();
            box->setText(QStringLiteral("www.example.net"));
            static_cast<QDialog *>(w)->reject();
        },
        "Upload");
    m_window->findChild<QPushButton *>("btnPublish")->click();
    QCOMPARE(host, QStringLiteral("ftp.example.org"));
    QCOMPARE(Shared().UploadHost, QStringLiteral("www.example.net"));
}

QTEST_MAIN(TestNetModule)
#include "test_net_module.moc"
