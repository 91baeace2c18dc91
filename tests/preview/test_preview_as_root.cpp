#include <QtTest>

#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "preview/browser_module.h"
#include "ui/main_window.h"
#include "preview/preview_view.h"
#include "editor/text_area.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include <unistd.h>

// Run by root, the web engine ends the whole process when its first page is
// made with its sandbox on. The preview says so instead, before the engine
// is loaded, and the editor goes on; with the sandbox off it works.
class TestPreviewAsRoot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void refusal_data();
    void refusal();
    // In this order: the engine must not have started before the first.
    void rootWithSandboxShowsWhy();
    void previewWorksWithSandboxOff();

private:
    // Takes the switch that lets the engine run as root away from this
    // process for the life of the object.
    struct SandboxOn {
        SandboxOn() : saved(qgetenv(kVariable)) { qunsetenv(kVariable); }
        ~SandboxOn() { qputenv(kVariable, saved); }
        static constexpr const char *kVariable = "QTWEBENGINE_DISABLE_SANDBOX";
        QByteArray saved;
    };
};

void TestPreviewAsRoot::refusal_data()
{
    QTest::addColumn<uint>("uid");
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("refused");
    const QStringList program{"veltrano"};
    QTest::newRow("normal user") << 1000u << QStringList() << program << false;
    QTest::newRow("root") << 0u << QStringList() << program << true;
    QTest::newRow("root, variable set")
        << 0u << QStringList{"QTWEBENGINE_DISABLE_SANDBOX=1"} << program << false;
    QTest::newRow("root, variable set empty")
        << 0u << QStringList{"QTWEBENGINE_DISABLE_SANDBOX="} << program << false;
    QTest::newRow("root, other engine flags")
        << 0u << QStringList{"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"} << program << true;
    QTest::newRow("root, --no-sandbox among the engine flags")
        << 0u << QStringList{"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu  --no-sandbox"} << program
        << false;
    QTest::newRow("root, a longer switch of that name")
        << 0u << QStringList{"QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox-please"} << program << true;
    QTest::newRow("root, --no-sandbox for the engine on the command line")
        << 0u << QStringList() << QStringList{"veltrano", "--webEngineArgs", "--no-sandbox"}
        << false;
    QTest::newRow("root, --no-sandbox for the program itself")
        << 0u << QStringList() << QStringList{"veltrano", "--no-sandbox"} << true;
    QTest::newRow("root, engine flags replace the command line")
        << 0u << QStringList{"QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"}
        << QStringList{"veltrano", "--webEngineArgs", "--no-sandbox"} << true;
}

void TestPreviewAsRoot::refusal()
{
    QFETCH(uint, uid);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(bool, refused);
    QProcessEnvironment env;
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    const QString why = BrowserEngineRefusal(uid, env, arguments);
    QCOMPARE(!why.isEmpty(), refused);
    if (refused)
        QCOMPARE(why,
                 QStringLiteral("The preview cannot run as the root user: the browser engine "
                                "refuses to start without its sandbox. Start Veltrano as a normal "
                                "user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to run the preview "
                                "without its sandbox."));
}

void TestPreviewAsRoot::rootWithSandboxShowsWhy()
{
    if (::getuid() != 0) QSKIP("only root meets the engine's refusal");
    QVERIFY(!qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"));
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    SandboxOn sandbox;
    Form1 w;
    w.StartUp();
    w.show();
    QSignalSpy finished(w.preview(), &PreviewView::loadFinished);
    w.findChild<QTabWidget *>(QStringLiteral("Tab1"))->setCurrentIndex(1);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.first().first().toBool(), false);
    auto *label = w.preview()->findChild<QLabel *>(QStringLiteral("PreviewUnavailable"));
    QVERIFY(label && label->isVisible());
    QVERIFY2(label->text().contains(BrowserEngineRefusal(0, {}, {})), qPrintable(label->text()));
    QVERIFY(!w.preview()->browser());
    QVERIFY(!WebEngineLoaded());

    // Editing goes on.
    w.findChild<QTabWidget *>(QStringLiteral("Tab1"))->setCurrentIndex(0);
    w.text()->setFocus();
    QTest::keyClicks(w.text(), QStringLiteral("kept"));
    QVERIFY(w.text()->bytes().contains("kept"));
    w.state().SavedTF = true; // no question at the end of the test
}

void TestPreviewAsRoot::previewWorksWithSandboxOff()
{
    Sandbox box;
    const QString page = box.writeFile(QStringLiteral("page.html"),
                                       "<html><head><title>shown</title></head></html>");
    PreviewView view;
    view.show();
    QSignalSpy finished(&view, &PreviewView::loadFinished);
    view.navigateTo(page);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().first().toBool(), true);
    QVERIFY(view.browser());
    QTRY_COMPARE(view.title(), QStringLiteral("shown"));
}

int main(int argc, char *argv[])
{
    PrepareApplication(); // the engine needs shared GL contexts set first
    QApplication app(argc, argv);
    TestPreviewAsRoot test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preview_as_root.moc"
