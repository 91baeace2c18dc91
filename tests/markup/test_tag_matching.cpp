#include <QtTest>

#include "markup/tag_matching.h"

// The partner of the tag under the caret. In each row, '|' marks the caret
// and the answer is given as the two tags' texts with their offsets.
class TestTagMatching : public QObject
{
    Q_OBJECT
private slots:
    void findPair_data();
    void findPair();
    void partnerBeyondTheStretchIsNotFound();
};

void TestTagMatching::findPair_data()
{
    QTest::addColumn<QByteArray>("marked");
    QTest::addColumn<int>("openAt"); // -1: no pair
    QTest::addColumn<int>("closeAt");

    QTest::newRow("opening, caret in name") << QByteArray("<d|iv>x</div>") << 0 << 6;
    QTest::newRow("opening, caret before name") << QByteArray("<|div>x</div>") << 0 << 6;
    QTest::newRow("opening, caret after name") << QByteArray("<div| id=a>x</div>") << 0 << 11;
    QTest::newRow("closing, caret in name") << QByteArray("<div>x</di|v>") << 0 << 6;
    QTest::newRow("closing, caret after slash") << QByteArray("<div>x</|div>") << 0 << 6;
    QTest::newRow("caret in attributes: none") << QByteArray("<div id|=a>x</div>") << -1 << -1;
    QTest::newRow("caret in text: none") << QByteArray("<div>x|</div>") << -1 << -1;
    QTest::newRow("nested same name, outer") << QByteArray("<d|iv><div></div></div>") << 0 << 16;
    QTest::newRow("nested same name, inner") << QByteArray("<div><d|iv></div></div>") << 5 << 10;
    QTest::newRow("nested same name, from inner end")
        << QByteArray("<div><div></d|iv></div>") << 5 << 10;
    QTest::newRow("nested same name, from outer end")
        << QByteArray("<div><div></div></d|iv>") << 0 << 16;
    QTest::newRow("names ignore case") << QByteArray("<T|D>x</td>") << 0 << 5;
    QTest::newRow("other elements between") << QByteArray("<u|l><li>a<li>b</ul>") << 0 << 14;
    QTest::newRow("void element: none") << QByteArray("<b|r><p></p>") << -1 << -1;
    QTest::newRow("self-closing: none") << QByteArray("<di|v/></div>") << -1 << -1;
    QTest::newRow("self-closing same name skipped") << QByteArray("<g|><g/></g>") << 0 << 7;
    QTest::newRow("partner in a comment skipped")
        << QByteArray("<p|>a<!-- </p> --></p>") << 0 << 17;
    QTest::newRow("tag in a comment: none") << QByteArray("<!-- <d|iv> --></div>") << -1 << -1;
    QTest::newRow("tag in a script: none")
        << QByteArray("<script>s='<b|>'</script></b>") << -1 << -1;
    QTest::newRow("script element pairs") << QByteArray("<scr|ipt>a<b</script>") << 0 << 11;
    QTest::newRow("partner in PHP skipped")
        << QByteArray("<e|m><?php echo '</em>' ?></em>") << 0 << 25;
    QTest::newRow("misnested: b pairs b") << QByteArray("<b|><i></b></i>") << 0 << 6;
    QTest::newRow("misnested: i pairs i") << QByteArray("<b><i|></b></i>") << 3 << 10;
    QTest::newRow("unclosed: none") << QByteArray("<d|iv><p>a</p>") << -1 << -1;
    QTest::newRow("stray end: none") << QByteArray("<p>a</p></p|>") << -1 << -1;
    QTest::newRow("unterminated tag: none") << QByteArray("<d|iv class=\"x</div>") << -1 << -1;
    QTest::newRow("no tag at all") << QByteArray("a |< b") << -1 << -1;
}

void TestTagMatching::findPair()
{
    QFETCH(QByteArray, marked);
    QFETCH(int, openAt);
    QFETCH(int, closeAt);
    const qsizetype caret = marked.indexOf('|');
    const QByteArray data = QByteArray(marked).remove(caret, 1);
    const TagMatching::Pair pair = TagMatching::FindPair(data, caret);
    QCOMPARE(pair.found, openAt >= 0);
    if (!pair.found) return;
    QCOMPARE(pair.open.start, openAt);
    QCOMPARE(pair.close.start, closeAt);
    QVERIFY(!pair.open.closing);
    QVERIFY(pair.close.closing);
    QCOMPARE(data.at(pair.close.end - 1), '>');
    QVERIFY(SameTagName(data.mid(pair.open.nameStart, pair.open.nameLength),
                        data.mid(pair.close.nameStart, pair.close.nameLength)));
}

// The caller hands a bounded stretch; within it a great many tags of the same
// name are counted, and a partner past its end is simply not there.
void TestTagMatching::partnerBeyondTheStretchIsNotFound()
{
    QByteArray data = "<div>";
    for (int i = 0; i < 20000; ++i)
        data += "<div>a</div>";
    data += "</div>";
    QCOMPARE(TagMatching::FindPair(data, 2).close.start, data.size() - 6);
    QVERIFY(!TagMatching::FindPair(data.left(data.size() - 6), 2).found);
    QCOMPARE(TagMatching::FindPair(data, data.size() - 3).open.start, 0);
}

QTEST_APPLESS_MAIN(TestTagMatching)
#include "test_tag_matching.moc"
