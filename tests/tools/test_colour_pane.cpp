#include <QtTest>

#include "tools/snippets/colour_pane.h"

class TestColourPane : public QObject
{
    Q_OBJECT
private slots:
    void hex_data();
    void hex();
    void channelBox_data();
    void channelBox();
};

void TestColourPane::hex_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("hex");
    QTest::newRow("orange red") << 255 << 10 << 0 << "FF0A00";
    QTest::newRow("black") << 0 << 0 << 0 << "000000";
    QTest::newRow("white") << 255 << 255 << 255 << "FFFFFF";
    QTest::newRow("upper-case letters") << 171 << 205 << 239 << "ABCDEF";
    QTest::newRow("single digits padded") << 1 << 2 << 15 << "01020F";
}

void TestColourPane::hex()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, hex);
    QCOMPARE(ColourPaneHex(red, green, blue), hex);
}

void TestColourPane::channelBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::newRow("in range") << "128"
                              << "128" << 128;
    QTest::newRow("above 255") << "300"
                               << "255" << 255;
    QTest::newRow("255 itself") << "255"
                                << "255" << 255;
    QTest::newRow("below 0") << "-5"
                             << "0" << 0;
    QTest::newRow("no number") << "abc"
                               << "abc" << 0;
    QTest::newRow("empty") << ""
                           << "" << 0;
    QTest::newRow("leading number") << "12px"
                                    << "12px" << 12;
    QTest::newRow("blanks inside") << " 2 5"
                                   << " 2 5" << 25;
    QTest::newRow("fraction rounded") << "254.6"
                                      << "254.6" << 255;
    QTest::newRow("fraction above 255") << "255.5"
                                        << "255" << 255;
    QTest::newRow("exponent") << "1e3"
                              << "255" << 255;
}

void TestColourPane::channelBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(int, value);
    const ChannelEntry entry = ReadChannelBox(typed);
    QCOMPARE(entry.boxText, box);
    QCOMPARE(entry.value, value);
}

QTEST_GUILESS_MAIN(TestColourPane)
#include "test_colour_pane.moc"
