// Cost of a keystroke in the editor's text area, and of a generator command,
// on a small and a 50 MB document.
//
//   ./build/bench/bench_typing
//
// 1,000 characters are typed through real key events at the start, the middle
// and the end of each document, with syntax colouring off and on; Bold with a
// selection (with its step of the edit history) is timed on the
// large one. With closing tags on (and colouring on), the keys of "<b>x</"
// are timed apart at the same places of the 50 MB document: the '>' that
// writes an end tag, the "/" that completes one, and the letters between;
// then the highlight of a tag's partner, done once the caret rests.
#include "bench_support.h"
#include "editor/text_area.h"
#include "markup/text_format.h"
#include "ui/application.h"
#include "ui/main_window.h"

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

double timedKey(TextArea *text, char key)
{
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(text, key);
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// Worst of the averages per place: '>', '/', letters, '/' among stray end tags.
void measureTags(Form1 &window, double worst[4])
{
    TextArea *text = window.text();
    text->setCloseTags(true);
    text->load(GenerateHtml(50 * 1024 * 1024), true);
    const qsizetype size = text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const qsizetype places[3] = {0, size / 2, size};
    const char *labels[3] = {"start", "middle", "end"};
    constexpr int kRounds = 200;
    for (int i = 0; i < 3; ++i) {
        text->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(places[i]));
        QApplication::processEvents();
        double greater = 0, slash = 0, straySlash = 0, letters = 0;
        for (int r = 0; r < kRounds; ++r) {
            letters += timedKey(text, '<') + timedKey(text, 'b');
            greater += timedKey(text, '>');
            letters += timedKey(text, 'x');
            // The end tag the '>' wrote goes, so that "</" has an element to
            // complete and the markup stays balanced (the near stretch is
            // enough); the stray end tags of the second half make "</" read
            // its widest stretch every time.
            if (r < kRounds / 2) {
                const qsizetype caret = text->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
                text->SendScintilla(QsciScintillaBase::SCI_DELETERANGE,
                                    static_cast<unsigned long>(caret), 4L);
            }
            letters += timedKey(text, '<');
            (r < kRounds / 2 ? slash : straySlash) += timedKey(text, '/');
        }
        const double figures[4] = {greater / kRounds, slash / (kRounds / 2),
                                   letters / (4 * kRounds), straySlash / (kRounds / 2)};
        std::printf("  50 MB  %-6s '>' %6.3f ms, '/' %6.3f ms (%6.3f ms among stray end tags), "
                    "other keys %6.3f ms\n",
                    labels[i], figures[0], figures[1], figures[3], figures[2]);
        worst[3] = std::max(worst[3], figures[3]);
        for (int k = 0; k < 3; ++k)
            worst[k] = std::max(worst[k], figures[k]);
    }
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

    std::printf("typing \"<b>x</\" with closing tags on (real key events), colouring on\n");
    double worst[4] = {0, 0, 0, 0};
    measureTags(window, worst);
    std::printf("  worst at 50 MB: '>' %.3f ms, '/' %.3f ms (%.3f ms among stray end tags), "
                "other keys %.3f ms (goal <= 2 ms)\n",
                worst[0], worst[1], worst[3], worst[2]);
    {
        // The partner of a tag in the middle, as highlighted once the caret
        // rests: from an opening tag the search goes forward only; from an
        // end tag it reads the megabyte before.
        TextArea *text = window.text();
        const QByteArray bytes = text->bytes();
        const char *needles[2] = {"<tr>", "</tr>"};
        for (const char *needle : needles) {
            const qsizetype tag = bytes.indexOf(needle, bytes.size() / 2) + 3;
            QElapsedTimer timer;
            timer.start();
            // The caret moves within the name each time: marks set for the
            // same caret and text are not looked for again.
            for (int i = 0; i < 20; ++i) {
                text->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                    static_cast<unsigned long>(tag - i % 2));
                text->refreshMarks();
            }
            std::printf("tag highlight and view marks after the caret rests in %s, 50 MB: "
                        "%.3f ms (never during a key)\n",
                        needle, timer.nsecsElapsed() / 1e6 / 20);
        }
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
