// Find in Files over a generated 1 GB site: 10,000 files of about 100 KB of
// HTML, a word in a few thousand places. The search the pane runs (reading,
// matching, line numbers, shown lines) against `grep -rn` on the same files
// in the same run, both with the page cache warm (best of 3 each).
//
//   ./build/bench/bench_find_in_files [--files N] [--kb K] [--dir FOLDER]
//
// The files go into a fresh folder under FOLDER (default $TMPDIR) and are
// removed afterwards.
#include "bench_support.h"
#include "tools/findinfiles/find_in_files.h"
#include "tools/findinfiles/find_in_files_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

const QString kWord = QStringLiteral("zebrafish");
const QString kPatterns = QStringLiteral("*.htm*;*.css;*.js;*.php");

int argValue(const QStringList &args, const QString &name, int fallback)
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1].toInt() : fallback;
}

// Every third file holds the word once, in a line of its own kind.
qsizetype writeSite(const QString &root, int files, qsizetype bytes)
{
    const QByteArray page = GenerateHtml(bytes);
    qsizetype written = 0;
    for (int i = 0; i < files; ++i) {
        const QString folder = root + QStringLiteral("/s%1/t%2").arg(i % 20).arg(i % 7);
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/page%1.html").arg(i));
        if (!file.open(QIODevice::WriteOnly)) return -1;
        QByteArray bytesOut = page;
        if (i % 3 == 0) {
            const qsizetype at = bytesOut.indexOf("\r\n", (i * 7919) % bytesOut.size());
            bytesOut.insert(at < 0 ? 0 : at, " <em>" + kWord.toLatin1() + "</em>");
        }
        written += file.write(bytesOut);
    }
    return written;
}

struct Figures {
    double ms = 1e18;
    qsizetype matches = 0;
    qsizetype files = 0;
};

Figures timeJob(const QString &root, bool matchCase, bool regex = false, int runs = 3)
{
    Figures best;
    for (int run = 0; run < runs; ++run) {
        FindQuery query;
        query.text = regex ? QStringLiteral("zebra\\w+") : kWord;
        query.options.matchCase = matchCase;
        query.options.regex = regex;
        query.folder = root;
        query.filePattern = kPatterns;
        const std::atomic_bool cancel{false};
        FindInFilesJob job(query, cancel);
        QElapsedTimer timer;
        timer.start();
        const FindProgress progress = job.run([](std::vector<FindHit> &&, const FindProgress &) {});
        best.ms = std::min(best.ms, timer.nsecsElapsed() / 1e6);
        best.matches = progress.matches;
        best.files = progress.filesSearched;
    }
    return best;
}

// The pane's way: the runner's thread, its batches reaching this thread.
Figures timeRunner(const QString &root, int *batches)
{
    FindInFilesRunner runner;
    Figures figures;
    QEventLoop loop;
    QObject::connect(&runner, &FindInFilesRunner::found, &loop, [&]() { ++*batches; });
    QObject::connect(&runner, &FindInFilesRunner::finished, &loop,
                     [&](const FindProgress &progress) {
                         figures.matches = progress.matches;
                         figures.files = progress.filesSearched;
                         loop.quit();
                     });
    FindQuery query;
    query.text = kWord;
    query.folder = root;
    query.filePattern = kPatterns;
    QElapsedTimer timer;
    timer.start();
    runner.start(query);
    loop.exec();
    figures.ms = timer.nsecsElapsed() / 1e6;
    return figures;
}

Figures timeGrep(const QString &root, bool ignoreCase)
{
    Figures best;
    const QString grep = QStandardPaths::findExecutable(QStringLiteral("grep"));
    if (grep.isEmpty()) return best;
    for (int run = 0; run < 3; ++run) {
        QStringList args{QStringLiteral("-rn")};
        if (ignoreCase) args << QStringLiteral("-i");
        for (const QString &pattern : kPatterns.split(QLatin1Char(';')))
            args << QStringLiteral("--include=") + pattern;
        args << kWord << root;
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(grep, args);
        process.waitForFinished(-1);
        const QByteArray out = process.readAllStandardOutput();
        best.ms = std::min(best.ms, timer.nsecsElapsed() / 1e6);
        best.matches = out.count('\n');
    }
    return best;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int files = argValue(args, QStringLiteral("--files"), 10000);
    const int kb = argValue(args, QStringLiteral("--kb"), 100);
    const qsizetype at = args.indexOf(QStringLiteral("--dir"));
    const QString base = at >= 0 && at + 1 < args.size() ? args[at + 1] : QDir::tempPath();
    QTemporaryDir dir(base + QStringLiteral("/bench-find-in-files-XXXXXX"));
    if (!dir.isValid()) {
        std::printf("cannot make a folder under %s\n", qPrintable(base));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const qsizetype bytes = writeSite(dir.path(), files, qsizetype(kb) * 1024);
    if (bytes < 0) {
        std::printf("cannot write the files under %s\n", qPrintable(dir.path()));
        return 1;
    }
    const double mb = bytes / (1024.0 * 1024.0);
    std::printf("site: %d files, %.0f MB, written in %.1f s\n", files, mb,
                timer.nsecsElapsed() / 1e9);
    const double before = PeakMemoryMb();

    // grep first: it also brings every file into the page cache.
    const Figures grepCase = timeGrep(dir.path(), false);
    const Figures grepAnyCase = timeGrep(dir.path(), true);
    const Figures ourCase = timeJob(dir.path(), true);
    const Figures ourAnyCase = timeJob(dir.path(), false);
    const Figures ourRegex = timeJob(dir.path(), false, true, 1);
    int batches = 0;
    const Figures pane = timeRunner(dir.path(), &batches);
    const double peak = PeakMemoryMb();

    const auto line = [mb](const char *what, const Figures &f) {
        std::printf("%-42s %8.0f ms  %6.0f MB/s  %6lld matches\n", what, f.ms, mb / (f.ms / 1000.0),
                    static_cast<long long>(f.matches));
    };
    line("Find in Files, match case (best of 3)", ourCase);
    line("grep -rn (best of 3)", grepCase);
    line("Find in Files, any case (best of 3)", ourAnyCase);
    line("grep -rn -i (best of 3)", grepAnyCase);
    line("Find in Files through its thread, any case", pane);
    line("Find in Files, regular expression zebra\\w+", ourRegex);
    std::printf("  %lld files searched; %d batches reached the window's thread\n",
                static_cast<long long>(pane.files), batches);
    std::printf("  time against grep: %.2fx (match case), %.2fx (any case); goal: in seconds\n",
                ourCase.ms / grepCase.ms, ourAnyCase.ms / grepAnyCase.ms);
    std::printf("peak memory: %.0f MB (%.0f MB before searching)\n", peak, before);
    return 0;
}
