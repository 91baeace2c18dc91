/*
 * Checks TagCompletion's two entry points on byte strings that end at the caret. AfterGreater
 * gives the end tag to insert after a '>' is typed, or nothing. AfterSlash gives the rest of the
 * end tag for the innermost open element after "</". Rows cover quoting, void and self-closing
 * elements, comments, script and style contents, and server code blocks. The last test limits how
 * far back the scan reaches.
 */
#include <QtTest>

#include "markup/tag_completion.h"

// What typing '>' or "</" completes, from the bytes before the caret.
class TestTagCompletion : public QObject
{
    Q_OBJECT
private slots:
    void afterGreater_data();
    void afterGreater();
    void afterSlash_data();
    void afterSlash();
    void farContextIsNotSearched();
};

void TestTagCompletion::afterGreater_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("inserted");

    // The inserted end tag repeats the name exactly as typed, case included.
    QTest::newRow("plain element") << QByteArray("<div>") << QByteArray("</div>");
    QTest::newRow("case kept") << QByteArray("<P>") << QByteArray("</P>");
    QTest::newRow("attributes") << QByteArray("x <a href=\"a.html\" class='b'>")
                                << QByteArray("</a>");
    // The tag is still inside an open quoted value, so this '>' is value text and closes nothing.
    QTest::newRow("'>' inside a quoted value") << QByteArray("<a title=\"x>") << QByteArray();
    QTest::newRow("'>' inside a single-quoted value")
        << QByteArray("<a title='1 > 0>") << QByteArray();
    QTest::newRow("value holding '>' then closed")
        << QByteArray("<a title=\"1 > 0\">") << QByteArray("</a>");
    QTest::newRow("unquoted value") << QByteArray("<td width=50>") << QByteArray("</td>");
    QTest::newRow("line break in the tag")
        << QByteArray("<table\r\n  border=1>") << QByteArray("</table>");
    QTest::newRow("void br") << QByteArray("<br>") << QByteArray();
    // Void names match in any case and take no end tag.
    QTest::newRow("void IMG any case") << QByteArray("<IMG src=a.gif>") << QByteArray();
    QTest::newRow("void input") << QByteArray("<input type=text>") << QByteArray();
    QTest::newRow("old void basefont") << QByteArray("<basefont size=3>") << QByteArray();
    QTest::newRow("old void keygen") << QByteArray("<keygen>") << QByteArray();
    QTest::newRow("self-closing") << QByteArray("<x/>") << QByteArray();
    QTest::newRow("self-closing with space") << QByteArray("<span class=a />") << QByteArray();
    QTest::newRow("end tag") << QByteArray("<b>x</b>") << QByteArray();
    QTest::newRow("inside a comment") << QByteArray("<!-- <div>") << QByteArray();
    QTest::newRow("after a comment") << QByteArray("<!-- x --><div>") << QByteArray("</div>");
    QTest::newRow("comment close") << QByteArray("<!-- x -->") << QByteArray();
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html>") << QByteArray();
    // Tag-like text inside script or style contents is not markup, but the script start tag itself
    // is completed.
    QTest::newRow("inside a script") << QByteArray("<script>if (a <b>") << QByteArray();
    QTest::newRow("the script tag itself")
        << QByteArray("<p><script type=\"a\">") << QByteArray("</script>");
    QTest::newRow("after a script")
        << QByteArray("<script>a<b</script><em>") << QByteArray("</em>");
    QTest::newRow("inside a style") << QByteArray("<style>a<b>") << QByteArray();
    // Inside an open PHP or ASP block, nothing is completed until its closing marker.
    QTest::newRow("inside PHP") << QByteArray("<?php echo \"<b>") << QByteArray();
    QTest::newRow("PHP closing") << QByteArray("<?php echo 1 ?>") << QByteArray();
    QTest::newRow("after PHP") << QByteArray("<?php echo 1; ?><li>") << QByteArray("</li>");
    QTest::newRow("inside ASP") << QByteArray("<% x = \"<b>") << QByteArray();
    // A '<' followed by a space does not start a tag.
    QTest::newRow("less-than in text") << QByteArray("a < b >") << QByteArray();
    QTest::newRow("no tag") << QByteArray(">") << QByteArray();
    QTest::newRow("not ending in '>'") << QByteArray("<div") << QByteArray();
}

void TestTagCompletion::afterGreater()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, inserted);
    QCOMPARE(TagCompletion::AfterGreater(before), inserted);
}

void TestTagCompletion::afterSlash_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("inserted");

    // The answer leaves out "</": it is the name followed by '>'.
    QTest::newRow("innermost") << QByteArray("<div><p>text</") << QByteArray("p>");
    QTest::newRow("after a closed child") << QByteArray("<div><p>a</p></") << QByteArray("div>");
    QTest::newRow("voids skipped") << QByteArray("<ul><li>a<br><img src=x></") << QByteArray("li>");
    QTest::newRow("self-closing skipped")
        << QByteArray("<Section><x/></") << QByteArray("Section>");
    QTest::newRow("end tags ignore case") << QByteArray("<b><i>a</I></") << QByteArray("b>");
    // "</b>" closes b together with the i it holds, so div is the one still open.
    QTest::newRow("misnested: end closes what it holds")
        << QByteArray("<div><b><i>a</b></") << QByteArray("div>");
    // An end tag that matches no open element is passed over.
    QTest::newRow("stray end tag passed over") << QByteArray("<em>a</span></") << QByteArray("em>");
    QTest::newRow("comment's tags don't count")
        << QByteArray("<em><!-- <b> --></") << QByteArray("em>");
    QTest::newRow("script's tags don't count")
        << QByteArray("<td><script>x='<b>'</script></") << QByteArray("td>");
    QTest::newRow("PHP's tags don't count")
        << QByteArray("<h1><?php echo '<b>' ?></") << QByteArray("h1>");
    QTest::newRow("nothing open") << QByteArray("<p>a</p></") << QByteArray();
    QTest::newRow("typed in a comment") << QByteArray("<p><!-- </") << QByteArray();
    QTest::newRow("typed in a script") << QByteArray("<script>s='</") << QByteArray();
    QTest::newRow("typed in an attribute value") << QByteArray("<p><a title=\"</") << QByteArray();
    QTest::newRow("typed in PHP") << QByteArray("<p><?php '</") << QByteArray();
    QTest::newRow("only a slash") << QByteArray("<p>a/") << QByteArray();
}

void TestTagCompletion::afterSlash()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, inserted);
    QCOMPARE(TagCompletion::AfterSlash(before), inserted);
}

// An element opened further back than the scan goes is not completed, and a
// tag longer than the window is not either: the answer never comes from a
// walk through the whole document.
void TestTagCompletion::farContextIsNotSearched()
{
    // A filler of exactly kElementWindow bytes puts "<div>" out of reach, while 1000 bytes of
    // filler keep it in reach.
    const QByteArray filler(TagCompletion::kElementWindow, 'x');
    QCOMPARE(TagCompletion::AfterSlash("<div>" + filler + "</"), QByteArray());
    QCOMPARE(TagCompletion::AfterSlash("<div>" + filler.left(1000) + "</"), QByteArray("div>"));
    QByteArray manyTags = "<article>";
    // kMaxTags closed pairs use up the tag count, so "<article>" is not reached even though the
    // bytes are few.
    for (int i = 0; i < TagCompletion::kMaxTags; ++i)
        manyTags += "<b></b>";
    QCOMPARE(TagCompletion::AfterSlash(manyTags + "</"), QByteArray());
    // A near end tag that closes nothing near may close what holds the near
    // elements: the wider stretch decides.
    const QByteArray gap(2 * TagCompletion::kTagWindow, 'x');
    // "</div>" closes nothing in the near stretch. In the wider stretch it closes div and the span
    // inside it, leaving ul. In the second case li is open within the near stretch.
    QCOMPARE(TagCompletion::AfterSlash("<ul><div>" + gap + "<span></div></"), QByteArray("ul>"));
    QCOMPARE(TagCompletion::AfterSlash("<ul>" + gap + "<li><b>a</b></"), QByteArray("li>"));
    const QByteArray longValue(TagCompletion::kTagWindow, 'v');
    // A value as long as kTagWindow hides the tag's start, so nothing is completed.
    QCOMPARE(TagCompletion::AfterGreater("<a title=\"" + longValue + "\">"), QByteArray());
}

QTEST_APPLESS_MAIN(TestTagCompletion)
#include "test_tag_completion.moc"
