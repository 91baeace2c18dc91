// Find and replace on a 50 MB document, through the find bar of the window.
//
//   ./build/bench/bench_find
//
// Find Next from the middle of the document, where the only match lies just
// before the caret (the search goes round the end) or where there is none;
// Replace All of 100,000 matches, with its step of the edit history, with
// the syntax colouring on (as the window starts) and off. The middle of the
// document is shown and coloured once before each timing.
#include "bench_support.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>

namespace
{

constexpr int kRuns = 5;

struct Bar {
    QLineEdit *find, *replace;
    QCheckBox *matchCase, *regex;
    QAbstractButton *next, *replaceAll;
    QLabel *status;
};

// Milliseconds of one click and the repaint after it.
double clickMs(QAbstractButton *button)
{
    QElapsedTimer timer;
    timer.start();
    button->click();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// Best and worst of kRuns Find Next clicks from the caret at `caret`.
void timeFind(Form1 &window, const Bar &bar, const char *label, const QString &pattern,
              qsizetype caret, bool matchCase, bool regex, const char *goal)
{
    bar.find->setText(pattern);
    bar.matchCase->setChecked(matchCase);
    bar.regex->setChecked(regex);
    double best = 1e9, worst = 0;
    for (int i = 0; i < kRuns; ++i) {
        window.text()->selectBytes(caret, caret);
        const double ms = clickMs(bar.next);
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
    std::printf("  %-44s %7.1f ms (worst %.1f)  %s  [%s]\n", label, best, worst, goal,
                qPrintable(bar.status->text()));
}

// Best and worst of three Replace All clicks on `html`, the caret at `caret`.
void timeReplaceAll(const Bar &bar, TextArea *text, const QByteArray &html, qsizetype caret,
                    qsizetype matches, const char *label)
{
    double best = 1e9, worst = 0;
    for (int i = 0; i < 3; ++i) {
        text->load(html, true);
        text->selectBytes(caret, caret);
        QApplication::processEvents();
        const double ms = clickMs(bar.replaceAll);
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
    std::printf("  %lld matches, %-20s %7.0f ms (worst %.0f)  goal < 2000 ms  [%s]\n",
                static_cast<long long>(matches), label, best, worst,
                qPrintable(bar.status->text()));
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
    QApplication::processEvents();
    window.findChild<QAction *>(QStringLiteral("MenuFormat_Replace"))->trigger();
    const Bar bar{window.findChild<QLineEdit *>(QStringLiteral("FindText")),
                  window.findChild<QLineEdit *>(QStringLiteral("ReplaceText")),
                  window.findChild<QCheckBox *>(QStringLiteral("FindMatchCase")),
                  window.findChild<QCheckBox *>(QStringLiteral("FindRegex")),
                  window.findChild<QAbstractButton *>(QStringLiteral("FindNext")),
                  window.findChild<QAbstractButton *>(QStringLiteral("ReplaceAll")),
                  window.findChild<QLabel *>(QStringLiteral("FindStatus"))};
    TextArea *text = window.text();

    // The only match just before the caret in the middle.
    QByteArray html = GenerateHtml(50 * 1024 * 1024);
    const qsizetype middle = html.size() / 2;
    const QByteArray needle = "Needle in the Haystack";
    html.replace(middle - 100, needle.size(), needle);
    text->load(html, true);
    text->selectBytes(middle, middle);
    QApplication::processEvents();
    std::printf("Find Next on %.1f MB, caret in the middle\n", html.size() / 1048576.0);
    timeFind(window, bar, "match before the caret, ignoring case", "needle in the haystack", middle,
             false, false, "goal < 100 ms");
    timeFind(window, bar, "match before the caret, matching case", "Needle in the Haystack", middle,
             true, false, "goal < 100 ms");
    timeFind(window, bar, "no match, ignoring case", "needle in a haystack", middle, false, false,
             "goal < 100 ms");
    timeFind(window, bar, "no match, matching case", "Needle in a Haystack", middle, true, false,
             "goal < 100 ms");
    timeFind(window, bar, "no match, regular expression", "Needle\\s+in\\s+a\\b", middle, false,
             true, "no goal");

    // 100,000 of the blocks' "Entry" become "Token", spread over the text.
    const QByteArray entry = "Entry";
    std::vector<qsizetype> entries;
    for (qsizetype at = html.indexOf(entry); at >= 0; at = html.indexOf(entry, at + 1))
        entries.push_back(at);
    const qsizetype matches = 100000;
    for (qsizetype i = 0; i < matches; ++i)
        html.replace(entries[entries.size() * i / matches], entry.size(), "Token");
    bar.find->setText(QStringLiteral("token"));
    bar.replace->setText(QStringLiteral("Replaced token"));
    bar.matchCase->setChecked(false);
    bar.regex->setChecked(false);
    std::printf("Replace All on 50 MB with its undo step, caret in the middle\n");
    timeReplaceAll(bar, text, html, middle, matches, "colouring on");
    // The colouring restyles everything from the first change to the view.
    text->setColouring(false);
    timeReplaceAll(bar, text, html, middle, matches, "colouring off");
    std::printf("peak memory %.0f MB\n", PeakMemoryMb());
    return 0;
}
