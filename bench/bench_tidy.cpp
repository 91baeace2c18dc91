// Re-indenting a generated 10 MB document: the tidier against HTML Tidy
// (`tidy -i -q`) on the same file, and the whole "&Tidy" command in the
// running window.
//
//   ./build/bench/bench_tidy
//
// The command is timed from its undo step to the repainted text area: the
// undo step, the busy pointer, the walk, the replace and what the window does
// after a change of the text. The question before it is left out.
#include "document/undo_store.h"
#include "tools/tidy/html_tidier.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

constexpr qsizetype DocumentBytes = 10 * 1024 * 1024;

// About `bytes` bytes of valid HTML with CR LF line ends whose lines the
// tidier indents: each item's tags add up to a depth change of 0, so the
// indentation swings between 1 and 5 blanks instead of sinking below zero as
// a document of closed elements does.
QByteArray GenerateNestedHtml(qsizetype bytes)
{
    const QByteArray item = "<div class=\"item\">\r\n"
                            "<img src=\"pic.gif\" alt=\"Picture\">\r\n"
                            "<!-- entry -->\r\n"
                            "<p>Text with <b>bold</b> words, <i>italic</i> ones<br>\r\n"
                            "and <a href=\"page.html\">a link</a>.</p>\r\n"
                            "<input type=\"checkbox\" name=\"c\">\r\n"
                            "<input type=\"text\" name=\"t\">\r\n"
                            "<img src=\"dot.gif\" alt=\"\">\r\n"
                            "</div>\r\n";
    QByteArray out;
    out.reserve(bytes + item.size());
    out += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Bench</title>\r\n</head>\r\n<body>\r\n";
    while (out.size() < bytes)
        out += item;
    out += "</body>\r\n</html>\r\n";
    return out;
}

double mbPerSecond(qsizetype bytes, double ms)
{
    return bytes / (1024.0 * 1024.0) / (ms / 1000.0);
}

// Best of `runs` of the tidier alone.
double timeTidier(const QByteArray &doc, int runs, qsizetype *outBytes)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const std::optional<QByteArray> out = TidyHtml(doc);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        *outBytes = out ? out->size() : -1;
    }
    return best;
}

// Best of `runs` of HTML Tidy on the file, its output written to a file; -1
// when it cannot be run.
double timeHtmlTidy(const QString &in, const QString &out, int runs, qint64 *outBytes,
                    int *exitCode)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (program.isEmpty()) return -1;
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QProcess tidy;
        tidy.setStandardOutputFile(out);
        tidy.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        tidy.start(program, {QStringLiteral("-i"), QStringLiteral("-q"), in});
        if (!tidy.waitForFinished(-1)) return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        *exitCode = tidy.exitCode();
    }
    *outBytes = QFile(out).size();
    return best;
}

// One "&Tidy" after Yes, as TidyUpHtmlDialog runs it, on the window's text.
double timeCommand(Form1 &window, const QByteArray &doc)
{
    TextArea *text = window.text();
    text->load(doc, true);
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    window.undoStore().UndoAvailable(QStringLiteral("Tidy HTML"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TidyDocument(*text);
    QApplication::restoreOverrideCursor();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();

    const QByteArray doc = GenerateNestedHtml(DocumentBytes);
    const double mb = doc.size() / (1024.0 * 1024.0);
    std::printf("document: %.1f MB, %lld lines\n", mb, static_cast<long long>(doc.count('\n')));

    qsizetype tidiedBytes = 0;
    const double ours = timeTidier(doc, 5, &tidiedBytes);
    std::printf("tidier (best of 5):     %8.1f ms  %8.1f MB/s  (output %.1f MB)\n", ours,
                mbPerSecond(doc.size(), ours), tidiedBytes / (1024.0 * 1024.0));

    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("bench.html"));
    const QString out = dir.filePath(QStringLiteral("tidied.html"));
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(doc) != doc.size()) {
        std::printf("cannot write %s\n", qPrintable(in));
        return 1;
    }
    file.close();
    qint64 tidyBytes = 0;
    int exitCode = 0;
    const double theirs = timeHtmlTidy(in, out, 2, &tidyBytes, &exitCode);
    if (theirs < 0) {
        std::printf("HTML Tidy (tidy) could not be run: install it (scripts/setup.sh)\n");
    } else {
        std::printf("HTML Tidy -i -q (best of 2): %8.1f ms  %8.1f MB/s  (output %.1f MB, exit "
                    "code %d)\n",
                    theirs, mbPerSecond(doc.size(), theirs), tidyBytes / (1024.0 * 1024.0),
                    exitCode);
        std::printf("  throughput: %.0f x HTML Tidy's (goal >= 20 x)\n", theirs / ours);
    }

    Form1 window;
    window.show();
    QApplication::processEvents();
    double best = 1e18, worst = 0;
    for (int i = 0; i < 3; ++i) {
        const double ms = timeCommand(window, doc);
        best = std::min(best, ms);
        worst = std::max(worst, ms);
    }
    std::printf("\"&Tidy\" on %.0f MB in the window, with its undo step (3 runs): best %.0f ms, "
                "worst %.0f ms (goal < 500 ms)\n",
                mb, best, worst);
    return 0;
}
