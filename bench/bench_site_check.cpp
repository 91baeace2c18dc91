// Tools > "Check Site" on a generated site of 5,000 pages: the time from the
// start of the check to its summary, the peak memory, and how free the
// window stays while the pane fills.
//
//   ./build/bench/bench_site_check [--pages N]
//
// Each page holds about 40 links (relative, ../, /rooted, with queries and
// fragments, pictures, a style sheet, external ones) and a few faults: a
// missing file, a link differing by case, a picture without alt; one page
// in ten is linked by no other. The files are fresh in the page cache, as
// right after editing them.
#include "bench_support.h"
#include "tools/sitecheck/site_check_run.h"
#include "tools/sitecheck/site_check_widget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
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

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// Pages in 50 folders of 100; page i links to pages i+1 and i+2 (so only
// the first pages are linked by no other, plus every tenth, which nothing
// points to).
void generateSite(const QString &root, int pages)
{
    const int perFolder = 100;
    QDir(root).mkpath(QStringLiteral("img"));
    QDir(root).mkpath(QStringLiteral("css"));
    for (int i = 0; i < 20; ++i)
        writeFile(root + QStringLiteral("/img/pic%1.png").arg(i), "png");
    writeFile(root + "/css/site.css",
              "body { background: url(../img/pic1.png) }\n@import \"print.css\";\n");
    writeFile(root + "/css/print.css", "p { color: black }\n");
    auto name = [&](int i) { return QStringLiteral("s%1/page%2.html").arg(i / perFolder).arg(i); };
    for (int i = 0; i < pages; ++i) {
        if (i % perFolder == 0) QDir(root).mkpath(QStringLiteral("s%1").arg(i / perFolder));
        QByteArray page = "<!DOCTYPE html>\n<html>\n<head>\n<title>Page</title>\n"
                          "<link rel=\"stylesheet\" href=\"/css/site.css\">\n"
                          "<style>h1 { background: url(../img/pic2.png) }</style>\n"
                          "</head>\n<body>\n";
        for (int link = 1; link <= 2; ++link) {
            const int to = i + link;
            if (to < pages && to % 10 != 0)
                page += "<a href=\"/" + name(to).toUtf8() + "?from=" + QByteArray::number(i) +
                        "#top\">next</a>\n";
        }
        for (int k = 0; k < 30; ++k)
            page += "<p>Text of the page with <a href=\"../img/pic" + QByteArray::number(k % 20) +
                    ".png\">a picture</a> and <a href=\"https://example.org/" +
                    QByteArray::number(k) + "\">an outside link</a>.</p>\n";
        page += "<img src=\"../img/pic3.png\" alt=\"Picture\">\n"
                "<img src=\"../img/pic4.png\">\n"
                "<a href=\"../IMG/Pic5.png\">case</a>\n"
                "<a href=\"missing" +
                QByteArray::number(i) + ".html\">gone</a>\n<!-- <a href=\"old.html\"> -->\n" +
                "<div style=\"background: url('../img/pic6.png')\"></div>\n</body>\n</html>\n";
        writeFile(root + QLatin1Char('/') + name(i), page);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int pages = 5000;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--pages"));
    if (at > 0 && at + 1 < args.size()) pages = std::max(1, args[at + 1].toInt());

    QTemporaryDir tmp;
    const QString root = tmp.path() + "/site";
    generateSite(root, pages);
    const double memoryBefore = PeakMemoryMb();

    QMainWindow window;
    window.resize(1000, 700);
    auto *pane = new SiteCheckWidget(&window);
    window.addDockWidget(Qt::BottomDockWidgetArea, pane);
    window.show();
    SiteCheckRun run;
    QObject::connect(&run, &SiteCheckRun::batch, pane, &SiteCheckWidget::addProblems);
    QObject::connect(&run, &SiteCheckRun::finished, pane, &SiteCheckWidget::end);
    QApplication::processEvents();

    std::printf("site check of %d generated pages\n", pages);
    double best = 1e9, worstGap = 0;
    int batches = 0;
    SiteCheckTotals totals;
    int rows = 0;
    QObject::connect(&run, &SiteCheckRun::batch, [&](const QList<SiteProblem> &problems) {
        ++batches;
        rows += int(problems.size());
    });
    QObject::connect(&run, &SiteCheckRun::finished, [&](const SiteCheckTotals &t) { totals = t; });
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer tick, timer;
        double gap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&]() {
            gap = std::max(gap, msSince(tick));
            tick.start();
        });
        batches = 0;
        rows = 0;
        ticker.start(10);
        tick.start();
        timer.start();
        pane->begin(root);
        run.start({root, {}});
        QEventLoop loop;
        QObject::connect(&run, &SiteCheckRun::finished, &loop, &QEventLoop::quit);
        loop.exec();
        best = std::min(best, msSince(timer));
        worstGap = std::max(worstGap, gap);
    }
    std::printf("  check to summary (best of 3)        : %.0f ms (goal <= 3000 ms)\n", best);
    std::printf("  pages, links followed, rows, batches : %d, %d, %d, %d\n", totals.pagesChecked,
                totals.linksFollowed, rows, batches);
    std::printf("  peak memory                         : %.0f MB (%.0f MB before the check)\n",
                PeakMemoryMb(), memoryBefore);
    std::printf("  longest pause of a 10 ms timer      : %.1f ms (goal <= 50 ms)\n", worstGap);
    return totals.pagesChecked >= pages ? 0 : 1;
}
