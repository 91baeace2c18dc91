/*
 * Checks the text helpers behind the table creator without creating widgets. A table opens with
 * <table> and a CRLF, and each cell is <td>, a CRLF, an optional grid reference line and an
 * optional text line each ended by a CRLF, and then </td>. Rows follow each other with no line
 * break between them. The tint cases fix exactly which background entries give a colour, and the
 * list cases fix the three combo lists.
 */
#include <QtTest>

#include "tools/tables/table_markup.h"

// The table creator's text: the markup of "Done", the dimension label and
// the grid tint.
class TestTableMarkup : public QObject
{
    Q_OBJECT
private slots:
    void markup_data();
    void markup();
    void dimensions_data();
    void dimensions();
    void tint_data();
    void tint();
    void comboLists();
};

void TestTableMarkup::markup_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("cellText");
    QTest::addColumn<bool>("gridRefs");
    QTest::addColumn<QString>("expected");

    // The smallest table holds one cell that is only <td>, a CRLF and </td>.
    QTest::newRow("1x1 plain") << 1 << 1 << QString() << false
                               << "<table>\r\n<tr><td>\r\n</td></tr></table>\r\n";
    QTest::newRow("2x2 plain") << 2 << 2 << QString() << false
                               << "<table>\r\n"
                                  "<tr><td>\r\n</td><td>\r\n</td></tr>"
                                  "<tr><td>\r\n</td><td>\r\n</td></tr>"
                                  "</table>\r\n";
    QTest::newRow("one row, three columns") << 1 << 3 << QString() << false
                                            << "<table>\r\n<tr><td>\r\n</td><td>\r\n</td>"
                                               "<td>\r\n</td></tr></table>\r\n";
    QTest::newRow("three rows, one column") << 3 << 1 << QString() << false
                                            << "<table>\r\n<tr><td>\r\n</td></tr><tr><td>\r\n"
                                               "</td></tr><tr><td>\r\n</td></tr></table>\r\n";
    // Grid references give the row and then the column, counting from 1, so row 2, column 3 reads
    // 2, 3.
    QTest::newRow("grid refs 2 rows x 3 columns, row first")
        << 2 << 3 << QString() << true
        << "<table>\r\n<tr>"
           "<td>\r\n<!-- 1, 1 -->\r\n</td><td>\r\n<!-- 1, 2 -->\r\n</td>"
           "<td>\r\n<!-- 1, 3 -->\r\n</td></tr><tr>"
           "<td>\r\n<!-- 2, 1 -->\r\n</td><td>\r\n<!-- 2, 2 -->\r\n</td>"
           "<td>\r\n<!-- 2, 3 -->\r\n</td></tr></table>\r\n";
    // Ten rows check that numbers are written without padding, so 10 simply takes two digits.
    QTest::newRow("two-digit grid refs") << 10 << 1 << QString() << true
                                         << "<table>\r\n"
                                            "<tr><td>\r\n<!-- 1, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 2, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 3, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 4, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 5, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 6, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 7, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 8, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 9, 1 -->\r\n</td></tr>"
                                            "<tr><td>\r\n<!-- 10, 1 -->\r\n</td></tr>"
                                            "</table>\r\n";
    QTest::newRow("cell text in every cell") << 1 << 2 << "&nbsp;" << false
                                             << "<table>\r\n<tr><td>\r\n&nbsp;\r\n</td>"
                                                "<td>\r\n&nbsp;\r\n</td></tr></table>\r\n";
    // Cell text is added whenever it is non-empty, even when it is a single blank.
    QTest::newRow("one blank is not empty")
        << 1 << 1 << " " << false << "<table>\r\n<tr><td>\r\n \r\n</td></tr></table>\r\n";
    // The text is not escaped, so tags, ampersands and quotes go in unchanged.
    QTest::newRow("text kept as typed, markup and all")
        << 1 << 1 << "<b>x</b> & \"y\"" << false
        << "<table>\r\n<tr><td>\r\n<b>x</b> & \"y\"\r\n</td></tr></table>\r\n";
    // When both are present, the grid reference line comes before the text line.
    QTest::newRow("grid ref before the text") << 1 << 1 << "x" << true
                                              << "<table>\r\n<tr><td>\r\n<!-- 1, 1 -->\r\nx\r\n"
                                                 "</td></tr></table>\r\n";
}

void TestTableMarkup::markup()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, cellText);
    QFETCH(bool, gridRefs);
    QFETCH(QString, expected);
    QCOMPARE(InsertTableMarkup(rows, columns, cellText, gridRefs), expected);
}

void TestTableMarkup::dimensions_data()
{
    // Columns come first, in the same order as the label's columns x rows.
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("text");
    QTest::newRow("fresh") << 1 << 1 << "Current dimensions: 1 x 1.";
    QTest::newRow("columns first") << 3 << 2 << "Current dimensions: 3 x 2.";
    // Numbers are written at their own width, with no padding.
    QTest::newRow("no leading blanks") << 12 << 100 << "Current dimensions: 12 x 100.";
}

void TestTableMarkup::dimensions()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, text);
    QCOMPARE(DimensionsText(columns, rows), text);
}

void TestTableMarkup::tint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("Transparent is white") << "Transparent" << true << QColor(255, 255, 255);
    QTest::newRow("red") << "ff0000" << true << QColor(255, 0, 0);
    QTest::newRow("dark red") << "800000" << true << QColor(128, 0, 0);
    QTest::newRow("navy") << "000080" << true << QColor(0, 0, 128);
    // 808000 is known even though it is not in the background list, while 123456 is not, so the
    // known entries are a fixed set rather than any hex code.
    QTest::newRow("olive, typed, not listed") << "808000" << true << QColor(128, 128, 0);
    QTest::newRow("silver") << "c0c0c0" << true << QColor(192, 192, 192);
    QTest::newRow("black") << "000000" << true << QColor(0, 0, 0);
    // Matching is case-sensitive for hex codes and for the word Transparent alike.
    QTest::newRow("case matters: FF0000") << "FF0000" << false << QColor();
    QTest::newRow("case matters: transparent") << "transparent" << false << QColor();
    QTest::newRow("other hex") << "123456" << false << QColor();
    QTest::newRow("with hash") << "#ff0000" << false << QColor();
    QTest::newRow("trailing blank") << "ff0000 " << false << QColor();
    QTest::newRow("empty") << "" << false << QColor();
}

void TestTableMarkup::tint()
{
    QFETCH(QString, text);
    QFETCH(bool, known);
    QFETCH(QColor, colour);
    // An empty optional means the text is unknown; the colour is compared only when one is
    // present.
    const std::optional<QColor> tint = GridTintFor(text);
    QCOMPARE(tint.has_value(), known);
    if (known) QCOMPARE(*tint, colour);
}

void TestTableMarkup::comboLists()
{
    // There are fourteen background choices, with Transparent first.
    QCOMPARE(BackgroundChoices(),
             QStringList({"Transparent", "ff0000", "800000", "00ff00", "008000", "0000ff", "000080",
                          "000000", "ffffff", "ffff00", "c0c0c0", "808080", "ff00ff", "00ffff"}));
    // Every listed background tints the grid.
    for (const QString &choice : BackgroundChoices())
        QVERIFY2(GridTintFor(choice).has_value(), qPrintable(choice));
    // The width and height lists share their first six entries and differ only in their three
    // pixel sizes.
    QCOMPARE(TableWidthChoices(),
             QStringList({"100%", "*", "50%", "25%", "20%", "10%", "640", "800", "1024"}));
    QCOMPARE(TableHeightChoices(),
             QStringList({"100%", "*", "50%", "25%", "20%", "10%", "480", "600", "768"}));
}

// QTEST_GUILESS_MAIN is enough here because no widget is created.
QTEST_GUILESS_MAIN(TestTableMarkup)
#include "test_table_markup.moc"
