#include <QtTest>

#include "made_up_site.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tools/findinfiles/find_in_files.h"
#include "tools/findinfiles/find_in_files_runner.h"
#include "tools/findinfiles/find_in_files_settings.h"
#include "tools/findinfiles/find_results_model.h"

#include <QTemporaryDir>

Q_DECLARE_METATYPE(FindOptions)

namespace
{

const std::atomic_bool kGoOn{false};

// "line:column:length" of every match.
QStringList matchesIn(const QByteArray &bytes, const QString &pattern, FindOptions options)
{
    QStringList out;
    FileMatcher(pattern, options).search(bytes, QStringLiteral("f"), kGoOn, [&](FindHit &&hit) {
        out << QStringLiteral("%1:%2:%3").arg(hit.line).arg(hit.column).arg(hit.length);
        return true;
    });
    return out;
}

FindOptions opts(bool matchCase, bool wholeWord, bool regex)
{
    FindOptions options;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    options.regex = regex;
    return options;
}

struct Run {
    std::vector<FindHit> hits;
    FindProgress progress;
    int batches = 0;
};

Run runJob(const FindQuery &query, const std::atomic_bool &cancel = kGoOn, int flushMs = 200)
{
    Run run;
    FindInFilesJob job(query, cancel);
    run.progress = job.run(
        [&](std::vector<FindHit> &&hits, const FindProgress &) {
            ++run.batches;
            for (FindHit &hit : hits)
                run.hits.push_back(std::move(hit));
        },
        flushMs);
    return run;
}

std::vector<SiteHit> relative(const std::vector<FindHit> &hits, const QString &root)
{
    std::vector<SiteHit> out;
    for (const FindHit &hit : hits)
        out.push_back({QDir(root).relativeFilePath(hit.path), hit.line, hit.column});
    std::sort(out.begin(), out.end());
    return out;
}

QByteArray site(int files)
{
    QByteArray out;
    for (int i = 0; i < files; ++i)
        out += SitePage(i);
    return out;
}

} // namespace

// Searching files: the matches of one file's bytes (options, line ends,
// encodings, long lines), a whole made-up site, what is never read, the
// limit, cancelling, the runner's batches and the remembered settings.
class TestFindInFiles : public QObject
{
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void invalidPatterns();
    void longLineIsCutAroundItsMatch();
    void shownLineMarksTheMatch();
    void siteSearchIsExact();
    void projectFilesAreSearchedInsteadOfTheFolder();
    void outsideFilesAreNeverRead();
    void matchesStopAtTheLimit();
    void cancelStopsTheSearch();
    void runnerDeliversInBatchesAndCancelDropsTheRest();
    void modelShowsRelativePathsAndLines();
    void settingsRoundTrip();
};

void TestFindInFiles::matches_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<FindOptions>("options");
    QTest::addColumn<QStringList>("expected");

    const QByteArray foo = "Foo foo FOO food _foo (foo)";
    QTest::newRow("any case") << foo << "foo" << opts(false, false, false)
                              << QStringList{"0:0:3",  "0:4:3",  "0:8:3",
                                             "0:12:3", "0:18:3", "0:23:3"};
    QTest::newRow("match case") << foo << "foo" << opts(true, false, false)
                                << QStringList{"0:4:3", "0:12:3", "0:18:3", "0:23:3"};
    QTest::newRow("whole word") << foo << "foo" << opts(false, true, false)
                                << QStringList{"0:0:3", "0:4:3", "0:8:3", "0:23:3"};
    QTest::newRow("whole word, match case")
        << foo << "FOO" << opts(true, true, false) << QStringList{"0:8:3"};
    QTest::newRow("regex") << QByteArray("a1 b22\nc333") << "\\d+" << opts(false, false, true)
                           << QStringList{"0:1:1", "0:4:2", "1:1:3"};
    QTest::newRow("regex any case") << QByteArray("Tag tag") << "t.g" << opts(false, false, true)
                                    << QStringList{"0:0:3", "0:4:3"};
    QTest::newRow("regex match case")
        << QByteArray("Tag tag") << "t.g" << opts(true, false, true) << QStringList{"0:4:3"};
    QTest::newRow("regex whole word")
        << QByteArray("cat concat cats cat") << "c\\w+" << opts(false, true, true)
        << QStringList{"0:0:3", "0:4:6", "0:11:4", "0:16:3"};
    QTest::newRow("regex anchors per line")
        << QByteArray("ab\r\nab\rab") << "^ab$" << opts(false, false, true)
        << QStringList{"0:0:2", "1:0:2", "2:0:2"};
    QTest::newRow("empty regex matches count for nothing")
        << QByteArray("axxb") << "x*" << opts(false, false, true) << QStringList{"0:1:2"};
    QTest::newRow("plain over CR LF, CR and LF")
        << QByteArray("a\r\nb\rc\n\nd needle") << "needle" << opts(false, false, false)
        << QStringList{"4:2:6"};
    QTest::newRow("a CR at the end is a line end")
        << QByteArray("x\r\rneedle") << "needle" << opts(false, false, false)
        << QStringList{"2:0:6"};
    QTest::newRow("UTF-8 columns count characters")
        << QByteArray("é€ needle é needle") << "needle" << opts(false, false, false)
        << QStringList{"0:3:6", "0:12:6"};
    QTest::newRow("Latin-1 file") << QByteArray("\xe9t\xc9 needle") << "ÉTÉ"
                                  << opts(false, false, false) << QStringList{"0:0:3"};
    QTest::newRow("UTF-8 file, folded case")
        << QByteArray("Été ÉTÉ") << "été" << opts(false, false, false)
        << QStringList{"0:0:3", "0:4:3"};
    QTest::newRow("non-ASCII is part of a word")
        << QByteArray("éfoo foo") << "foo" << opts(false, true, false) << QStringList{"0:5:3"};
    QTest::newRow("regex in a Latin-1 file") << QByteArray("caf\xe9 caf\xe9s") << "caf\\w\\b"
                                             << opts(false, false, true) << QStringList{"0:0:4"};
    QTest::newRow("matches do not overlap")
        << QByteArray("aaaa") << "aa" << opts(false, false, false) << QStringList{"0:0:2", "0:2:2"};
}

void TestFindInFiles::matches()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, pattern);
    QFETCH(FindOptions, options);
    QFETCH(QStringList, expected);
    QCOMPARE(matchesIn(bytes, pattern, options), expected);
}

void TestFindInFiles::invalidPatterns()
{
    QVERIFY(!FileMatcher(QString(), FindOptions()).isValid());
    QVERIFY(!FileMatcher(QStringLiteral("a\nb"), FindOptions()).isValid());
    const FileMatcher broken(QStringLiteral("(ab"), opts(false, false, true));
    QVERIFY(!broken.isValid());
    QVERIFY(!broken.errorString().isEmpty());
    // Nothing runs for them.
    QTemporaryDir dir;
    WriteSiteFile(dir.path() + QStringLiteral("/a.html"), "(ab");
    FindQuery query;
    query.text = QStringLiteral("(ab");
    query.options = opts(false, false, true);
    query.folder = dir.path();
    QCOMPARE(runJob(query).progress.filesSearched, 0);
}

void TestFindInFiles::longLineIsCutAroundItsMatch()
{
    // One line of 20,000 characters, multi-byte ones among them.
    const QByteArray line = QByteArray("é").repeated(5000) + "needle" + QByteArray(15000, 'z');
    std::vector<FindHit> hits;
    FileMatcher(QStringLiteral("needle"), FindOptions())
        .search(line, QString(), kGoOn, [&](FindHit &&hit) {
            hits.push_back(hit);
            return true;
        });
    QCOMPARE(hits.size(), size_t(1));
    const FindHit &hit = hits[0];
    QCOMPARE(hit.column, 5000);
    QVERIFY2(hit.text.size() <= FileMatcher::kShownLine + 2, qPrintable(hit.text));
    QVERIFY(hit.text.startsWith(QStringLiteral("\u2026é")));
    QVERIFY(hit.text.endsWith(QStringLiteral("z\u2026")));
    QCOMPARE(hit.text.mid(hit.markStart, hit.markLength), QStringLiteral("needle"));

    // The same through a regular expression.
    hits.clear();
    FileMatcher(QStringLiteral("ne+dle"), opts(false, false, true))
        .search(line, QString(), kGoOn, [&](FindHit &&hit) {
            hits.push_back(hit);
            return true;
        });
    QCOMPARE(hits.size(), size_t(1));
    QCOMPARE(hits[0].column, 5000);
    QVERIFY(hits[0].text.size() <= FileMatcher::kShownLine + 2);
    QCOMPARE(hits[0].text.mid(hits[0].markStart, hits[0].markLength), QStringLiteral("needle"));
}

void TestFindInFiles::shownLineMarksTheMatch()
{
    std::vector<FindHit> hits;
    FileMatcher(QStringLiteral("NEEDLE"), FindOptions())
        .search("first\r\n\t<b>Needle</b>\r\nlast", QStringLiteral("p"), kGoOn, [&](FindHit &&hit) {
            hits.push_back(hit);
            return true;
        });
    QCOMPARE(hits.size(), size_t(1));
    QCOMPARE(hits[0].path, QStringLiteral("p"));
    QCOMPARE(hits[0].line, 1);
    QCOMPARE(hits[0].column, 4);
    // The whole line without its end; a tab shows as a space.
    QCOMPARE(hits[0].text, QStringLiteral(" <b>Needle</b>"));
    QCOMPARE(hits[0].markStart, 4);
    QCOMPARE(hits[0].markLength, 6);
}

void TestFindInFiles::siteSearchIsExact()
{
    QTemporaryDir dir;
    const std::vector<SiteHit> expected = WriteMadeUpSite(dir.path());
    FindQuery query;
    query.text = QStringLiteral("needle");
    query.folder = dir.path();
    query.filePattern = QStringLiteral("*.htm*;*.css");
    const Run run = runJob(query);
    QCOMPARE(relative(run.hits, dir.path()), expected);
    // 300 pages, 10 style sheets, the index and its link; the pipe, the
    // notes and the looping links are not searched, the binary page and the
    // link to a device are passed over.
    QCOMPARE(run.progress.filesSearched, 312);
    QCOMPARE(run.progress.filesSkipped, 2);
    QCOMPARE(run.progress.matches, qsizetype(expected.size()));
    QVERIFY(!run.progress.cancelled);
    QVERIFY(!run.progress.limitReached);

    // Files of a folder come before its subfolders, each in name order.
    QCOMPARE(QDir(dir.path()).relativeFilePath(run.hits.front().path),
             QStringLiteral("index.html"));
    QCOMPARE(QDir(dir.path()).relativeFilePath(run.hits[2].path), QStringLiteral("d0/top.css"));

    // An empty pattern list searches every file.
    query.filePattern.clear();
    QCOMPARE(runJob(query).progress.matches, qsizetype(expected.size()) + 10);
}

void TestFindInFiles::projectFilesAreSearchedInsteadOfTheFolder()
{
    QTemporaryDir dir;
    WriteMadeUpSite(dir.path());
    FindQuery query;
    query.text = QStringLiteral("needle");
    query.folder = QStringLiteral("/nonexistent");
    query.filePattern = FindInFilesSettings::kDefaultFiles;
    const QString index = dir.path() + QStringLiteral("/index.html");
    query.files = {index, dir.path() + QStringLiteral("/d0/notes.txt"), index,
                   dir.path() + QStringLiteral("/d3/pipe.html"),
                   dir.path() + QStringLiteral("/gone.html")};
    const Run run = runJob(query);
    QCOMPARE(run.hits.size(), size_t(2)); // the index once; the notes do not fit the pattern
    QCOMPARE(run.hits[0].path, index);
    QCOMPARE(run.progress.filesSearched, 1);
    QCOMPARE(run.progress.filesSkipped, 2); // the pipe, the missing file
}

void TestFindInFiles::outsideFilesAreNeverRead()
{
    QTemporaryDir dir;
    WriteMadeUpSite(dir.path());
    QByteArray bytes;
    QCOMPARE(ReadSearchableFile(dir.path() + QStringLiteral("/d3/pipe.html"), &bytes, kGoOn),
             ReadOutcome::NotRegular);
    QCOMPARE(ReadSearchableFile(dir.path() + QStringLiteral("/d1"), &bytes, kGoOn),
             ReadOutcome::NotRegular);
    QCOMPARE(ReadSearchableFile(dir.path() + QStringLiteral("/d5/zero.html"), &bytes, kGoOn),
             ReadOutcome::NotRegular);
    QCOMPARE(ReadSearchableFile(dir.path() + QStringLiteral("/d0/logo.html"), &bytes, kGoOn),
             ReadOutcome::Binary);
    QCOMPARE(ReadSearchableFile(dir.path() + QStringLiteral("/none"), &bytes, kGoOn),
             ReadOutcome::Unreadable);
    const QString index = dir.path() + QStringLiteral("/index.html");
    QCOMPARE(ReadSearchableFile(index, &bytes, kGoOn, 10), ReadOutcome::TooLarge);
    QCOMPARE(ReadSearchableFile(index, &bytes, kGoOn), ReadOutcome::Read);
    QCOMPARE(bytes, QByteArray("<html>\n<p>Needle needle</p>\n"));
    // A NUL after the first 8 KB does not make a file binary.
    const QString late = dir.path() + QStringLiteral("/late.html");
    WriteSiteFile(late, QByteArray(9000, 'a') + '\0');
    QCOMPARE(ReadSearchableFile(late, &bytes, kGoOn), ReadOutcome::Read);
}

void TestFindInFiles::matchesStopAtTheLimit()
{
    QTemporaryDir dir;
    WriteSiteFile(dir.path() + QStringLiteral("/a.html"), QByteArray("needle\n").repeated(60000));
    WriteSiteFile(dir.path() + QStringLiteral("/b.html"), QByteArray("needle\n").repeated(60000));
    WriteSiteFile(dir.path() + QStringLiteral("/c.html"), "needle\n");
    FindQuery query;
    query.text = QStringLiteral("needle");
    query.folder = dir.path();
    const Run run = runJob(query);
    QCOMPARE(run.hits.size(), size_t(kMaxHits));
    QCOMPARE(run.progress.matches, kMaxHits);
    QVERIFY(run.progress.limitReached);
    QCOMPARE(run.hits.back().path, dir.path() + QStringLiteral("/b.html"));
    QCOMPARE(run.hits.back().line, 39999);
}

void TestFindInFiles::cancelStopsTheSearch()
{
    QTemporaryDir dir;
    for (int i = 0; i < 50; ++i)
        WriteSiteFile(dir.path() + QStringLiteral("/p%1.html").arg(i), site(20));
    FindQuery query;
    query.text = QStringLiteral("needle");
    query.folder = dir.path();
    // Cancelled as the first batch arrives, after the first file: no other
    // file is searched.
    std::atomic_bool cancel{false};
    Run run;
    FindInFilesJob job(query, cancel);
    run.progress = job.run(
        [&](std::vector<FindHit> &&hits, const FindProgress &) {
            run.hits.insert(run.hits.end(), hits.begin(), hits.end());
            cancel = true;
        },
        0);
    QVERIFY(run.progress.cancelled);
    QCOMPARE(run.progress.filesSearched, 1);

    // Within one file the flag is looked at every megabyte.
    QByteArray big = QByteArray("needle ").repeated(1024 * 1024);
    int found = 0;
    std::atomic_bool stop{false};
    QVERIFY(!FileMatcher(QStringLiteral("needle"), FindOptions())
                 .search(big, QString(), stop, [&](FindHit &&) {
                     if (++found == 10) stop = true;
                     return true;
                 }));
    QVERIFY2(found < 200000, qPrintable(QString::number(found))); // of 1,048,576
    found = 0;
    stop = false;
    QVERIFY(!FileMatcher(QStringLiteral("needle"), opts(false, false, true))
                 .search(big.replace(' ', '\n'), QString(), stop, [&](FindHit &&) {
                     if (++found == 10) stop = true;
                     return true;
                 }));
    QVERIFY2(found < 200000, qPrintable(QString::number(found)));
}

void TestFindInFiles::runnerDeliversInBatchesAndCancelDropsTheRest()
{
    QTemporaryDir big, small;
    for (int i = 0; i < 400; ++i)
        WriteSiteFile(big.path() + QStringLiteral("/p%1.html").arg(i), site(40));
    const std::vector<SiteHit> expected = WriteMadeUpSite(small.path());

    FindInFilesRunner runner;
    QSignalSpy found(&runner, &FindInFilesRunner::found);
    QSignalSpy finished(&runner, &FindInFilesRunner::finished);
    std::vector<FindHit> hits;
    connect(&runner, &FindInFilesRunner::found, this, [&](const std::vector<FindHit> &batch) {
        hits.insert(hits.end(), batch.begin(), batch.end());
    });

    FindQuery query;
    query.text = QStringLiteral("needle");
    query.folder = big.path();
    QVERIFY(runner.start(query));
    QVERIFY(runner.isRunning());
    runner.cancel();
    // Cancel is seen at once: the search is over for the receiver.
    QVERIFY(!runner.isRunning());
    QCOMPARE(finished.size(), 1);
    QVERIFY(finished[0][0].value<FindProgress>().cancelled);

    // The next search waits for the cancelled one to end; nothing of the
    // cancelled one arrives after it.
    hits.clear();
    query.folder = small.path();
    query.filePattern = QStringLiteral("*.htm*;*.css");
    QVERIFY(runner.start(query));
    QTRY_VERIFY_WITH_TIMEOUT(!runner.isRunning(), 60000);
    QCOMPARE(finished.size(), 2);
    const FindProgress last = finished[1][0].value<FindProgress>();
    QVERIFY(!last.cancelled);
    QCOMPARE(last.matches, qsizetype(expected.size()));
    QCOMPARE(relative(hits, small.path()), expected);
    // Batches, not an event per match.
    QVERIFY(found.size() < int(expected.size()) / 4);

    QString error;
    query.text = QStringLiteral("[");
    query.options.regex = true;
    QVERIFY(!runner.start(query, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!runner.isRunning());
}

void TestFindInFiles::modelShowsRelativePathsAndLines()
{
    FindResultsModel model;
    model.clear(QStringLiteral("/site/"));
    FindHit a;
    a.path = QStringLiteral("/site/d/a.html");
    a.line = 4;
    a.text = QStringLiteral("x needle");
    a.markStart = 2;
    a.markLength = 6;
    FindHit b = a;
    b.path = QStringLiteral("/elsewhere/b.html");
    model.append({a, b});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, FindResultsModel::FileColumn).data().toString(),
             QStringLiteral("d/a.html"));
    QCOMPARE(model.index(1, FindResultsModel::FileColumn).data().toString(),
             QStringLiteral("/elsewhere/b.html"));
    QCOMPARE(model.index(0, FindResultsModel::LineColumn).data().toInt(), 5);
    QCOMPARE(model.index(0, FindResultsModel::TextColumn).data(FindResultsModel::MarkRole),
             QVariant(QPoint(2, 6)));
    QCOMPARE(model.hit(1).path, b.path);
    model.clear(QString());
    QCOMPARE(model.rowCount(), 0);
}

void TestFindInFiles::settingsRoundTrip()
{
    Sandbox box;
    QCOMPARE(ReadFindInFilesSettings(), FindInFilesSettings());
    QCOMPARE(ReadFindInFilesSettings().files, QStringLiteral("*.htm*;*.css;*.js;*.php"));
    FindInFilesSettings settings;
    settings.text = QStringLiteral("a=b ü");
    settings.folder = QStringLiteral("/x/y z");
    settings.files = QStringLiteral("*.html");
    settings.options = opts(true, false, true);
    QVERIFY(WriteFindInFilesSettings(settings));
    QCOMPARE(ReadFindInFilesSettings(), settings);
    // Damaged lines keep what was read before them or the defaults.
    WriteSiteFile(SettingsFilePath(SettingsFiles::FindInFiles),
                  "Regex=yes\nMatchCase=1\nnonsense\nText=" + QByteArray(40000, 'a') + "\n");
    FindInFilesSettings damaged = ReadFindInFilesSettings();
    QVERIFY(damaged.options.matchCase);
    QVERIFY(!damaged.options.regex);
    QVERIFY(damaged.text.isEmpty());
}

QTEST_GUILESS_MAIN(TestFindInFiles)
#include "test_find_in_files.moc"
