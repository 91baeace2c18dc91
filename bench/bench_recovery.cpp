// The recovery copy of a 50 MB unsaved document: how long the window stops
// while the copy is taken, how long the worker then writes, and how free the
// window stays meanwhile.
//
//   ./build/bench/bench_recovery
//
// The copy is taken after a keystroke in the middle of the document, where
// the widget's gap is. For reference, the same bytes taken through bytes(),
// which moves the gap, and the keystroke that follows. The machine's other
// work shows in the timer's pauses: run it on a quiet machine.
#include "bench_support.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/recovery_ui.h"
#include "editor/text_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace
{

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

double keystroke(TextArea *text)
{
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QApplication::sendEvent(text, &press);
    QApplication::sendEvent(text, &release);
    QApplication::processEvents();
    return msSince(timer);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir tmp; // the copies go here, not into the user's folder
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    Form1 window;
    window.show();
    QApplication::setActiveWindow(&window);
    TextArea *text = window.text();
    text->setFocus();
    RecoveryUi *recovery = window.recovery();
    recovery->setDelays(1000000, 1000000); // taken only when asked here
    text->load(GenerateHtml(50 * 1024 * 1024), true);
    const qsizetype size = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    text->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(size / 2));
    QApplication::processEvents();
    // A loaded document has no room to grow: the widget's first edits copy
    // its whole buffer, with or without recovery.
    for (int i = 0; i < 50; ++i)
        keystroke(text);

    std::printf("recovery copy of a 50 MB document, typing in its middle\n");
    // Each copy: the time saveCopyNow() holds the window, and the longest
    // pause of a 10 ms timer until the copy is written. The first copy after
    // a save has the worker make the buffer first and is taken when it is
    // ready, so only the timer sees it.
    double worstTake = 0, firstGap = 0, worstGap = 0, worstWrite = 0, worstKey = 0;
    for (int run = 0; run < 6; ++run) {
        keystroke(text);
        window.state().SavedTF = false;
        QElapsedTimer tick, timer;
        double gap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&]() {
            gap = std::max(gap, msSince(tick));
            tick.start();
        });
        ticker.start(10);
        tick.start();
        timer.start();
        recovery->saveCopyNow();
        const double take = msSince(timer);
        QEventLoop loop;
        QObject::connect(recovery, &RecoveryUi::copyWritten, &loop, &QEventLoop::quit);
        loop.exec();
        ticker.stop();
        gap = std::max(gap, msSince(tick));
        const double write = msSince(timer);
        double key = 0;
        for (int i = 0; i < 20; ++i)
            key += keystroke(text) / 20;
        if (run == 0) {
            firstGap = gap;
        } else {
            worstTake = std::max(worstTake, take);
            worstGap = std::max(worstGap, gap);
        }
        worstWrite = std::max(worstWrite, write);
        worstKey = std::max(worstKey, key);
        // The copy goes with a save; the next one starts from a fresh buffer.
        if (run == 2) recovery->dropCopy();
    }
    std::printf("  window held to take a copy        : at most %.1f ms (goal <= 50 ms)\n",
                worstTake);
    std::printf("  longest pause of a 10 ms timer    : %.1f ms, first copy after a save %.1f ms "
                "(goal <= 50 ms)\n",
                worstGap, firstGap);
    std::printf("  copy on disk after                : at most %.0f ms\n", worstWrite);
    std::printf("  20 keystrokes right after a copy  : at most %.2f ms each on average "
                "(goal <= 2 ms)\n",
                worstKey);

    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = text->bytes();
    const double viaBytes = msSince(timer);
    double keyAfter = 0;
    for (int i = 0; i < 20; ++i)
        keyAfter += keystroke(text) / 20;
    std::printf("  for reference, bytes(): %.1f ms, and the 20 keystrokes after it %.2f ms each\n",
                viaBytes, keyAfter);
    window.state().SavedTF = true;
    return bytes.size() == size ? 0 : 1;
}
