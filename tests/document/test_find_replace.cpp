#include <QtTest>

#include "document/find_replace.h"

// Rows give their options as letters: c = match case, w = whole word,
// r = regular expression, l = a Latin-1 document, b = backward.
namespace
{

FindOptions optionsOf(const QString &flags)
{
    FindOptions options;
    options.matchCase = flags.contains(QLatin1Char('c'));
    options.wholeWord = flags.contains(QLatin1Char('w'));
    options.regex = flags.contains(QLatin1Char('r'));
    return options;
}

bool utf8Of(const QString &flags)
{
    return !flags.contains(QLatin1Char('l'));
}

// `filler` x bytes with `needle` at `at`.
QByteArray longText(qsizetype size, const QByteArray &needle, qsizetype at)
{
    QByteArray text(size, 'x');
    text.replace(at, needle.size(), needle);
    return text;
}

} // namespace

class TestFindReplace : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
    void replaceAll_data();
    void replaceAll();
    void caretKeepsItsPlace_data();
    void caretKeepsItsPlace();
    void replacementForCurrentMatch();
    void invalidRegex();
    void replacementMustFitLatin1();
    void plainSearchAgreesWithNaiveSearch();
};

void TestFindReplace::find_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<qsizetype>("start"); // -1: not found
    QTest::addColumn<qsizetype>("end");
    QTest::addColumn<bool>("wrapped");

    const auto row = [](const char *name, const QByteArray &text, const QString &pattern,
                        const char *flags, qsizetype from, qsizetype start, qsizetype end,
                        bool wrapped = false) {
        QTest::newRow(name) << text << pattern << QString::fromLatin1(flags) << from << start << end
                            << wrapped;
    };
    // Plain text
    row("forward from inside a match", "one two one", "one", "", 1, 8, 11);
    row("match at from", "ab", "ab", "", 0, 0, 2);
    row("case ignored", "a Foo", "fOO", "", 0, 2, 5);
    row("match case skips other case", "Foo foo", "foo", "c", 0, 4, 7);
    row("match case, none", "FOO", "foo", "c", 0, -1, -1);
    row("UTF-8 upper finds lower", "café CAFÉ", "CAFÉ", "", 0, 0, 5);
    row("UTF-8 lower finds upper", "xÉy", "é", "", 0, 1, 3);
    row("UTF-8 match case", "É é", "é", "c", 0, 3, 5);
    row("Greek final sigma", "ΟΔΟΣ", "οδος", "", 0, 0, 8);
    row("long s stands for s", "xSQ", "ſq", "", 0, 1, 3);
    row("rare letter mid-pattern", "EQE eqe", "eqe", "", 1, 4, 7);
    row("rare letter mid-pattern backward", "EQE eqe", "eqe", "b", 4, 0, 3);
    row("Latin-1 lower finds upper", "x\xC9y", "é", "l", 0, 1, 2);
    row("Latin-1 match case", "x\xC9y\xE9", "é", "lc", 0, 3, 4);
    row("Latin-1 cannot hold the pattern", "x\x80y", "€", "l", 0, -1, -1);
    row("whole word", "cat concat cat_s cat", "cat", "w", 1, 17, 20);
    row("whole word, non-ASCII is a letter", "écat cat", "cat", "w", 0, 6, 9);
    row("whole word, punctuation around", "(cat)", "cat", "w", 0, 1, 4);
    row("backward", "ab ab ab", "ab", "b", 6, 3, 5);
    row("backward starts before from", "aaaa", "aa", "b", 2, 1, 3);
    row("backward wraps to the end", "ab xx ab", "ab", "b", 0, 6, 8, true);
    row("backward whole word", "cat concat", "cat", "bw", 10, 0, 3);
    row("forward wraps to the start", "ab xx", "ab", "", 1, 0, 2, true);
    row("not found", "abc", "x", "", 1, -1, -1);
    row("empty pattern", "abc", "", "", 0, -1, -1);
    row("backward across chunks", longText(200000, "ab", 0), "ab", "bc", 200000, 0, 2);
    row("backward on a chunk border", longText(200000, "ab", 200000 - 65537), "ab", "bc", 200000,
        200000 - 65537, 200000 - 65535);
    row("backward across chunks ignoring case", longText(200000, "aB", 0), "Ab", "b", 200000, 0, 2);
    const QByteArray mixed = "aB" + QByteArray("xb").repeated(50000) + "Ab";
    row("one case form frequent, one rare", mixed, "ab", "", 1, 100002, 100004);
    row("one case form frequent, one rare, backward", mixed, "ab", "b", 100002, 0, 2);
    row("forward wrap over a long text", longText(200000, "ab", 10), "ab", "c", 100, 10, 12, true);
    // Regular expressions
    row("regex", "a1 b22", "[a-z]\\d+", "r", 1, 3, 6);
    row("regex ignoring case, non-ASCII", "É", "é+", "r", 0, 0, 2);
    row("regex match case", "aA", "A", "rc", 0, 1, 2);
    row("regex dot stops before CR LF", "ab\r\ncd", "b.*", "r", 0, 1, 2);
    row("regex $ before CR LF", "ab\r\ncd", "b$", "r", 0, 1, 2);
    row("regex ^ after CR LF", "ab\r\ncd", "^c", "r", 0, 4, 5);
    row("regex empty match not at from", "ab", "x*", "r", 1, 2, 2);
    row("regex empty match wraps", "ab", "^", "r", 0, 0, 0, true);
    row("regex backward", "x1 x2 x3", "x\\d", "rb", 6, 3, 5);
    row("regex backward wraps", "x1 x2 x3", "x\\d", "rb", 0, 6, 8, true);
    row("regex offsets are bytes", "é€x", "x", "r", 0, 5, 6);
    row("regex from a byte offset", "é€xé€x", "x", "r", 6, 11, 12);
    row("regex beyond the BMP", "😀x", ".", "r", 0, 0, 4);
    row("regex whole word", "cat concat", "c.t", "rw", 1, 0, 3, true);
    row("regex Latin-1", "x\xE9y", "É", "rl", 0, 1, 2);
}

void TestFindReplace::find()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(qsizetype, from);
    QFETCH(qsizetype, start);
    QFETCH(qsizetype, end);
    QFETCH(bool, wrapped);
    const TextFinder finder(pattern, optionsOf(flags), utf8Of(flags));
    QVERIFY(finder.isValid());
    const FindResult result = finder.find(text, from, flags.contains(QLatin1Char('b')));
    QCOMPARE(result.match.start, start);
    if (start < 0) return;
    QCOMPARE(result.match.end, end);
    QCOMPARE(result.wrapped, wrapped);
}

void TestFindReplace::replaceAll_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<qsizetype>("spanStart"); // the first match's start
    QTest::addColumn<qsizetype>("spanEnd");   // the last match's end

    const auto row = [](const char *name, const QByteArray &text, const QString &pattern,
                        const char *flags, const QString &replacement, const QByteArray &result,
                        qsizetype count, qsizetype spanStart = 0, qsizetype spanEnd = 0) {
        QTest::newRow(name) << text << pattern << QString::fromLatin1(flags) << replacement
                            << result << count << spanStart << spanEnd;
    };
    row("plain", "a cat, a Cat.", "cat", "", "dog", "a dog, a dog.", 2, 2, 12);
    row("match case", "a cat, a Cat.", "cat", "c", "dog", "a dog, a Cat.", 1, 2, 5);
    row("whole word", "cat concat cat", "cat", "w", "dog", "dog concat dog", 2, 0, 14);
    row("no overlap", "aaaaa", "aa", "", "b", "bba", 2, 0, 4);
    row("plain replacement is literal", "a", "a", "", "\\1$1", "\\1$1", 1, 0, 1);
    row("UTF-8 case folding", "Été, été!", "été", "", "x", "x, x!", 2, 0, 12);
    row("Latin-1 case folding", "\xC9t\xE9 \xE9t\xE9", "été", "l", "x", "x x", 2, 0, 7);
    row("Latin-1 replacement", "abc", "b", "l", "é",
        "a\xE9"
        "c",
        1, 1, 2);
    row("regex groups", "John Smith, Ann Lee", "(\\w+) (\\w+)", "r", "\\2 \\1",
        "Smith John, Lee Ann", 2, 0, 19);
    row("regex $ groups", "John Smith", "(\\w+) (\\w+)", "r", "$2 $1", "Smith John", 1, 0, 10);
    row("regex whole match and backslash", "a1 b2", "\\d", "r", "[\\0\\\\]", "a[1\\] b[2\\]", 2, 1,
        5);
    row("regex escaped dollar, unknown group", "a1", "(\\d)", "r", "\\$1 $5 \\7", "a$1 $5 \\7", 1,
        1, 2);
    row("regex group of non-ASCII text", "née", "(é)", "r", "<$1>", "n<é>e", 1, 1, 3);
    row("regex empty matches", "abc", "x*", "r", "-", "-a-b-c-", 4, 0, 3);
    row("regex line starts", "a\r\nb", "^", "r", "> ", "> a\r\n> b", 2, 0, 3);
    row("regex line ends keep CR LF", "a\r\nb", "$", "r", ";", "a;\r\nb;", 2, 1, 4);
    row("regex UTF-8 offsets", "é1€2", "\\d", "r", "#", "é#€#", 2, 2, 7);
    row("regex Latin-1",
        "\xE9"
        "1\xC9"
        "2",
        "É\\d", "rl", "-", "--", 2, 0, 4);
    row("not found", "abc", "x", "", "y", "abc", 0);
    row("empty pattern", "abc", "", "r", "y", "abc", 0);
}

void TestFindReplace::replaceAll()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(QString, replacement);
    QFETCH(QByteArray, result);
    QFETCH(qsizetype, count);
    QFETCH(qsizetype, spanStart);
    QFETCH(qsizetype, spanEnd);
    const TextFinder finder(pattern, optionsOf(flags), utf8Of(flags));
    const ReplaceAllResult replaced = finder.replaceAll(text, replacement);
    QCOMPARE(replaced.count, count);
    if (count == 0) return;
    QCOMPARE(replaced.span.start, spanStart);
    QCOMPARE(replaced.span.end, spanEnd);
    QCOMPARE(text.left(spanStart) + replaced.bytes + text.mid(spanEnd), result);
}

void TestFindReplace::caretKeepsItsPlace_data()
{
    QTest::addColumn<qsizetype>("before");
    QTest::addColumn<qsizetype>("after");
    // "ab cat cd cat ef" becomes "ab dog! cd dog! ef".
    QTest::newRow("before the matches") << qsizetype(1) << qsizetype(1);
    QTest::newRow("at a match's start") << qsizetype(3) << qsizetype(3);
    QTest::newRow("inside a match") << qsizetype(4) << qsizetype(3);
    QTest::newRow("between matches") << qsizetype(6) << qsizetype(7);
    QTest::newRow("inside a later match") << qsizetype(12) << qsizetype(11);
    QTest::newRow("after the matches") << qsizetype(14) << qsizetype(16);
}

void TestFindReplace::caretKeepsItsPlace()
{
    QFETCH(qsizetype, before);
    QFETCH(qsizetype, after);
    for (const bool regex : {false, true}) {
        const TextFinder finder(QStringLiteral("cat"), optionsOf(QLatin1String(regex ? "r" : "")),
                                true);
        QCOMPARE(finder.replaceAll("ab cat cd cat ef", QStringLiteral("dog!"), before).caret,
                 after);
    }
}

void TestFindReplace::replacementForCurrentMatch()
{
    const QByteArray text = "cat concat Cat";
    const TextFinder plain(QStringLiteral("cat"), optionsOf(QStringLiteral("w")), true);
    QCOMPARE(plain.replacementFor(text, {11, 14}, QStringLiteral("dög")), QByteArray("dög"));
    QVERIFY(!plain.replacementFor(text, {7, 10}, QStringLiteral("x"))); // not a whole word
    QVERIFY(!plain.replacementFor(text, {0, 2}, QStringLiteral("x")));  // part of a match
    QVERIFY(!plain.replacementFor(text, {-1, -1}, QStringLiteral("x")));

    const TextFinder regex(QStringLiteral("c(a+)t"), optionsOf(QStringLiteral("r")), true);
    QCOMPARE(regex.replacementFor("xcaat", {1, 5}, QStringLiteral("<\\1>")), QByteArray("<aa>"));
    QVERIFY(!regex.replacementFor("xcaat", {1, 4}, QStringLiteral("y")));
    QVERIFY(!regex.replacementFor("xcaat", {0, 5}, QStringLiteral("y")));
    // An empty match at the caret is a match of its own.
    const TextFinder lineStart(QStringLiteral("^"), optionsOf(QStringLiteral("r")), true);
    QCOMPARE(lineStart.replacementFor("a\r\nb", {3, 3}, QStringLiteral("> ")), QByteArray("> "));
    QVERIFY(!lineStart.replacementFor("a\r\nb", {1, 1}, QStringLiteral("> ")));
}

void TestFindReplace::invalidRegex()
{
    const TextFinder finder(QStringLiteral("a(b"), optionsOf(QStringLiteral("r")), true);
    QVERIFY(!finder.isValid());
    QVERIFY(finder.errorString().contains(QStringLiteral("parenthesis")));
    QVERIFY(!finder.find("a(b", 0, false).match.found());
    QCOMPARE(finder.replaceAll("a(b", QStringLiteral("x")).count, 0);
    // The same characters are plain text without the option.
    QVERIFY(TextFinder(QStringLiteral("a(b"), {}, true).find("xa(b", 0, false).match.found());
}

void TestFindReplace::replacementMustFitLatin1()
{
    const TextFinder latin1(QStringLiteral("a"), {}, false);
    QVERIFY(latin1.canReplaceWith(QStringLiteral("é")));
    QVERIFY(!latin1.canReplaceWith(QStringLiteral("€")));
    QVERIFY(TextFinder(QStringLiteral("a"), {}, true).canReplaceWith(QStringLiteral("€")));
}

// Random texts over a few letters, one case form much rarer than the other,
// against a position-by-position comparison; every third round takes only
// matches at even offsets, as whole words take only some.
void TestFindReplace::plainSearchAgreesWithNaiveSearch()
{
    QRandomGenerator random(7);
    const QByteArray letters = "aaaaabbbbbxxxxA";
    for (int round = 0; round < 200; ++round) {
        QByteArray text(random.bounded(1, 150000), 'x');
        for (char &c : text)
            c = letters.at(random.bounded(int(letters.size())));
        QByteArray pattern(random.bounded(1, 4), 'x');
        for (char &c : pattern)
            c = "abAB"[random.bounded(4)];
        const bool matchCase = random.bounded(2) == 1;
        const auto matchesAt = [&](qsizetype at) {
            if (at + pattern.size() > text.size()) return false;
            for (qsizetype i = 0; i < pattern.size(); ++i) {
                const char a = text.at(at + i), b = pattern.at(i);
                if (matchCase ? a != b : QChar::toLower(a) != QChar::toLower(b)) return false;
            }
            return true;
        };
        const BytePattern search(QString::fromLatin1(pattern), matchCase, round % 2 == 0);
        BytePattern::Filter even;
        if (round % 3 == 0) even = [](const ByteSpan &span) { return span.start % 2 == 0; };
        const qsizetype from = random.bounded(int(text.size()));
        const qsizetype to = random.bounded(int(from), int(text.size()) + 1);
        qsizetype first = -1, last = -1;
        for (qsizetype at = from; at < to; ++at) {
            if (!matchesAt(at) || (even && at % 2 != 0)) continue;
            if (first < 0) first = at;
            last = at;
        }
        const QByteArray context = pattern + (matchCase ? " matching case" : "");
        QVERIFY2(search.first(text, from, to, even).start == first, context);
        QVERIFY2(search.last(text, from, to, even).start == last, context);
    }
}

QTEST_GUILESS_MAIN(TestFindReplace)
#include "test_find_replace.moc"
