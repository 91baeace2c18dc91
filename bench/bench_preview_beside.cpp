// Cost of a keystroke with View > "Preview Beside" on, on a 100 KB page and a
// 50 MB document, and what the preview's update costs the window's thread.
//
//   QTWEBENGINE_DISABLE_SANDBOX=1 ./build/bench/bench_preview_beside   (as root)
//
// 1,000 characters are typed through real key events at the end of each
// document with the preview shown (the page is reloaded after each pause);
// then the time from the last key to the page showing it, and the time the
// copy of the text takes to make and write (the part done in the window's
// thread) for documents of several sizes.
#include "bench_support.h"
#include "document/preview_file.h"
#include "editor/text_area.h"
#include "preview/browser_module.h"
#include "preview/preview_view.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/preview_beside_ui.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cstdio>

namespace
{

double typeAtEnd(Form1 &window, int keys)
{
    TextArea *text = window.text();
    text->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < keys; ++i) {
        QTest::keyClick(text, char('a' + i % 26));
        QApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6 / keys;
}

// Whether the page shown holds `marker`, asked of the engine.
bool pageHas(PreviewView *view, const QString &marker)
{
    bool answered = false, found = false;
    view->runJavaScript(QStringLiteral("document.body.innerText.indexOf('%1') >= 0").arg(marker),
                        [&](const QVariant &result) {
                            found = result.toBool();
                            answered = true;
                        });
    QElapsedTimer waited;
    waited.start();
    while (!answered && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return found;
}

// Milliseconds from now until the page shows `marker` (-1: not in 20 s).
double untilShown(PreviewView *view, const QString &marker)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        if (pageHas(view, marker)) return timer.nsecsElapsed() / 1e6;
        QTest::qWait(20);
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + QStringLiteral("/config/veltrano"));
    QDir().mkpath(dir.path() + QStringLiteral("/tmp"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
    qputenv("TMPDIR", QFile::encodeName(dir.path() + QStringLiteral("/tmp")));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    Form1 window;
    window.resize(1200, 800);
    window.show();
    QApplication::setActiveWindow(&window);
    window.text()->setFocus();
    QApplication::processEvents();
    window.findChild<QAction *>(QStringLiteral("MenuView_PreviewBeside"))->trigger();
    auto *view = window.findChild<PreviewView *>(QStringLiteral("PreviewBeside"));

    std::printf("typing 1,000 characters at the end (real key events), preview beside on\n");
    const struct {
        const char *name;
        qsizetype bytes;
    } documents[] = {{"100 KB", 100 * 1024}, {"50 MB", 50 * 1024 * 1024}};
    for (const auto &document : documents) {
        window.text()->load(GenerateHtml(document.bytes), true);
        QTest::qWait(3000); // the update after loading, and the first colouring
        const double perKey = typeAtEnd(window, 1000);
        std::printf("  %-6s %8.3f ms per keystroke (goal <= 2 ms)\n", document.name, perKey);
        if (document.bytes <= PreviewBesideUi::MaxSize) {
            QTest::keyClicks(window.text(), QStringLiteral("zqxjmarker"));
            std::printf("  %-6s page shows the last key %.0f ms after it (pause 500 ms)\n",
                        document.name, untilShown(view, QStringLiteral("zqxjmarker")));
        }
    }
    std::printf("engine loaded: %s\n", WebEngineLoaded() ? "yes" : "no");

    std::printf("making and writing the copy (window's thread), average of 5\n");
    for (const qsizetype mb : {1, 5, 10, 30}) {
        window.text()->load(GenerateHtml(mb * 1024 * 1024), true);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 5; ++i)
            SaveBesideCopy(dir.path(), window.document().fileBytes());
        std::printf("  %2lld MB %8.1f ms\n", static_cast<long long>(mb),
                    timer.nsecsElapsed() / 1e6 / 5);
    }
    return 0;
}
