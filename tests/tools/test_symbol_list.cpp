/*
 * Checks the symbol table that pairs characters with their HTML entity names. It holds the four
 * markup characters first, then Latin-1 from the no-break space at 160 up to 255 with 227 left
 * out, 4 + 95 = 99 entries. EntityOf looks a name up by character, and the last test feeds every
 * name to QTextDocument to see it read back as its own character.
 */
#include <QtTest>

#include "tools/snippets/symbol_list.h"

#include <QTextDocument>

namespace
{

// Searches the table in order; an empty string means the character has no entry, which is how the
// absence of 227 is shown.
QString EntityOf(char16_t code)
{
    for (const SymbolEntry &entry : SymbolEntries())
        if (entry.character == QChar(code)) return entry.entity;
    return QString();
}

} // namespace

class TestSymbolList : public QObject
{
    Q_OBJECT
private slots:
    void orderAndCount();
    void names_data();
    void names();
    void everyNameReadsBackAsItsCharacter_data();
    void everyNameReadsBackAsItsCharacter();
};

void TestSymbolList::orderAndCount()
{
    const auto &entries = SymbolEntries();
    QCOMPARE(entries.size(), size_t(99));
    QString first;
    // Joins the first four characters so they can be compared in one go.
    for (size_t i = 0; i < 4; ++i)
        first += entries[i].character;
    QCOMPARE(first, QStringLiteral("\"&<>"));
    QCOMPARE(entries[4].character.unicode(), char16_t(160));
    QCOMPARE(entries.back().character.unicode(), char16_t(255));
    // The Latin-1 part climbs one code at a time, stepping over 227 only.
    for (size_t i = 5; i < entries.size(); ++i) {
        const int step = entries[i].character.unicode() - entries[i - 1].character.unicode();
        // The loop starts at index 5, comparing each entry with the one before it from the
        // no-break space on, so the four markup characters stay out of the step check.
        QCOMPARE(step, entries[i].character.unicode() == 228 ? 2 : 1);
    }
    QVERIFY(EntityOf(227).isEmpty());
}

void TestSymbolList::names_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("entity");
    QTest::newRow("quote") << int('"') << "&quot;";
    QTest::newRow("ampersand") << int('&') << "&amp;";
    QTest::newRow("less than") << int('<') << "&lt;";
    QTest::newRow("greater than") << int('>') << "&gt;";
    QTest::newRow("no-break space") << 160 << "&nbsp;";
    QTest::newRow("copyright") << 169 << "&copy;";
    QTest::newRow("soft hyphen") << 173 << "&shy;";
    QTest::newRow("AE ligature") << 198 << "&AElig;";
    QTest::newRow("capital eth") << 208 << "&ETH;";
    QTest::newRow("capital thorn") << 222 << "&THORN;";
    QTest::newRow("sharp s") << 223 << "&szlig;";
    QTest::newRow("a grave") << 224 << "&agrave;";
    QTest::newRow("a acute") << 225 << "&aacute;";
    // 228 is the entry just past the missing 227, so this checks the lookup past the gap.
    QTest::newRow("a diaeresis after the gap") << 228 << "&auml;";
    QTest::newRow("y diaeresis") << 255 << "&yuml;";
}

void TestSymbolList::names()
{
    QFETCH(int, code);
    QFETCH(QString, entity);
    QCOMPARE(EntityOf(char16_t(code)), entity);
}

void TestSymbolList::everyNameReadsBackAsItsCharacter_data()
{
    QTest::addColumn<QString>("entity");
    QTest::addColumn<QString>("character");
    for (const SymbolEntry &entry : SymbolEntries())
        QTest::newRow(qPrintable(entry.entity)) << entry.entity << QString(entry.character);
}

// Qt's own HTML reader knows the standard names, case included.
void TestSymbolList::everyNameReadsBackAsItsCharacter()
{
    QFETCH(QString, entity);
    QFETCH(QString, character);
    QTextDocument document;
    document.setHtml(entity);
    // toRawText is used because toPlainText would turn the no-break space into an ordinary blank.
    QCOMPARE(document.toRawText(), character);
}

QTEST_MAIN(TestSymbolList)
#include "test_symbol_list.moc"
