// The first keystrokes after opening: a 50 MB document with syntax colouring
// on, typed into at once after Ctrl+End, Ctrl+Home or a jump to the middle;
// and a 10 MB page on a single line (minified HTML): opening it, typing at
// its start, middle and end, switching colouring off and on while typing, and
// the window's thread once the view has settled.
//
//   ./build/bench/bench_first_keys
//
// Every key is a real key event followed by the events it causes; each is
// timed on its own, from the first key, typed 50 ms after the move (sooner
// than a person can react) to the end, the start or the middle.
#include "bench_support.h"
#include "document/document_controller.h"
#include "state/paths.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

struct KeyFigures {
    double first = 0, worst = 0, average = 0;
};

double keyMs(TextArea *text, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(text, Qt::Key(key), modifiers);
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

KeyFigures typeKeys(TextArea *text, int count)
{
    std::vector<double> ms;
    for (int i = 0; i < count; ++i)
        ms.push_back(keyMs(text, Qt::Key_A + i % 26));

    KeyFigures f;
    f.first = ms.front();
    f.worst = *std::max_element(ms.begin(), ms.end());
    for (const double m : ms)
        f.average += m / count;
    return f;
}

bool visibleLinesStyled(TextArea *text)
{
    const long lastLine = text->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) +
                          text->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    const long end = text->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION,
                                         static_cast<unsigned long>(lastLine));
    return text->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) >= end;
}

double cpuSeconds()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

// Opens `path` in a fresh window with colouring as given.
std::unique_ptr<Form1> openWindow(const QString &path, bool colouring, double *openMs)
{
    auto window = std::make_unique<Form1>();
    window->resize(1000, 700);
    window->show();
    QApplication::setActiveWindow(window.get());
    window->text()->setColouring(colouring);
    window->text()->setFocus();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    const QFileInfo info(path);
    window->document().OpenASCII(info.absolutePath() + QLatin1Char('/'), info.fileName());
    QApplication::processEvents();
    if (openMs) *openMs = timer.nsecsElapsed() / 1e6;
    return window;
}

bool firstKeysAfterOpening(const QString &path)
{
    std::printf("50 MB, syntax colouring on: 100 keys typed at once after opening\n");
    bool met = true;
    for (const char *place : {"end", "start", "middle"}) {
        const std::unique_ptr<Form1> window = openWindow(path, true, nullptr);
        TextArea *text = window->text();
        double moveMs;
        if (place[0] == 'e') {
            moveMs = keyMs(text, Qt::Key_End, Qt::ControlModifier);
        } else if (place[0] == 's') {
            moveMs = keyMs(text, Qt::Key_Home, Qt::ControlModifier);
        } else {
            QElapsedTimer timer;
            timer.start();
            const long middle = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2;
            text->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(middle));
            QApplication::processEvents();
            moveMs = timer.nsecsElapsed() / 1e6;
        }
        const bool styled = visibleLinesStyled(text);
        // A person starts typing a tenth of a second after the move at the
        // soonest; 50 ms is allowed here.
        QTest::qWait(50);
        const KeyFigures f = typeKeys(text, 100);
        std::printf("  %-6s move %7.1f ms, lines on screen coloured after it: %-3s  first key "
                    "%6.2f ms, worst %6.2f ms, average %6.3f ms (goal <= 2 ms)\n",
                    place, moveMs, styled ? "yes" : "no", f.first, f.worst, f.average);
        met = met && f.worst <= 2.0 && styled;
        window->state().SavedTF = true;
    }
    return met;
}

bool oneLinePage(const QString &path)
{
    std::printf("10 MB page on one line\n");
    double openMs = 0;
    const std::unique_ptr<Form1> window = openWindow(path, true, &openMs);
    TextArea *text = window->text();
    std::printf("  open (coloured)                 %8.1f ms (goal <= 1000 ms)\n", openMs);
    bool met = openMs <= 1000;
    const qsizetype size = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    for (const qsizetype at : {qsizetype(0), size / 2, size - 2}) {
        text->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
        QApplication::processEvents();
        const KeyFigures f = typeKeys(text, 20);
        std::printf("  keys at %9lld: first %7.1f ms, worst %7.1f ms, average %7.1f ms "
                    "(goal <= 50 ms)\n",
                    static_cast<long long>(at), f.first, f.worst, f.average);
        met = met && f.worst <= 50;
    }
    // Colouring off and on again, with keys typed right after each switch.
    QAction *toggle = window->findChild<QAction *>(QStringLiteral("MenuFormat_SyntaxColouring"));
    const qsizetype before = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    QElapsedTimer timer;
    timer.start();
    toggle->trigger();
    const KeyFigures off = typeKeys(text, 10);
    toggle->trigger();
    const KeyFigures on = typeKeys(text, 10);
    const qsizetype after = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    std::printf("  colouring off then on, 10 keys after each: %.1f ms in all, worst key %.1f / "
                "%.1f ms; keys kept: %s\n",
                timer.nsecsElapsed() / 1e6, off.worst, on.worst,
                after - before == 20 ? "all" : "SOME LOST");
    met = met && after - before == 20;
    // The settled view: no work in the window's thread.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const double cpu0 = cpuSeconds();
    QElapsedTimer idle;
    idle.start();
    QEventLoop loop; // waits for events, as the window's own loop does
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    const double busy = (cpuSeconds() - cpu0) / (idle.elapsed() / 1000.0) * 100;
    std::printf("  window's thread once settled: %.1f%% busy over 3 s (goal: no work)\n", busy);
    met = met && busy < 2;
    window->state().SavedTF = true;
    return met;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    QTemporaryDir dir(GetTmpPath() + QStringLiteral("bench-XXXXXX"));
    const QString big = dir.filePath(QStringLiteral("big.html"));
    const QString line = dir.filePath(QStringLiteral("line.html"));
    {
        QFile f(big);
        if (!f.open(QIODevice::WriteOnly) || f.write(GenerateHtml(50 * 1024 * 1024)) < 0) return 1;
        QFile g(line);
        QByteArray page = GenerateHtml(10 * 1024 * 1024);
        page.replace("\r\n", "");
        if (!g.open(QIODevice::WriteOnly) || g.write(page) < 0) return 1;
    }
    const bool first = firstKeysAfterOpening(big);
    const bool oneLine = oneLinePage(line);
    std::printf("peak memory %.0f MB\n", PeakMemoryMb());
    std::printf("goals: first keys %s, one-line page %s\n", first ? "met" : "missed",
                oneLine ? "met" : "missed");
    return 0;
}
