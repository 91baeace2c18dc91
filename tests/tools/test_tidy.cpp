/*
 * Feeds HTML bytes through TidyHtml, once or several times, and compares the re-indented result
 * with the expected bytes. It then checks that TidyDocument replaces a text model's whole content
 * in one change and keeps its encoding. It also checks that both functions refuse any output
 * larger than the size limit they are given.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "tools/tidy/html_tidier.h"

// The re-indenter on its own: each line break gets CR LF and depth + 1
// blanks, "<" counts +1 (not "<br>"/"<hr>"), "</" a further -3.
class TestTidy : public QObject
{
    Q_OBJECT
private slots:
    void reindent_data();
    void reindent();
    void documentReplacedWhole();
    void oversizedOutputRefused();
};

void TestTidy::reindent_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("runs");
    QTest::addColumn<QByteArray>("expected");

    // Without a CR LF or LF nothing is re-indented, however deep the tags go.
    QTest::newRow("no line break") << QByteArray("<html><body><p>x</p></body></html>") << 1
                                   << QByteArray("<html><body><p>x</p></body></html>");
    QTest::newRow("empty") << QByteArray() << 1 << QByteArray();
    // 0, 2, 3, 2, 0 blanks; the depth ends at -3, so the last break has none.
    QTest::newRow("html body p")
        << QByteArray("<html>\r\n<body>\r\n<p>word</p>\r\n</body>\r\n</html>\r\n") << 1
        << QByteArray("<html>\r\n  <body>\r\n   <p>word</p>\r\n  </body>\r\n</html>\r\n");
    QTest::newRow("br and hr lines keep the depth")
        << QByteArray("<div>\r\ntext<br>\r\nmore<hr>\r\nend") << 1
        << QByteArray("<div>\r\n  text<br>\r\n  more<hr>\r\n  end");
    // Only lowercase "<br>" and "<hr>" are left out. "<BR>" takes the depth to 1 (2 blanks),
    // "<br/>" takes it to 2 (3 blanks) and "<b>" takes it to 3 (4 blanks).
    QTest::newRow("BR, <br/> and <b> count") << QByteArray("<BR>\r\n<br/>\r\n<b>\r\nx") << 1
                                             << QByteArray("<BR>\r\n  <br/>\r\n   <b>\r\n    x");
    // The second run adds to the blanks the first run left. "<li>a" gets 2 more (4 in all), and
    // "</ul>" gets 3 more on top of its 3 (6 in all).
    QTest::newRow("second run indents again") << QByteArray("<ul>\r\n<li>a\r\n</ul>") << 2
                                              << QByteArray("<ul>\r\n    <li>a\r\n      </ul>");
    // Not reset at a break: -2 after "</p>", back to 0 two tags later, and
    // depth 0 still gives one blank.
    QTest::newRow("negative depth") << QByteArray("</p>\r\nx\r\n<a>\r\n<b>\r\ny") << 1
                                    << QByteArray("</p>\r\nx\r\n<a>\r\n<b>\r\n y");
    QTest::newRow("CR alone is no line break")
        << QByteArray("<p>\ra\r\nb\r") << 1 << QByteArray("<p>\ra\r\n  b\r");
    // Each LF becomes CR LF and still takes the blanks, even at the very end, so the output ends
    // in two blanks.
    QTest::newRow("LF alone becomes CR LF")
        << QByteArray("<p>\nb\n") << 1 << QByteArray("<p>\r\n  b\r\n  ");
    QTest::newRow("CR CR LF keeps the first CR")
        << QByteArray("a\r\r\nb") << 1 << QByteArray("a\r\r\n b");
    // The two "<" inside the comment take the depth to 2, so x gets 3 blanks.
    QTest::newRow("every < in a comment counts")
        << QByteArray("<!-- a < b -->\r\nx") << 1 << QByteArray("<!-- a < b -->\r\n   x");
    QTest::newRow("blanks already there stay, empty lines get blanks too")
        << QByteArray("<p>\r\n\r\n  x") << 1 << QByteArray("<p>\r\n  \r\n    x");
    QTest::newRow("UTF-8 passes through") << QByteArray("<p>\xc3\xa9\r\n\xe2\x82\xac") << 1
                                          << QByteArray("<p>\xc3\xa9\r\n  \xe2\x82\xac");
    QTest::newRow("< at the very end") << QByteArray("a\r\nb<") << 1 << QByteArray("a\r\n b<");
}

void TestTidy::reindent()
{
    QFETCH(QByteArray, input);
    QFETCH(int, runs);
    QFETCH(QByteArray, expected);
    QByteArray text = input;
    // Each run tidies the previous run's output, so leading blanks pile up from run to run.
    for (int i = 0; i < runs; ++i) {
        const std::optional<QByteArray> tidied = TidyHtml(text);
        QVERIFY(tidied);
        text = *tidied;
    }
    QCOMPARE(text, expected);
}

void TestTidy::documentReplacedWhole()
{
    StringTextModel text(QStringLiteral("<p>\u00e9\r\nx"));
    // The selection set here is dropped: after tidying, it starts at 0 with length 0.
    text.setSelection(4, 2);
    int changes = 0;
    text.addChangeListener([&changes]() { ++changes; });
    QVERIFY(TidyDocument(text));
    QCOMPARE(text.text(), QStringLiteral("<p>\u00e9\r\n  x"));
    QCOMPARE(changes, 1);
    QCOMPARE(text.selStart(), 0);
    QCOMPARE(text.selLength(), 0);

    // A Latin-1 document stays Latin-1.
    text.setBytes("<p>\xe9\r\nx", false);
    QVERIFY(TidyDocument(text));
    QVERIFY(!text.isUtf8());
    QCOMPARE(text.bytes(), QByteArray("<p>\xe9\r\n  x"));
}

void TestTidy::oversizedOutputRefused()
{
    // Each unclosed tag adds a blank to every later line: 2 + 3 + ... + 1001.
    QByteArray lines;
    for (int i = 0; i < 1000; ++i)
        lines += "<li>\r\n";
    // The size is 6000 input bytes plus 501500 blanks. The limit is inclusive, so a limit one byte
    // smaller gets no output at all.
    const qint64 size = lines.size() + 1000 * 1001 / 2 + 1000;
    QCOMPARE(TidyHtml(lines, size)->size(), size);
    QVERIFY(!TidyHtml(lines, size - 1));

    StringTextModel text(QString::fromLatin1(lines));
    // A refused tidy leaves the document's bytes as they were.
    QVERIFY(!TidyDocument(text, size - 1));
    QCOMPARE(text.bytes(), lines);
}

QTEST_MAIN(TestTidy)
#include "test_tidy.moc"
