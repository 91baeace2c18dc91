/*
 * Checks two CSS helpers with Qt data-driven tests. Each spans row passes a style sheet to
 * CssSpans through describe, which writes every span as its part name and the bytes it covers, so
 * one expected string describes a whole split. Each styleContents row runs StyleContents over HTML
 * and joins the byte ranges it finds. An empty expected string means that no span or range is
 * found.
 */
#include <QtTest>

#include "markup/css_colouring.h"

// The parts of a style sheet, and where style elements' contents are. Rows
// give the spans as "part:text" joined by '|'.
class TestCssColouring : public QObject
{
    Q_OBJECT
private slots:
    void spans_data();
    void spans();
    void styleContents_data();
    void styleContents();
};

namespace
{

QByteArray describe(QByteArrayView css)
{
    // The table is indexed by the numeric value of span.part, so its order must follow the order
    // of the part values.
    static const char *names[] = {"sel", "at", "prop", "val", "com"};
    QByteArrayList parts;
    for (const CssSpan &span : CssSpans(css))
        parts << QByteArray(names[int(span.part)]) + ':' +
                     css.sliced(span.start, span.length).toByteArray();
    // With no spans, join gives an empty array, which is what the "empty" row expects.
    return parts.join('|');
}

} // namespace

void TestCssColouring::spans_data()
{
    QTest::addColumn<QByteArray>("css");
    QTest::addColumn<QByteArray>("parts");

    // Braces, colons, semicolons and surrounding blanks belong to no span: "p.a { color: red; }"
    // gives three spans.
    QTest::newRow("rule") << QByteArray("p.a { color: red; }")
                          << QByteArray("sel:p.a|prop:color|val:red");
    QTest::newRow("no last semicolon")
        << QByteArray("h1,h2{margin:0 auto}") << QByteArray("sel:h1,h2|prop:margin|val:0 auto");
    QTest::newRow("line breaks") << QByteArray("body {\r\n  font: 12px serif;\r\n}\r\n")
                                 << QByteArray("sel:body|prop:font|val:12px serif");
    // Comments come out as spans of their own, in their place among the other spans, wherever they
    // appear.
    QTest::newRow("comments anywhere")
        << QByteArray("/* top */ a /* x */ { b: c /* y */; }")
        << QByteArray("com:/* top */|sel:a|com:/* x */|prop:b|val:c|com:/* y */");
    QTest::newRow("strings keep their braces")
        << QByteArray("a:after { content: \"};{\"; }")
        << QByteArray("sel:a:after|prop:content|val:\"};{\"");
    QTest::newRow("at-rule statement") << QByteArray("@import url(a.css); p{x:y}")
                                       << QByteArray("at:@import url(a.css)|sel:p|prop:x|val:y");
    // After the @media block closes, "em" is read as a selector again, so the scanner must track
    // how deeply blocks are nested.
    QTest::newRow("media holds rules")
        << QByteArray("@media print { p { color: black } } em { a: b }")
        << QByteArray("at:@media print|sel:p|prop:color|val:black|sel:em|prop:a|val:b");
    QTest::newRow("font-face holds declarations")
        << QByteArray("@font-face { font-family: x }")
        << QByteArray("at:@font-face|prop:font-family|val:x");
    // A comment with no closing marker runs to the end of the input.
    QTest::newRow("unclosed comment")
        << QByteArray("p { /* open") << QByteArray("sel:p|com:/* open");
    // A '}' with nothing open gives no span and does not disturb what follows.
    QTest::newRow("stray brace") << QByteArray("} p { a: b }") << QByteArray("sel:p|prop:a|val:b");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestCssColouring::spans()
{
    QFETCH(QByteArray, css);
    QFETCH(QByteArray, parts);
    QCOMPARE(describe(css), parts);
}

void TestCssColouring::styleContents_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QByteArray>("contents"); // joined by '|'

    QTest::newRow("one") << QByteArray("<p>x</p><style type=\"text/css\">p{}</style><b>")
                         << QByteArray("p{}");
    QTest::newRow("two, any case")
        << QByteArray("<STYLE>a</STYLE>x<style>b</style>") << QByteArray("a|b");
    QTest::newRow("still open") << QByteArray("<style>p { color") << QByteArray("p { color");
    QTest::newRow("in a comment") << QByteArray("<!-- <style>a</style> -->") << QByteArray();
    QTest::newRow("in a script") << QByteArray("<script>'<style>a</style>'</script>")
                                 << QByteArray();
    QTest::newRow("tags inside are text")
        << QByteArray("<style>a<b>c</style>") << QByteArray("a<b>c");
}

void TestCssColouring::styleContents()
{
    QFETCH(QByteArray, html);
    QFETCH(QByteArray, contents);
    QByteArrayList found;
    for (const ByteRange &r : StyleContents(html))
        found << html.mid(r.start, r.end - r.start);
    QCOMPARE(found.join('|'), contents);
}

QTEST_APPLESS_MAIN(TestCssColouring)
#include "test_css_colouring.moc"
