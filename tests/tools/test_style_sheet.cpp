/*
 * Checks the style sheet helpers: the fixed list of 70 property names, stored with two blanks of
 * indent per nesting level, the value suggestions for each name, the non-breaking space that marks
 * an empty value, and the text the helpers write. Declarations come from the name list together
 * with a parallel list of 70 values, so RowOf and Filled map a bare name to its row through
 * StylePropertyName, which strips the stored blanks. The last cases put a style block into a text
 * model's selection and check where the editing box sits, in twips, for a selected row.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "tools/styles/style_sheet.h"

namespace
{
// The non-breaking space, code 160, which EmptyStyleValues puts in every row and StoredStyleValue
// substitutes for an empty value.
const QString Nbsp = QString(QChar(0xA0));

// Compares the bare name with each stored name after StylePropertyName strips its blanks. It
// returns -1 when nothing matches, and Filled uses the result directly as an index, so every name
// passed in must be a listed one.
int RowOf(const QString &name)
{
    const QStringList &names = StylePropertyNames();
    for (int i = 0; i < names.size(); ++i)
        if (StylePropertyName(names.at(i)) == name) return i;
    return -1;
}

// The 70 values with the given rows filled.
QStringList Filled(const QList<QPair<QString, QString>> &rows)
{
    // Starting from the all-empty list means each row not named keeps the non-breaking space that
    // marks no value.
    QStringList values = EmptyStyleValues();
    for (const auto &[name, value] : rows)
        values[RowOf(name)] = value;
    return values;
}
} // namespace

// Each slot ending in _data builds the table of rows that the slot of the same name without the
// suffix reads with QFETCH.
class TestStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void seventyNamesInOrder_data();
    void seventyNamesInOrder();
    void namesAreStoredWithTheirBlanks();
    void everyNestedNameExtendsARowAbove();
    void suggestions_data();
    void suggestions();
    void emptyValueIsTheNonBreakingSpace();
    void declarations_data();
    void declarations();
    void styleBlockIsWrittenEvenWhenEmpty();
    void blockReplacesTheSelection();
    void editingBoxBand_data();
    void editingBoxBand();
};

void TestStyleSheet::seventyNamesInOrder_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("stored");
    // The rows pin the indent where the nesting level changes: row 2 is one level in, row 8 two
    // levels in, and row 11 is back at one level.
    QTest::newRow("first") << 0 << "background";
    QTest::newRow("level 1") << 2 << "  background-color";
    QTest::newRow("border") << 6 << "border";
    QTest::newRow("level 2") << 8 << "    border-bottom-color";
    QTest::newRow("back to level 1") << 11 << "  border-color";
    QTest::newRow("last border row") << 25 << "  border-width";
    QTest::newRow("color") << 28 << "color";
    QTest::newRow("font-size") << 34 << "  font-size";
    // Row 45 keeps a trailing blank in its stored form, and StylePropertyName has to drop it.
    QTest::newRow("trailing blank") << 45 << "  list-style-type ";
    QTest::newRow("padding") << 52 << "padding";
    QTest::newRow("page-break-after") << 57 << "page-break-after";
    QTest::newRow("last") << 69 << "z-index";
}

void TestStyleSheet::seventyNamesInOrder()
{
    QFETCH(int, row);
    QFETCH(QString, stored);
    // The count is checked again on every data row.
    QCOMPARE(StylePropertyNames().size(), 70);
    QCOMPARE(StylePropertyNames().at(row), stored);
}

void TestStyleSheet::namesAreStoredWithTheirBlanks()
{
    QMap<int, int> perLevel;
    QSet<QString> seen;
    for (const QString &stored : StylePropertyNames()) {
        // The bare name must be non-empty, free of blanks, unique, and must start at exactly twice
        // its nesting level, so a level-2 name begins at index 4.
        const QString name = StylePropertyName(stored);
        QVERIFY2(!name.isEmpty() && !name.contains(QLatin1Char(' ')), qPrintable(stored));
        QVERIFY2(!seen.contains(name), qPrintable(name));
        seen << name;
        const int level = StyleNestingLevel(stored);
        QCOMPARE(stored.indexOf(name), 2 * level);
        ++perLevel[level];
        // Only "list-style-type" carries a blank behind it.
        QCOMPARE(stored.endsWith(QLatin1Char(' ')), name == QLatin1String("list-style-type"));
    }
    // 30 + 28 + 12 = 70, which equals the whole list, so no row is nested deeper than level 2.
    QCOMPARE(perLevel.value(0), 30);
    QCOMPARE(perLevel.value(1), 28);
    QCOMPARE(perLevel.value(2), 12);
    // Checks the trimming directly on the one stored form that has a trailing blank.
    QCOMPARE(StylePropertyName(QStringLiteral("  list-style-type ")),
             QStringLiteral("list-style-type"));
}

void TestStyleSheet::everyNestedNameExtendsARowAbove()
{
    // A nested row belongs to the nearest row above it one level up, and its
    // name begins with that row's name and a hyphen.
    const QStringList &names = StylePropertyNames();
    // The first row cannot be nested because there is no row above it.
    QCOMPARE(StyleNestingLevel(names.first()), 0);
    for (int i = 1; i < names.size(); ++i) {
        const int level = StyleNestingLevel(names.at(i));
        // A row may go at most one level deeper than the row before it. That ensures a row one
        // level shallower exists above, so the parent search below finds one.
        QVERIFY(level <= StyleNestingLevel(names.at(i - 1)) + 1);
        if (level == 0) continue;
        // Walks up to the nearest row that is exactly one level shallower.
        int parent = i - 1;
        while (StyleNestingLevel(names.at(parent)) != level - 1)
            --parent;
        QVERIFY2(StylePropertyName(names.at(i))
                     .startsWith(StylePropertyName(names.at(parent)) + QLatin1Char('-')),
                 qPrintable(names.at(i)));
    }
}

void TestStyleSheet::suggestions_data()
{
    // The same seven keywords serve the border style row and its nested side rows.
    const QStringList lineStyles = {"none",  "solid", "double", "groove",
                                    "ridge", "inset", "outset"};
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("font-family") << "font-family"
                                 << QStringList{"arial", "times", "courier", "serif"};
    // Names come both bare and in stored form, so StyleSuggestions must strip the blanks itself.
    QTest::newRow("stored with blanks") << "  font-variant" << QStringList{"normal", "small-caps"};
    QTest::newRow("font-weight, 13 entries")
        << "font-weight" << QStringList{"normal", "bold", "bolder", "lighter", "100", "200", "300",
                                        "400",    "500",  "600",    "700",     "800", "900"};
    QTest::newRow("trailing blank trimmed")
        << "  list-style-type "
        << QStringList{"none",        "circle",      "disk",        "square",     "decimal",
                       "lower-alpha", "upper-alpha", "lower-roman", "upper-roman"};
    QTest::newRow("list-style-image") << "list-style-image" << QStringList{"none"};
    // Width rows offer the three size keywords, while border and border-top offer only medium and
    // none.
    QTest::newRow("border-top-width")
        << "border-top-width" << QStringList{"thin", "medium", "thick"};
    QTest::newRow("border-width") << "border-width" << QStringList{"thin", "medium", "thick"};
    QTest::newRow("border-style") << "border-style" << lineStyles;
    QTest::newRow("border-left-style") << "    border-left-style" << lineStyles;
    QTest::newRow("border-top") << "border-top" << QStringList{"medium", "none"};
    QTest::newRow("border") << "border" << QStringList{"medium", "none"};
    // border-color gets no suggestions, the same as the colour rows further down.
    QTest::newRow("border-color") << "border-color" << QStringList();
    // The first entry for display is an empty quoted string.
    QTest::newRow("display") << "display" << QStringList{"\"\"", "none"};
    QTest::newRow("margin") << "margin" << QStringList{"auto"};
    QTest::newRow("margin-left") << "margin-left" << QStringList{"auto"};
    QTest::newRow("padding-top") << "padding-top" << QStringList{"auto"};
    QTest::newRow("left") << "left" << QStringList{"auto"};
    QTest::newRow("line-height") << "line-height" << QStringList{"normal"};
    QTest::newRow("vertical-align")
        << "vertical-align" << QStringList{"baseline", "sub",    "super",  "top",
                                           "text-top", "middle", "bottom", "text-bottom"};
    QTest::newRow("cursor") << "cursor" << QStringList();
    QTest::newRow("font") << "font" << QStringList();
    QTest::newRow("z-index") << "z-index" << QStringList();
    QTest::newRow("color") << "color" << QStringList();
    QTest::newRow("background-color") << "background-color" << QStringList();
    // The name is compared exactly, so this capitalised form matches nothing and yields an empty
    // list.
    QTest::newRow("compared exactly") << "Clear" << QStringList();
}

void TestStyleSheet::suggestions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    QCOMPARE(StyleSuggestions(name), expected);
}

void TestStyleSheet::emptyValueIsTheNonBreakingSpace()
{
    QCOMPARE(NoStyleValue.unicode(), char16_t(160));
    // An empty value is stored as the non-breaking space, while a single ordinary blank is stored
    // unchanged.
    QCOMPARE(StoredStyleValue(QString()), Nbsp);
    QCOMPARE(StoredStyleValue(QStringLiteral(" ")), QStringLiteral(" "));
    // Only a lone non-breaking space reads back as empty; two of them, or any other text, come
    // back as they are.
    QCOMPARE(EditedStyleValue(Nbsp), QString());
    QCOMPARE(EditedStyleValue(QStringLiteral("red")), QStringLiteral("red"));
    QCOMPARE(EditedStyleValue(Nbsp + Nbsp), Nbsp + Nbsp);
    const QStringList empty = EmptyStyleValues();
    QCOMPARE(empty.size(), 70);
    QCOMPARE(empty.count(Nbsp), 70);
    int colourRows = 0;
    // IsColourProperty takes the bare name, and its bool result is counted as 0 or 1; seven of the
    // 70 rows count as colour rows.
    for (const QString &stored : StylePropertyNames())
        colourRows += IsColourProperty(StylePropertyName(stored));
    QCOMPARE(colourRows, 7);
}

void TestStyleSheet::declarations_data()
{
    using Rows = QList<QPair<QString, QString>>;
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("text");
    // With no rows filled the result is empty, with no separator at all, because rows holding the
    // non-breaking space are skipped.
    QTest::newRow("nothing filled") << Rows() << "";
    // Declarations follow row order, not fill order: color at row 28 comes before font-size at row
    // 34 even though it is filled second.
    QTest::newRow("list order, not editing order")
        << Rows{{"font-size", "12pt"}, {"color", "FF0000"}} << "color:FF0000;font-size:12pt;";
    QTest::newRow("nested names trimmed")
        << Rows{{"border-bottom-width", "thin"}, {"list-style-type", "disk"}}
        << "border-bottom-width:thin;list-style-type:disk;";
    // Ordinary blanks are trimmed from both ends and inner ones stay, so "  2px 4px  " becomes
    // "2px 4px".
    QTest::newRow("value blanks trimmed") << Rows{{"margin", "  2px 4px  "}} << "margin:2px 4px;";
    // A value made only of blanks still writes its name with an empty value, unlike an empty row,
    // which writes nothing.
    QTest::newRow("blanks make an empty value") << Rows{{"float", "   "}} << "float:;";
    // A tab or a non-breaking space at either end of a filled value is kept, because only ordinary
    // blanks are trimmed.
    QTest::newRow("other spaces kept") << Rows{{"top", "\t0" + Nbsp}, {"width", Nbsp + "1em"}}
                                       << "top:\t0" + Nbsp + ";width:" + Nbsp + "1em;";
    // Rows 69 and 0 together show that the whole list is walked from first to last.
    QTest::newRow("first and last rows") << Rows{{"z-index", "2"}, {"background", "transparent"}}
                                         << "background:transparent;z-index:2;";
}

void TestStyleSheet::declarations()
{
    using Rows = QList<QPair<QString, QString>>;
    QFETCH(Rows, rows);
    QFETCH(QString, text);
    // The stored names are passed in, so StyleDeclarations must trim the indent and the trailing
    // blank of list-style-type itself.
    QCOMPARE(StyleDeclarations(StylePropertyNames(), Filled(rows)), text);
}

void TestStyleSheet::styleBlockIsWrittenEvenWhenEmpty()
{
    // Even with no declarations, the block is written with CRLF line breaks and an empty line
    // between the comment markers.
    QCOMPARE(StyleBlock(QString()), QStringLiteral("<style><!--\r\n\r\n--></style>"));
    QCOMPARE(StyleBlock(QStringLiteral("color:FF0000;")),
             QStringLiteral("<style><!--\r\ncolor:FF0000;\r\n--></style>"));
}

void TestStyleSheet::blockReplacesTheSelection()
{
    StringTextModel text(QStringLiteral("<head>OLD</head>"));
    // Selects the three characters OLD, which start just after the six-character <head>.
    text.setSelection(6, 3);
    InsertStyleBlock(text, QStringLiteral("clear:both;"));
    QCOMPARE(text.text(), QStringLiteral("<head><style><!--\r\nclear:both;\r\n--></style></head>"));
    // The block replaces the selection, and the caret ends collapsed just after the inserted
    // block.
    QCOMPARE(text.selStart(), 6 + StyleBlock(QStringLiteral("clear:both;")).size());
    QCOMPARE(text.selLength(), 0);
}

void TestStyleSheet::editingBoxBand_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("firstVisible");
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("shown");
    // The top is 255 twips plus 235 per row between the selected row and the first visible one;
    // for row 15 seen from row 0 that is 255 + 3525 = 3780.
    QTest::newRow("first row shown") << 0 << 0 << 255 << true;
    QTest::newRow("sixteenth row shown") << 15 << 0 << 255 + 15 * 235 << true;
    // Row 16 lands at 4015 twips and falls outside the band, so only rows 0 to 15 past the first
    // visible one are shown.
    QTest::newRow("seventeenth row below") << 16 << 0 << 255 + 16 * 235 << false;
    // A row above the first visible one gives a negative step: 255 - 235 = 20, which lies above
    // the band.
    QTest::newRow("scrolled above") << 3 << 4 << 20 << false;
    // Only the distance counts here: row 30 with row 25 first visible is five rows down, 255 +
    // 1175 = 1430.
    QTest::newRow("scrolled to it") << 30 << 25 << 255 + 5 * 235 << true;
}

void TestStyleSheet::editingBoxBand()
{
    QFETCH(int, selected);
    QFETCH(int, firstVisible);
    QFETCH(int, top);
    QFETCH(bool, shown);
    // EditingBoxInBand is given the computed top, so the position and the band test are checked on
    // the same value.
    QCOMPARE(EditingBoxTopTwips(selected, firstVisible), top);
    QCOMPARE(EditingBoxInBand(top), shown);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because this
// Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(TestStyleSheet)
#include "test_style_sheet.moc"
