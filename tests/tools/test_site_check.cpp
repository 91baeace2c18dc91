/*
 * Tests the site check without widgets. ScanHtmlPage and ScanStyleSheet find the links in a page,
 * with 0-based line and column. SiteCheck resolves those links against the files under a root.
 * SiteCheckRun does this over a whole site and delivers problem rows in batch signals, then one
 * finished signal carrying the totals. Each test works in a fresh temporary folder, built by
 * write; run and row turn a whole run into a sorted list of text rows.
 */
#include <QtTest>

#include "projects/project_file.h"
#include "tools/sitecheck/link_target.h"
#include "tools/sitecheck/page_links.h"
#include "tools/sitecheck/site_check.h"
#include "tools/sitecheck/site_check_run.h"

#include <sys/stat.h>

// The site check without widgets: which links a page holds and where, how
// each is resolved, and the rows a whole generated site gives.
class TestSiteCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void linkForms_data();
    void linkForms();
    void placesInThePage_data();
    void placesInThePage();
    void styleSheets();
    void wholeSite();
    void projectPagesOnly();
    void projectRoot_data();
    void projectRoot();
    void hostileFiles();
    void floodsAreBounded();
    void cancelledRunReportsNothingMore();

private:
    // Writes bytes to a file under the temporary folder, creating its folders first. With no
    // bytes, it makes an empty file.
    QString write(const QString &name, const QByteArray &bytes = QByteArray());
    QString path(const QString &name) const { return m_dir->path() + QLatin1Char('/') + name; }
    // Every row of a run over the site, as "page line:column kind link".
    QStringList run(const SiteCheckRequest &request, SiteCheckTotals *totals = nullptr);
    // Formats a problem as "page line:column kind link", with the page path relative to the
    // temporary folder.
    QString row(const SiteProblem &p) const;

    // A new folder is made for every test function by init, and dropping the old pointer removes
    // the previous folder.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSiteCheck::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestSiteCheck::write(const QString &name, const QByteArray &bytes)
{
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    // An empty path stands for a file that could not be opened or fully written.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return QString();
    return file;
}

QString TestSiteCheck::row(const SiteProblem &p) const
{
    // The trailing blank is trimmed away when the link is empty, as in the "Not linked" rows.
    return QStringLiteral("%1 %2:%3 %4 %5")
        .arg(QDir(m_dir->path()).relativeFilePath(p.page))
        .arg(p.line)
        .arg(p.column)
        .arg(ProblemKindName(p.kind), p.link)
        .trimmed();
}

// The rows are collected by a slot on the batch signal, and the totals come from the first
// argument of finished.
QStringList TestSiteCheck::run(const SiteCheckRequest &request, SiteCheckTotals *totals)
{
    SiteCheckRun check;
    QStringList rows;
    connect(&check, &SiteCheckRun::batch, this, [&](const QList<SiteProblem> &problems) {
        for (const SiteProblem &p : problems)
            rows << row(p);
    });
    QSignalSpy finished(&check, &SiteCheckRun::finished);
    check.start(request);
    // A run that does not finish within 20 seconds gives the single row "no end", so the
    // comparison fails visibly instead of hanging.
    if (!finished.wait(20000)) return {"no end"};
    if (totals) *totals = finished.at(0).at(0).value<SiteCheckTotals>();
    // Sorted, so the result does not depend on how the rows were split into batches or in what
    // order they arrived.
    rows.sort();
    return rows;
}

// Each row gives the markup of sub/page.html and what its links come to, as "ok" for each link
// found, "missing" or "case" followed by the link text, joined in that order.
void TestSiteCheck::linkForms_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QString>("expected"); // "" for nothing followed

    // The page is sub/page.html; there are sub/other.html, img/logo.png,
    // img/a b.png, css/site.css and a folder docs/.
    QTest::newRow("relative") << QByteArray("<a href=\"other.html\">") << "ok";
    QTest::newRow("relative, missing")
        << QByteArray("<a href=\"gone.html\">") << "missing gone.html";
    QTest::newRow("single quotes") << QByteArray("<a href='other.html'>") << "ok";
    QTest::newRow("unquoted") << QByteArray("<a href=gone.html>") << "missing gone.html";
    QTest::newRow("unquoted before />") << QByteArray("<img alt=x src=../img/logo.png />") << "ok";
    QTest::newRow("blanks around =")
        << QByteArray("<a class=x href = \"gone.html\" >") << "missing gone.html";
    QTest::newRow("upper case") << QByteArray("<A HREF=\"gone.html\">") << "missing gone.html";
    QTest::newRow("../") << QByteArray("<img alt=\"\" src=\"../img/logo.png\">") << "ok";
    QTest::newRow("./ and ..") << QByteArray("<a href=\"./../sub/other.html\">") << "ok";
    QTest::newRow("/rooted") << QByteArray("<link rel=stylesheet href=\"/css/site.css\">") << "ok";
    QTest::newRow("/rooted, missing")
        << QByteArray("<link href=\"/sub/site.css\">") << "missing /sub/site.css";
    QTest::newRow("?query") << QByteArray("<a href=\"other.html?a=1&amp;b=2\">") << "ok";
    QTest::newRow("#fragment") << QByteArray("<a href=\"other.html#top\">") << "ok";
    QTest::newRow("%20") << QByteArray("<img alt=\"\" src=\"../img/a%20b.png\">") << "ok";
    QTest::newRow("folder") << QByteArray("<a href=\"../docs/\">") << "ok";
    // A link that differs from an existing file only in letter case counts as followed and is
    // reported as a case mismatch.
    QTest::newRow("case only") << QByteArray("<img alt=\"\" src=\"../Img/Logo.PNG\">")
                               << "case ../Img/Logo.PNG";
    QTest::newRow("http") << QByteArray("<a href=\"http://example.org/gone.html\">") << "";
    QTest::newRow("https") << QByteArray("<a href=\"HTTPS://example.org/\">") << "";
    QTest::newRow("mailto") << QByteArray("<a href=\"mailto:me@example.org\">") << "";
    QTest::newRow("javascript") << QByteArray("<a href=\"javascript:go()\">") << "";
    QTest::newRow("data") << QByteArray("<img alt=\"\" src=\"data:image/png;base64,AA\">") << "";
    QTest::newRow("//host") << QByteArray("<script src=\"//cdn.example.org/x.js\"></script>") << "";
    QTest::newRow("#fragment only") << QByteArray("<a href=\"#top\">") << "";
    QTest::newRow("empty") << QByteArray("<form action=\"\">") << "";
    QTest::newRow("server code") << QByteArray("<a href=\"<?php echo $u ?>.html\">") << "";
    QTest::newRow("commented out") << QByteArray("<!-- <a href=\"gone.html\"> -->") << "";
    // The > inside the comment does not end it, so the img inside is skipped and only the link
    // after the comment is followed.
    QTest::newRow("comment with > inside")
        << QByteArray("<!-- a > b <img src=gone.png> --><a href=other.html>") << "ok";
    QTest::newRow("inside a script")
        << QByteArray("<script>var s = '<a href=\"gone.html\">';</script>") << "";
    QTest::newRow("script src") << QByteArray("<SCRIPT src=\"gone.js\"></SCRIPT>")
                                << "missing gone.js";
    QTest::newRow("iframe") << QByteArray("<iframe src=\"gone.html\">") << "missing gone.html";
    QTest::newRow("frame") << QByteArray("<frame src=\"gone.html\">") << "missing gone.html";
    QTest::newRow("area") << QByteArray("<area shape=rect href=\"gone.html\">")
                          << "missing gone.html";
    QTest::newRow("form action") << QByteArray("<form action=\"gone.php\">") << "missing gone.php";
    QTest::newRow("embed") << QByteArray("<embed src=\"gone.swf\">") << "missing gone.swf";
    QTest::newRow("object data") << QByteArray("<object data=\"gone.svg\">") << "missing gone.svg";
    QTest::newRow("source") << QByteArray("<source src=\"gone.ogg\">") << "missing gone.ogg";
    QTest::newRow("video poster") << QByteArray("<video poster=\"gone.jpg\">")
                                  << "missing gone.jpg";
    // Each srcset candidate is a link of its own: logo.png exists and gone.png does not.
    QTest::newRow("srcset") << QByteArray(
                                   "<img alt=\"\" srcset=\"../img/logo.png 1x, gone.png 2x\">")
                            << "ok, missing gone.png";
    QTest::newRow("other attributes are no links")
        << QByteArray("<a title=\"gone.html\" data-src=\"gone.png\">") << "";
    QTest::newRow("url() in a style attribute")
        << QByteArray("<div style=\"background: url('gone.png')\">") << "missing gone.png";
    QTest::newRow("url() in a style block")
        << QByteArray("<style>/* url(old.png) */ p { background: url(../img/logo.png) }\n"
                      "h1 { background: url( \"gone.png\" ) }</style>")
        << "ok, missing gone.png";
    QTest::newRow("@import in a style block")
        << QByteArray("<style>@import \"gone.css\";</style>") << "missing gone.css";
}

// Builds the files the rows refer to, then checks the single page through SiteCheck on a scan of
// the folder.
void TestSiteCheck::linkForms()
{
    QFETCH(QByteArray, html);
    QFETCH(QString, expected);
    write("sub/other.html");
    write("img/logo.png");
    write("img/a b.png");
    write("css/site.css");
    QDir().mkpath(path("docs"));
    const QString page = write("sub/page.html", html);

    SiteCheck check(m_dir->path(), SiteFiles::scan(m_dir->path()));
    QList<SiteProblem> problems;
    // checkText returns how many links it followed and appends problems of any kind to the list.
    const int followed = check.checkText(page, html, &problems);
    QStringList outcome;
    for (const SiteProblem &p : problems) {
        if (p.kind == SiteProblemKind::MissingFile) outcome << "missing " + p.link;
        if (p.kind == SiteProblemKind::CaseMismatch) outcome << "case " + p.link;
    }
    // Links that were followed without a problem become "ok" entries put in front, so two links
    // with one missing read "ok, missing gone.png" whatever their order in the page.
    for (int i = outcome.size(); i < followed; ++i)
        outcome.prepend("ok");
    QCOMPARE(outcome.join(", "), expected);
}

// Line and column are 0-based and point at the first character of the link's value, after any
// quote.
void TestSiteCheck::placesInThePage_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // The x follows the 12 characters of <p><a href=", so it is at column 12.
    QTest::newRow("first line") << QByteArray("<p><a href=\"x\">") << 0 << 12;
    QTest::newRow("LF") << QByteArray("<p>\n\n  <a href=x>") << 2 << 10;
    QTest::newRow("CR LF") << QByteArray("<p>\r\n\r\n  <a href=x>") << 2 << 10;
    QTest::newRow("lone CR") << QByteArray("<p>\r\r  <a href=x>") << 2 << 10;
    QTest::newRow("tag over lines") << QByteArray("<a\n   class=y\n href=\n'x'>") << 3 << 1;
    // Characters, as the text area counts them.
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa9\xe2\x82\xac <a href=x>") << 0 << 11;
    // Both rows give column 11, so the column counts characters and not bytes.
    QTest::newRow("Latin-1") << QByteArray("\xe9\xe9 <a href=x>") << 0 << 11;
}

// The scan must find exactly one link, "x", at the given place.
void TestSiteCheck::placesInThePage()
{
    QFETCH(QByteArray, html);
    QFETCH(int, line);
    QFETCH(int, column);
    const PageScan scan = ScanHtmlPage(html);
    QCOMPARE(scan.links, (QList<PageLink>{{"x", line, column}}));
}

// In a style sheet, @import with or without url(), quoted and unquoted url() and upper-case URL
// are all links, and commented-out ones are not.
void TestSiteCheck::styleSheets()
{
    const QByteArray sheet = "@import \"a.css\";\n@import url(b.css);\n/* url(old.png) */\n"
                             "body { background: URL('c d.png') }\n"
                             "p { background: url(e.png?v=2) }";
    QCOMPARE(ScanStyleSheet(sheet).links,
             (QList<PageLink>{
                 {"a.css", 0, 9}, {"b.css", 1, 12}, {"c d.png", 3, 24}, {"e.png?v=2", 4, 20}}));
    // In a style sheet, <a href> is no link.
    QVERIFY(ScanStyleSheet("/* <a href=x.html> */ <a href=x.html>").links.isEmpty());
}

// A site with one fault of each kind, and pages linked in every way that
// keeps them from being listed as orphans.
void TestSiteCheck::wholeSite()
{
    // index.html holds five links: one to a file with a missing alt and a case mismatch, one to a
    // missing page, and one to a folder.
    write("index.html", "<a href=\"about.html\">About</a>\n"
                        "<a href=\"news/\">News</a>\n"
                        "<img src=\"img/logo.png\" alt=\"Logo\">\n"
                        "<img src=\"Images/Photo.JPG\">\n"
                        "<a href=\"contact.html\">Contact</a>\n");
    write("about.html", "<link rel=stylesheet href=\"/css/site.css\">\n<a href=\"index.html\">");
    write("news/index.html", "<p>\n  <img alt=\"\" src=\"../img/gone.png\">");
    write("css/site.css", "body { background: url(../img/back.png) }\n"
                          "@import \"print.css\";");
    write("img/logo.png");
    // Only the lower-case file exists, so index.html's link to Images/Photo.JPG differs from it in
    // case alone.
    write("images/photo.jpg");
    // A page that links only to itself is still reported as not linked.
    write("lonely.htm", "<a href=\"lonely.htm\">myself</a>");
    // It links to the root index but no page links to it.
    write("sub/index.html", "<a href=\"/index.html\">home</a>");

    SiteCheckTotals totals;
    // A picture without alt is reported at the start of its tag, column 0, and the case mismatch
    // at the start of its link value, column 10.
    QCOMPARE(run({m_dir->path(), {}}, &totals),
             (QStringList{
                 "css/site.css 0:23 Missing file ../img/back.png",
                 "css/site.css 1:9 Missing file print.css",
                 "index.html 3:0 Picture without alt Images/Photo.JPG",
                 "index.html 3:10 Case differs Images/Photo.JPG",
                 "index.html 4:9 Missing file contact.html",
                 "lonely.htm 0:0 Not linked",
                 "news/index.html 1:19 Missing file ../img/gone.png",
                 "sub/index.html 0:0 Not linked",
             }));
    // Six pages are checked: the four HTML pages, lonely.htm and the style sheet.
    QCOMPARE(totals.pagesChecked, 6);
    QCOMPARE(totals.pagesTotal, 6);
    // Twelve links are followed in all: 5 from index.html, 2 from about.html, 2 from the style
    // sheet, and 1 each from news/index.html, lonely.htm and sub/index.html.
    QCOMPARE(totals.linksFollowed, 12);
    QVERIFY(!totals.cancelled);
}

// A project's pages are checked, and only they can be orphans; links reach
// the whole site.
void TestSiteCheck::projectPagesOnly()
{
    // In index.html, the value gone.html starts at column 32.
    const QString index = write("index.html", "<a href=\"b.html\">b</a> <a href=\"gone.html\">");
    const QString b = write("b.html", "<p>");
    write("c.html", "<a href=\"gone.html\">");
    const QString d = write("d.html", "<a href=\"b.html\">");
    // c.html is not in the project, so neither its missing link nor c.html itself appears. The
    // d.html path is not in clean form but still matches the project's file. No page links to the
    // root index.html, yet it is not reported as not linked.
    QCOMPARE(run({m_dir->path(), {index, b, m_dir->path() + "/./d.html"}}),
             (QStringList{"d.html 0:0 Not linked", "index.html 0:32 Missing file gone.html"}));
}

// Each row gives the project's local folder and files, the root expected for the check, and which
// files are checked as pages, all relative to the temporary folder.
void TestSiteCheck::projectRoot_data()
{
    QTest::addColumn<QString>("localDir"); // under the temporary folder
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("pages");

    const QStringList files{"site/index.html", "site/a/b.PHP", "site/logo.png", "site/c.css"};
    const QStringList pages{"site/index.html", "site/a/b.PHP", "site/c.css"};
    QTest::newRow("pages under the local folder") << "site/" << files << "site" << pages;
    // An empty local folder gives the temporary folder itself as the root.
    QTest::newRow("local folder above the pages") << "" << files << "" << pages;
    // index.html lies outside site/a, so the root becomes site, the folder all the files share.
    QTest::newRow("a page outside it: the folder they share")
        << "site/a" << files << "site" << pages;
    // With the local folder absent, the root is the deepest folder that holds all the pages.
    QTest::newRow("local folder gone") << "gone" << QStringList{"site/a/x.htm", "site/a/b/y.htm"}
                                       << "site/a" << QStringList{"site/a/x.htm", "site/a/b/y.htm"};
    // A picture alone gives no pages, but the root is still the local folder.
    QTest::newRow("no pages") << "site" << QStringList{"site/logo.png"} << "site" << QStringList();
}

// The site a project's check runs on.
void TestSiteCheck::projectRoot()
{
    QFETCH(QString, localDir);
    QFETCH(QStringList, files);
    QFETCH(QString, root);
    QFETCH(QStringList, pages);
    QDir().mkpath(path("site"));
    ProjectFile project;
    // Only the site folder exists on disk, so the named files need not be present for the request
    // to be built.
    project.localDir = path(localDir);
    for (const QString &file : files)
        project.paths << path(file);
    const SiteCheckRequest request = ProjectCheckRequest(project);
    // The expected root is cleaned, so the trailing slash of "site/" compares equal.
    QCOMPARE(request.root, QDir::cleanPath(path(root)));
    QStringList expected;
    for (const QString &page : pages)
        expected << path(page);
    QCOMPARE(request.pages, expected);
}

// Outside input: a pipe named like a page, a page too large to read, a loop
// of folder links; the check ends and says which pages it left.
void TestSiteCheck::hostileFiles()
{
    write("index.html", "<a href=\"pipe.html\">pipe</a><a href=\"loop/loop/loop/x.html\">");
    // Creates a named pipe under the name of a page, which cannot be read as a file is.
    QCOMPARE(mkfifo(QFile::encodeName(path("pipe.html")).constData(), 0600), 0);
    QFile big(path("big.html"));
    // One byte more than kSiteCheckMaxPageBytes, made by resizing, so the check refuses to read
    // it.
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(kSiteCheckMaxPageBytes + 1));
    big.close();
    // A symbolic link from loop back to the folder itself makes loop/loop/... an endless path.
    QVERIFY(QFile::link(m_dir->path(), path("loop")));

    const QStringList rows = run({m_dir->path(), {}});
    // The pipe is reported only as not checked, since index.html links to it. The large page is
    // both not checked and not linked. The link through the loop ends as a missing file, and the
    // run still finishes.
    QCOMPARE(rows, (QStringList{"big.html 0:0 Not checked", "big.html 0:0 Not linked",
                                "index.html 0:37 Missing file loop/loop/loop/x.html",
                                "pipe.html 0:0 Not checked"}));
}

// A page of nothing but pictures without alt gives a bounded number of rows
// and says so; a site full of such pages stops the check.
void TestSiteCheck::floodsAreBounded()
{
    QByteArray flood;
    // The flood has 500 more tags than kMaxLinksPerPage, so both the per-page problem cap and the
    // link cap are reached.
    for (int i = 0; i < kMaxLinksPerPage + 500; ++i)
        flood += "<img>";
    SiteCheck check(m_dir->path(), SiteFiles());
    QList<SiteProblem> rows;
    check.checkText(path("flood.html"), flood, &rows);
    // The capped problems are followed by two more rows: one saying the rest are not listed, and
    // one saying only the first links were followed.
    QCOMPARE(rows.size(), kMaxProblemsPerPage + 2);
    // Each <img> takes 5 characters and columns are 0-based, so the last listed problem is at
    // column (kMaxProblemsPerPage - 1) * 5.
    QCOMPARE(rows.at(kMaxProblemsPerPage - 1).column, (kMaxProblemsPerPage - 1) * 5);
    QCOMPARE(ProblemMessage(rows.at(kMaxProblemsPerPage), m_dir->path()),
             QStringLiteral("More than 1000 problems: the rest are not listed"));
    QCOMPARE(ProblemMessage(rows.last(), m_dir->path()),
             QStringLiteral("Only the first 100000 links were followed"));

    // Each page of kMaxProblemsPerPage + 1 tags gives that many rows, the capped problems plus the
    // note. With the limits the messages name (1000 per page, 100,000 in all), that is 1001 rows a
    // page over 101 pages.
    const int pages = kMaxSiteProblems / (kMaxProblemsPerPage + 1) + 2;
    for (int i = 0; i < pages; ++i)
        write(QStringLiteral("p%1.html").arg(i, 3, 10, QLatin1Char('0')),
              flood.left((kMaxProblemsPerPage + 1) * 5));
    SiteCheckTotals totals;
    const QStringList listed = run({m_dir->path(), {}}, &totals);
    // The 100th page takes the total to 100,100, past the limit, so the check stops there and the
    // 101st page is never checked.
    QVERIFY(totals.problemLimitReached);
    QCOMPARE(totals.pagesChecked, pages - 1);
    // Every row of each checked page is listed, including rows from the page that crossed the
    // limit.
    QCOMPARE(listed.size(), (pages - 1) * (kMaxProblemsPerPage + 1));
    QVERIFY(SiteCheckSummary(totals, {})
                .endsWith("Stopped at 100,000 problems: the rest of the site was not checked."));
}

// Cancel ends the run at once: what its thread had already sent is dropped,
// and a new run reports only its own site.
void TestSiteCheck::cancelledRunReportsNothingMore()
{
    // Three pages with a missing link each give the first run problems to report.
    for (int i = 0; i < 3; ++i)
        write(QStringLiteral("old/p%1.html").arg(i), "<a href=\"gone.html\">");
    write("new/index.html", "<a href=\"new-gone.html\">");

    SiteCheckRun check;
    QStringList pages;
    connect(&check, &SiteCheckRun::batch, this, [&](const QList<SiteProblem> &problems) {
        for (const SiteProblem &p : problems)
            pages << QFileInfo(p.page).fileName();
    });
    QSignalSpy finished(&check, &SiteCheckRun::finished);
    check.start({path("old"), {}});
    // Once the thread has ended, its batches are queued for this thread but not yet delivered.
    check.waitForThread(); // its rows are on their way
    // Cancelling emits finished at once, marked as cancelled, and no longer counts as running.
    check.cancel();
    QCOMPARE(finished.size(), 1);
    QVERIFY(finished.at(0).at(0).value<SiteCheckTotals>().cancelled);
    QVERIFY(!check.isRunning());
    // The queued batches are delivered here and must be dropped, so no page is recorded and
    // finished is not emitted again.
    QCoreApplication::processEvents();
    QCOMPARE(pages, QStringList());
    QCOMPARE(finished.size(), 1);

    check.start({path("new"), {}});
    QVERIFY(finished.wait(20000));
    // Only the new site's page shows up, with its one missing link.
    QCOMPARE(pages, QStringList{"index.html"});
    QVERIFY(!finished.at(1).at(0).value<SiteCheckTotals>().cancelled);
}

QTEST_GUILESS_MAIN(TestSiteCheck)
#include "test_site_check.moc"
