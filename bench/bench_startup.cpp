// Start-up time: launch to a ready main window (Form1 built, shown, start-up
// sequence run, events processed) against a bare window holding a QScintilla
// editor. Each launch is a fresh process of this program; best of 15 each,
// the two kinds taking turns.
//
//   ./build/bench/bench_startup
//
// The goal is a main window within 1.5 times the bare window, with no web
// engine created before the preview is first shown.
#include "ui/application.h"
#include "ui/main_window.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace
{

constexpr int Runs = 15;
const char *const BareMode = "--child-bare";
const char *const EditorMode = "--child-editor";

QElapsedTimer &SinceMain()
{
    static QElapsedTimer timer;
    return timer;
}

// Where the time after main() went, as "name=ms" words.
QByteArray &Phases()
{
    static QByteArray phases;
    return phases;
}

void mark(const char *name)
{
    static qint64 last = 0;
    const qint64 now = SinceMain().nsecsElapsed();
    Phases() += ' ' + QByteArray(name) + '=' + QByteArray::number((now - last) / 1e6, 'f', 1);
    last = now;
}

// Lets the window reach the screen and everything queued run.
void settle(QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
}

bool engineExists()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [](QWidget *w) { return qobject_cast<QWebEngineView *>(w) != nullptr; });
}

// The child's one line: its own share of the time and whether a browser exists.
void reportReady()
{
    std::printf("ready %.2f %s%s\n", SinceMain().nsecsElapsed() / 1e6,
                engineExists() ? "yes" : "no", Phases().constData());
    std::fflush(stdout);
}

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
    reportReady();
    return 0;
}

int runBare(int argc, char *argv[])
{
    QApplication app(argc, argv);
    mark("application");
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QsciScintilla);
    window.resize(800, 600);
    mark("construct");
    window.show();
    mark("show");
    settle(window);
    mark("settle");
    reportReady();
    return 0;
}

struct Launch {
    double launchMs = -1; // from starting the process to its "ready" line
    double inProcessMs = -1;
    bool engine = false;
    QByteArray phases;
};

Launch launch(const QString &mode)
{
    Launch result;
    QProcess child;
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (child.waitForReadyRead(30000)) {
        if (!child.canReadLine()) continue;
        const QList<QByteArray> words = child.readLine().trimmed().split(' ');
        result.launchMs = timer.nsecsElapsed() / 1e6;
        if (words.size() >= 3 && words[0] == "ready") {
            result.inProcessMs = words[1].toDouble();
            result.engine = words[2] == "yes";
            result.phases = words.mid(3).join(' ');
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
    // One unmeasured launch each fills the file cache.
    launch(QString::fromLatin1(BareMode));
    launch(QString::fromLatin1(EditorMode));

    Launch bare, editor;
    bare.launchMs = editor.launchMs = 1e9;
    bool engine = false;
    for (int i = 0; i < Runs; ++i) {
        for (auto [mode, best] : {std::pair{BareMode, &bare}, std::pair{EditorMode, &editor}}) {
            const Launch run = launch(QString::fromLatin1(mode));
            if (run.inProcessMs < 0) {
                std::fprintf(stderr, "%s did not report ready\n", mode);
                return 1;
            }
            if (best == &editor) engine = engine || run.engine;
            if (run.launchMs < best->launchMs) *best = run;
        }
    }
    const double ratio = editor.launchMs / bare.launchMs;
    const bool met = ratio <= 1.5;
    std::printf("Start-up, launch to ready window, best of %d fresh processes (%s):\n", Runs,
                qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  bare QScintilla window   %8.1f ms  (%.1f ms after main:%s)\n", bare.launchMs,
                bare.inProcessMs, bare.phases.constData());
    std::printf("  Veltrano main window     %8.1f ms  (%.1f ms after main:%s)\n", editor.launchMs,
                editor.inProcessMs, editor.phases.constData());
    std::printf("  ratio                    %8.3fx  (goal <= 1.5x: %s)\n", ratio,
                met ? "met" : "missed");
    std::printf("  web engine after start-up: %s\n", engine ? "yes" : "no");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    SinceMain().start();
    if (argc > 1 && qstrcmp(argv[1], BareMode) == 0) return runBare(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], EditorMode) == 0) return runEditor(argc, argv);
    return runParent(argc, argv);
}
