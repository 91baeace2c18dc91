// Start-up time: launch to a ready main window (Form1 built, shown, start-up
// sequence run, events processed) against a bare window holding a QScintilla
// editor. The main window is this program started as a child, linked like
// the editor itself; the bare window is `bench_bare_window`, a separate program
// that links Qt Widgets and QScintilla only. Each launch is a fresh process;
// best of 15 each, the two kinds taking turns.
//
//   ./build/bench/bench_startup
//
// The goal is a main window within 1.5 times the bare window, with no web
// engine created (or even loaded) before the preview is first shown, and no
// Qt Network before a network window is first asked for.
#include "bench_startup_child.h"
#include "ui/application.h"
#include "preview/browser_module.h"
#include "ui/main_window.h"
#include "ui/net_module.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace
{

constexpr int Runs = 15;
const char *const EditorMode = "--child-editor";

int runEditor(int argc, char *argv[])
{
    PrepareApplication();
    QApplication app(argc, argv);
    mark("application");
    ConfigureApplication();
    mark("configure");
    Form1 window;
    mark("construct");
    window.StartUp();
    mark("startup");
    window.showWhenReady(); // as the program does
    mark("show");
    settle(window);
    mark("settle");
    reportReady(WebEngineLoaded() || window.findChild<QWidget *>("Browser"),
                NetworkLibraryLoaded());
    return 0;
}

struct Launch {
    double launchMs = -1; // from starting the process to its "ready" line
    double inProcessMs = -1;
    bool engine = false;
    bool network = false;
    QByteArray phases;
};

Launch launch(const QString &program, const QStringList &arguments)
{
    Launch result;
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    while (child.waitForReadyRead(30000)) {
        if (!child.canReadLine()) continue;
        const QList<QByteArray> words = child.readLine().trimmed().split(' ');
        result.launchMs = timer.nsecsElapsed() / 1e6;
        if (words.size() >= 4 && words[0] == "ready") {
            result.inProcessMs = words[1].toDouble();
            result.engine = words[2] == "yes";
            result.network = words[3] == "yes";
            result.phases = words.mid(4).join(' ');
        }
        break;
    }
    child.waitForFinished(30000);
    if (result.inProcessMs < 0) // its messages tell why
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
    return result;
}

// A settings folder holding the user details, so no dialog asks for them.
bool prepareEnvironment(const QTemporaryDir &dir)
{
    const QString settings = dir.path() + QStringLiteral("/config/veltrano");
    if (!QDir().mkpath(settings) || !QDir().mkpath(dir.path() + QStringLiteral("/tmp")))
        return false;
    QFile details(settings + QStringLiteral("/vltset01.dat"));
    if (!details.open(QIODevice::WriteOnly)) return false;
    details.write("Bench User\r\nBench Org\r\nbench@example.org\r\nhttp://example.org\r\n");
    details.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path() + QStringLiteral("/config")));
    qputenv("TMPDIR", QFile::encodeName(dir.path() + QStringLiteral("/tmp")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine's sandbox cannot start as root (should the engine be created).
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}

int runParent(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !prepareEnvironment(dir)) {
        std::fprintf(stderr, "cannot prepare a settings folder\n");
        return 1;
    }
    struct Child {
        QString program;
        QStringList arguments;
        Launch best;
    };
    Child bare{
        QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window"), {}, {}};
    Child editor{QCoreApplication::applicationFilePath(), {QString::fromLatin1(EditorMode)}, {}};
    // One unmeasured launch each fills the file cache.
    for (const Child *child : {&bare, &editor})
        launch(child->program, child->arguments);

    bool engine = false, network = false;
    for (int i = 0; i < Runs; ++i) {
        for (Child *child : {&bare, &editor}) {
            const Launch run = launch(child->program, child->arguments);
            if (run.inProcessMs < 0) {
                std::fprintf(stderr, "%s did not report ready\n", qPrintable(child->program));
                return 1;
            }
            if (child == &editor) {
                engine = engine || run.engine;
                network = network || run.network;
            }
            if (child->best.launchMs < 0 || run.launchMs < child->best.launchMs) child->best = run;
        }
    }
    const Launch &bareBest = bare.best, &editorBest = editor.best;
    const double ratio = editorBest.launchMs / bareBest.launchMs;
    const bool met = ratio <= 1.5;
    std::printf("Start-up, launch to ready window, best of %d fresh processes (%s):\n", Runs,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  bare QScintilla window   %8.1f ms  (%.1f ms after main:%s)\n", bareBest.launchMs,
                bareBest.inProcessMs, bareBest.phases.constData());
    std::printf("  Veltrano main window     %8.1f ms  (%.1f ms after main:%s)\n",
                editorBest.launchMs, editorBest.inProcessMs, editorBest.phases.constData());
    std::printf("  ratio                    %8.3fx  (goal <= 1.5x: %s)\n", ratio,
                met ? "met" : "missed");
    std::printf("  web engine created or loaded at start-up: %s\n", engine ? "yes" : "no");
    std::printf("  Qt Network loaded at start-up: %s\n", network ? "yes" : "no");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    SinceMain().start();
    if (argc > 1 && qstrcmp(argv[1], EditorMode) == 0) return runEditor(argc, argv);
    return runParent(argc, argv);
}
