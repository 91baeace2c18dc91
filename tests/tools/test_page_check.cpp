#include <QtTest>

#include "tools/pagecheck/page_check.h"

// Registers the severity enum with the meta-type system, which Qt Test needs before it can use the
// enum as a data column.
Q_DECLARE_METATYPE(ProblemSeverity)

namespace
{

// A page with nothing wrong around one line of body (line 3).
QByteArray Page(const QByteArray &body, const QByteArray &eol = "\n")
{
    return "<!DOCTYPE html>" + eol +
           "<html><head><meta charset=\"utf-8\"><title>t</title></head><body>" + eol + body + eol +
           "</body></html>" + eol;
}

// Formats each problem as "line:column severity message", one per row, so a failed comparison
// prints every difference readably.
QString Describe(const QVector<PageProblem> &problems)
{
    QStringList rows;
    for (const PageProblem &p : problems)
        rows << QStringLiteral("%1:%2 %3 %4")
                    .arg(p.line)
                    .arg(p.column)
                    .arg(SeverityName(p.severity), p.message);
    return rows.join(QLatin1Char('\n'));
}

} // namespace

// The checker on pages with known faults: which problems, and exactly where
// the text area would show them.
class TestPageCheck : public QObject
{
    Q_OBJECT
private slots:
    void cleanPageHasNoProblems();
    void oneProblem_data();
    void oneProblem();
    void fixturePage();
    void placesInTheDocumentsCharacters_data();
    void placesInTheDocumentsCharacters();
    void listIsCapped();
    void summary();
    void hostileInput_data();
    void hostileInput();
};

// The page uses ids, data-, aria- and role attributes, an event handler, named and numeric
// entities, and an img with an empty alt.
void TestPageCheck::cleanPageHasNoProblems()
{
    // Attributes a modern page uses that are no fault.
    const PageCheckResult result = CheckPage(Page(
        "<p id=\"a\" data-x=\"1\" aria-label=\"l\" role=\"note\" onclick=\"f()\">x &amp; &#x41; "
        "&eacute;</p><img src=\"x.png\" alt=\"\">"));
    QVERIFY2(result.problems.isEmpty(), qPrintable(Describe(result.problems)));
    // The count is checked through found() as well as the list being empty.
    QCOMPARE(result.found(), 0);
}

// Only the first problem by place is compared, so these rows hold the first place and message each
// fault gives, not every follow-on problem.
void TestPageCheck::oneProblem_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<ProblemSeverity>("severity");
    QTest::addColumn<QString>("message");

    const auto W = ProblemSeverity::Warning;
    // Columns are 1-based: here the unclosed <span> starts at column 6, after the five characters
    // of <div>.
    QTest::newRow("unclosed") << Page("<div><span>x</div>") << 3 << 6 << W
                              << "missing </span> before </div>";
    QTest::newRow("misnested") << Page("<p><b><i>x</b></i></p>") << 3 << 7 << W
                               << "replacing unexpected b with </b>";
    QTest::newRow("unknown element")
        << Page("<bogus>z") << 3 << 1 << ProblemSeverity::Error << "<bogus> is not recognized!";
    QTest::newRow("unknown attribute")
        << Page("<p foo=\"1\">q</p>") << 3 << 1 << W << "<p> proprietary attribute \"foo\"";
    // The second <p> starts at column 16, after the 15 characters of the first paragraph.
    QTest::newRow("duplicate id") << Page("<p id=\"a\">x</p><p id=\"a\">y</p>") << 3 << 16 << W
                                  << "<p> anchor \"a\" already defined";
    QTest::newRow("img without alt")
        << Page("<p>x<img src=\"x.png\"></p>") << 3 << 5 << W << "<img> lacks \"alt\" attribute";
    QTest::newRow("font") << Page("<p><font color=\"red\">r</font></p>") << 3 << 4 << W
                          << "<font> element removed from HTML5";
    QTest::newRow("center") << Page("<center>c</center>") << 3 << 1 << W
                            << "<center> element removed from HTML5";
    QTest::newRow("not approved") << Page("<p><blink>b</blink></p>") << 3 << 4 << W
                                  << "<blink> is not approved by W3C";
    QTest::newRow("unknown entity")
        << Page("<p>a &bogus; b</p>") << 3 << 6 << W << "unescaped & or unknown entity \"&bogus\"";
    QTest::newRow("broken character reference")
        << Page("<p>a &#xZZ; b</p>") << 3 << 6 << W << "unescaped & or unknown entity \"&#x\"";
    QTest::newRow("missing doctype")
        << QByteArray("<html><head><meta charset=\"utf-8\"><title>t</title></head>"
                      "<body><p>x</p></body></html>")
        << 1 << 1 << W << "missing <!DOCTYPE> declaration";
    QTest::newRow("missing charset")
        << QByteArray("<!DOCTYPE html>\n<html>\n  <head><title>t</title></head>"
                      "<body><p>x</p></body></html>")
        << 3 << 3 << W << "missing <meta charset> declaration of the encoding";
    // The charset given only through http-equiv brings no charset warning, so the first problem
    // found is the duplicate id further along the same line.
    QTest::newRow("charset in http-equiv is enough")
        << QByteArray("<!DOCTYPE html>\n<html><head><meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=utf-8\"><title>t</title></head>"
                      "<body><p>x</p><p id=\"a\">y</p><p id=\"a\">z</p></body></html>")
        << 2 << 132 << W << "<p> anchor \"a\" already defined";
    // Deeper than a stack takes (or the parser's time allows): refused, at
    // the tag too many.
    QTest::newRow("nested too deep")
        << (QByteArray("<p>\r\n\xc3\xa9<li>") + QByteArray("<div>").repeated(200000)) << 2 << 25006
        << ProblemSeverity::Error
        << "The page nests its elements more than 5000 levels deep, so it was not checked.";
    // Tidy takes time in the square of these.
    const QString overlong = "A tag here has more than 1000 attributes or an attribute name "
                             "longer than 1000 characters, so the page was not checked.";
    // The > inside the quoted title value does not end the tag, so the 1001-character attribute
    // name still belongs to this <p>.
    QTest::newRow("long attribute name") << Page("<p title='a>b' " + QByteArray(1001, 'x') + "=1>")
                                         << 3 << 1 << ProblemSeverity::Error << overlong;
    // The report points at the offending <p> at column 22, after the 21 characters of the img tag,
    // not at the start of the line.
    QTest::newRow("many attributes")
        << Page("<img alt=\"a\" src=\"b\"><p " + QByteArray("a ").repeated(1001) + ">") << 3 << 22
        << ProblemSeverity::Error << overlong;
}

// Compares the first problem in full, through Describe, so line, column, severity and message all
// have to match.
void TestPageCheck::oneProblem()
{
    QFETCH(QByteArray, page);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(ProblemSeverity, severity);
    QFETCH(QString, message);

    // The first problem by place: some faults bring a consequence or two.
    const PageCheckResult result = CheckPage(page);
    QVERIFY(!result.problems.isEmpty());
    // mid(0, 1) takes only the first problem, because some faults bring further ones after it.
    QCOMPARE(Describe(result.problems.mid(0, 1)),
             Describe({PageProblem{line, column, severity, message}}));
}

// A page missing its doctype and charset, with an unclosed <b>, a missing alt, an unknown element,
// a repeated id, and entities that are unterminated or unknown, so all twelve problems can be
// compared in order.
void TestPageCheck::fixturePage()
{
    const QByteArray page = "<html>\n"
                            "<head><title>t</title></head>\n"
                            "<body>\n"
                            "<p id=\"x\">one <b>two</p>\n"
                            "<img src=\"a.png\"><bogus>\n"
                            "<p id=\"x\" align=\"left\">&nbsp &zz;</p>\n"
                            "</body></html>\n";
    const auto W = ProblemSeverity::Warning;
    // The unclosed <b> is carried into the next paragraphs, as browsers do.
    const QVector<PageProblem> expected = {
        {1, 1, W, "missing <!DOCTYPE> declaration"},
        {2, 1, W, "missing <meta charset> declaration of the encoding"},
        {4, 15, W, "missing </b> before </p>"},
        {5, 1, W, "inserting implicit <b>"},
        {5, 1, W, "missing </b> before <p>"},
        {5, 1, W, "<img> lacks \"alt\" attribute"},
        {5, 18, ProblemSeverity::Error, "<bogus> is not recognized!"},
        {5, 18, W, "discarding unexpected <bogus>"},
        {6, 1, W, "<p> anchor \"x\" already defined"},
        {6, 24, W, "inserting implicit <b>"},
        {6, 24, W, "entity \"&nbsp\" doesn't end in ';'"},
        {6, 30, W, "unescaped & or unknown entity \"&zz\""},
    };
    const PageCheckResult result = CheckPage(page);
    QCOMPARE(Describe(result.problems), Describe(expected));
    // Of the twelve problems, only the unrecognized element counts as an error and the other
    // eleven are warnings.
    QCOMPARE(result.errors, 1);
    QCOMPARE(result.warnings, 11);
}

// Each row gives a page, whether its bytes are UTF-8, and where the text area would show the
// <bogus> tag, with line and column both 1-based.
void TestPageCheck::placesInTheDocumentsCharacters_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // Tidy counts a tab to its next stop of 8 and a character of any length
    // as one; the text area counts each character, a tab too, as one.
    QTest::newRow("CR LF, tabs, e acute") << Page("\t\xc3\xa9\t<bogus>", "\r\n") << true << 3 << 4;
    // Seven letters and a tab come before the tag, each counted as one column, so the tag is at
    // column 9.
    QTest::newRow("tab after 7 columns") << Page("abcdefg\t<bogus>", "\r\n") << true << 3 << 9;
    QTest::newRow("four-byte character") << Page("\xf0\x9f\x98\x80 <bogus>") << true << 3 << 3;
    QTest::newRow("Latin-1") << Page("\xe9\xe9\t<bogus>", "\r\n") << false << 3 << 4;
    QTest::newRow("CR alone ends a line") << QByteArray("<!DOCTYPE html>\r<html><head><meta "
                                                        "charset=\"utf-8\"><title>t</title>"
                                                        "</head><body>\r\r\t\xe2\x82\xac<bogus>")
                                          << true << 4 << 3;
    QTest::newRow("CR CR LF") << QByteArray("<p>\r\r\n\r\r\r\n\t<bogus>") << true << 6 << 2;
}

void TestPageCheck::placesInTheDocumentsCharacters()
{
    QFETCH(QByteArray, page);
    QFETCH(bool, utf8);
    QFETCH(int, line);
    QFETCH(int, column);

    // The second argument tells CheckPage whether the bytes are UTF-8, which the Latin-1 row sets
    // to false.
    const PageCheckResult result = CheckPage(page, utf8);
    // The unknown-element problem is looked up by its message, since it need not be the first
    // problem in the list.
    const auto bogus = std::find_if(result.problems.begin(), result.problems.end(), [](auto &p) {
        return p.message == QStringLiteral("<bogus> is not recognized!");
    });
    QVERIFY(bogus != result.problems.end());
    QCOMPARE(bogus->line, line);
    QCOMPARE(bogus->column, column);
}

// Every repeated img lacks alt, so it gives one warning, and the page gives 7 more warnings than
// are listed.
void TestPageCheck::listIsCapped()
{
    const QByteArray body = QByteArray("<img src=\"a.png\">").repeated(int(kMaxListedProblems) + 7);
    const PageCheckResult result = CheckPage(Page(body));
    QCOMPARE(result.problems.size(), kMaxListedProblems);
    QCOMPARE(result.warnings, kMaxListedProblems + 7);
    // Each img tag is 17 characters long, so tag k starts at column 17k - 16. The last listed tag
    // is number kMaxListedProblems.
    QCOMPARE(result.problems.last().column, int(kMaxListedProblems) * 17 - 16);
    // The total in the summary is 10007, the count of errors plus warnings, while only 10000
    // problems are in the list, hence the note on the listed count.
    QCOMPARE(
        PageCheckSummary(result),
        QStringLiteral("10007 problems: 0 errors, 10007 warnings (the first 10000 are listed)"));
}

// Only the summary wording is tested here, with counts set by hand.
void TestPageCheck::summary()
{
    PageCheckResult result;
    // A default result, with no errors, no warnings and no problems, reads as no problems found.
    QCOMPARE(PageCheckSummary(result), QStringLiteral("No problems found"));
    result.errors = 3;
    result.warnings = 9;
    // The list is resized to match the totals, so the "(the first ... are listed)" note is left
    // out.
    result.problems.resize(12);
    QCOMPARE(PageCheckSummary(result), QStringLiteral("12 problems: 3 errors, 9 warnings"));
    result.errors = 1;
    result.warnings = 0;
    result.problems.resize(1);
    QCOMPARE(PageCheckSummary(result), QStringLiteral("1 problem: 1 error, 0 warnings"));
}

// Pages that must not break the checker: empty input, NUL bytes, invalid UTF-8, unclosed comments
// and styles, deep nesting, and very long names.
void TestPageCheck::hostileInput_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("NUL bytes") << QByteArray("<p>\0\0<b>\0", 10);
    QTest::newRow("invalid UTF-8") << Page("\xff\xfe\xc3<p>\xe2\x82");
    QTest::newRow("unclosed comment") << QByteArray("<!-- <p>").repeated(1000);
    // Deeper than an 8 MB stack takes, within what the checker accepts.
    QTest::newRow("deep nesting") << QByteArray("<div>").repeated(5000);
    // 50000 pairs, each pair adding two levels.
    QTest::newRow("deep inline nesting") << QByteArray("<b><span>").repeated(50000);
    QTest::newRow("deep tables") << QByteArray("<table><tr><td>").repeated(50000);
    QTest::newRow("unclosed tags after a script")
        << ("<SCRIPT>" + QByteArray("<div>").repeated(50) + "</script>" +
            QByteArray("<div>").repeated(200000));
    // The attribute, entity and tag names are 200000 characters each.
    QTest::newRow("long names") << Page("<p " + QByteArray(200000, 'x') + "=1>&" +
                                        QByteArray(200000, 'y') + ";<" + QByteArray(200000, 'z') +
                                        ">");
    QTest::newRow("unclosed style") << ("<style>" + QByteArray("<div>").repeated(200000));
}

// Every problem returned must have a line and a column of at least 1 and a message no longer than
// kMaxMessageLength.
void TestPageCheck::hostileInput()
{
    QFETCH(QByteArray, page);
    const PageCheckResult result = CheckPage(page);
    for (const PageProblem &p : result.problems) {
        QVERIFY(p.line >= 1);
        QVERIFY(p.column >= 1);
        QVERIFY(p.message.size() <= kMaxMessageLength);
    }
}

QTEST_GUILESS_MAIN(TestPageCheck)
#include "test_page_check.moc"
