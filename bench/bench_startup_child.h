#pragma once
// What both start-up children share: the clock since main(), the phases it
// went through, waiting for the window to reach the screen, and the one line
// the parent reads.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

inline QElapsedTimer &SinceMain()
{
    static QElapsedTimer timer;
    return timer;
}

// Where the time after main() went, as "name=ms" words.
inline QByteArray &Phases()
{
    static QByteArray phases;
    return phases;
}

inline void mark(const char *name)
{
    static qint64 last = 0;
    const qint64 now = SinceMain().nsecsElapsed();
    Phases() += ' ' + QByteArray(name) + '=' + QByteArray::number((now - last) / 1e6, 'f', 1);
    last = now;
}

// Lets the window reach the screen and everything queued run.
inline void settle(QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
}

// The child's one line: its own share of the time, whether a browser engine
// is there and whether Qt Network is.
inline void reportReady(bool engine, bool network)
{
    std::printf("ready %.2f %s %s%s\n", SinceMain().nsecsElapsed() / 1e6, engine ? "yes" : "no",
                network ? "yes" : "no", Phases().constData());
    std::fflush(stdout);
}
