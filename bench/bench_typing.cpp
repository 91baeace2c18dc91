// Cost of a keystroke in the editor's text area, and of a generator command,
// on a small and a 50 MB document.
//
//   ./build/bench/bench_typing
//
// 1,000 characters are typed through real key events at the start, the middle
// and the end of each document, with syntax colouring off and on; Bold with a
// selection (with its step of the edit history) is timed on the
// large one.
#include "bench_support.h"
#include "markup/text_format.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest/QtTest>

#include <cstdio>

namespace
{

double typeAt(Form1 &window, qsizetype position)
{
    TextArea *text = window.text();
    text->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 1000; ++i) {
        QTest::keyClick(text, char('a' + i % 26));
        QApplication::processEvents();
    }
    return timer.nsecsElapsed() / 1e6 / 1000.0;
}

void measure(Form1 &window, const char *name, qsizetype bytes, double results[3])
{
    window.text()->load(GenerateHtml(bytes), true);
    const qsizetype size = window.text()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const qsizetype places[3] = {0, size / 2, size};
    const char *labels[3] = {"start", "middle", "end"};
    for (int i = 0; i < 3; ++i) {
        results[i] = typeAt(window, places[i]);
        std::printf("  %-6s %-6s %8.3f ms per keystroke\n", name, labels[i], results[i]);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    Form1 window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.text()->setFocus();
    QApplication::processEvents();

    for (const bool colouring : {false, true}) {
        window.text()->setColouring(colouring);
        double small[3], large[3];
        std::printf("typing 1,000 characters (real key events), syntax colouring %s\n",
                    colouring ? "on" : "off");
        measure(window, "1 KB", 1024, small);
        measure(window, "50 MB", 50 * 1024 * 1024, large);
        double worstRatio = 0, worst = 0;
        for (int i = 0; i < 3; ++i) {
            worst = std::max(worst, large[i]);
            worstRatio = std::max(worstRatio, large[i] / small[i]);
        }
        std::printf("  worst at 50 MB: %.3f ms (goal <= 2 ms), %.1f x the 1 KB figure "
                    "(goal <= 10 x)\n",
                    worst, worstRatio);
    }

    TextArea *text = window.text();
    const qsizetype size = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    text->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(size / 2),
                        static_cast<long>(size / 2 + 5000));
    QElapsedTimer timer;
    timer.start();
    ApplyFormat(FormatCommands()[0], *text, window.undoStore()); // Bold
    QApplication::processEvents();
    std::printf("Bold with a selection on 50 MB (with its undo step): %.1f ms (goal < 100 ms)\n",
                timer.nsecsElapsed() / 1e6);
    return 0;
}
