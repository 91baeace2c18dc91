#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "markup/text_format.h"

namespace
{

const FormatCommand *CommandNamed(const QString &operation)
{
    for (const FormatCommand &command : FormatCommands())
        if (operation == QLatin1String(command.operation)) return &command;
    return nullptr;
}

} // namespace

class TestTextFormat : public QObject
{
    Q_OBJECT
private slots:
    void format_data();
    void format();
    void undoRedoAfterItalic();
    void boldTwiceNests();
};

void TestTextFormat::format_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("label");

    // No selection: the empty pair, caret between the tags (on the middle
    // line for a block).
    QTest::newRow("bold, empty document") << "iTextBold"
                                          << "" << 0 << 0 << "<b></b>" << 3 << "Bold";
    QTest::newRow("italic at caret") << "iTextItalic"
                                     << "ab" << 1 << 0 << "a<i></i>b" << 4 << "Italic";
    QTest::newRow("underline") << "iTextUnderline"
                               << "" << 0 << 0 << "<u></u>" << 3 << "Underline";
    QTest::newRow("strike") << "iTextStrike"
                            << "" << 0 << 0 << "<strike></strike>" << 8 << "Strikethrough";
    QTest::newRow("sub") << "iTextSub"
                         << "x" << 1 << 0 << "x<sub></sub>" << 6 << "Subscript";
    QTest::newRow("sup") << "iTextSup"
                         << "" << 0 << 0 << "<sup></sup>" << 5 << "Superscript";
    QTest::newRow("center") << "iTextCenter"
                            << "" << 0 << 0 << "<center>\r\n\r\n</center>" << 10 << "Center";
    QTest::newRow("left") << "iTextLeft"
                          << "" << 0 << 0 << "<p align=left>\r\n\r\n</p>" << 16 << "Align Left";
    QTest::newRow("right at caret")
        << "iTextRight"
        << "ab" << 1 << 0 << "a<p align=right>\r\n\r\n</p>b" << 18 << "Align Right";

    // With a selection: wrapped once, caret behind the closing tag.
    QTest::newRow("bold selection") << "iTextBold"
                                    << "xabcy" << 1 << 3 << "x<b>abc</b>y" << 11 << "Bold";
    QTest::newRow("strike selection")
        << "iTextStrike"
        << "abc" << 0 << 3 << "<strike>abc</strike>" << 20 << "Strikethrough";
    QTest::newRow("sup selection") << "iTextSup"
                                   << "abc" << 0 << 1 << "<sup>a</sup>bc" << 12 << "Superscript";
    QTest::newRow("center selection")
        << "iTextCenter"
        << "abc" << 0 << 3 << "<center>\r\nabc\r\n</center>" << 24 << "Center";
    QTest::newRow("left selection")
        << "iTextLeft"
        << "xabcy" << 1 << 3 << "x<p align=left>\r\nabc\r\n</p>y" << 26 << "Align Left";
    QTest::newRow("inline over lines")
        << "iTextUnderline"
        << "a\r\nb\r\nc" << 0 << 7 << "<u>a\r\nb\r\nc</u>" << 14 << "Underline";
    QTest::newRow("block over lines")
        << "iTextRight"
        << "a\r\nb" << 0 << 4 << "<p align=right>\r\na\r\nb\r\n</p>" << 27 << "Align Right";
    QTest::newRow("tags inside kept")
        << "iTextItalic"
        << "<b>x</b>" << 0 << 8 << "<i><b>x</b></i>" << 15 << "Italic";
}

void TestTextFormat::format()
{
    QFETCH(QString, operation);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, after);
    QFETCH(int, caret);
    QFETCH(QString, label);

    const FormatCommand *command = CommandNamed(operation);
    QVERIFY(command);
    StringTextModel text(before);
    UndoStore undo(text);
    text.setSelection(selStart, selLength);
    ApplyFormat(*command, text, undo);

    QCOMPARE(text.text(), after);
    QCOMPARE(text.selStart(), caret);
    QCOMPARE(text.selLength(), 0);
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo ") + label);
    QVERIFY(undo.canUndo());
    QVERIFY(!undo.canRedo());
}

void TestTextFormat::undoRedoAfterItalic()
{
    StringTextModel text(QStringLiteral("one two"));
    UndoStore undo(text);
    text.setSelection(4, 0);
    ApplyFormat(*CommandNamed("iTextItalic"), text, undo);
    QCOMPARE(text.text(), QStringLiteral("one <i></i>two"));

    undo.undo();
    QCOMPARE(text.text(), QStringLiteral("one two"));
    QCOMPARE(text.selStart(), 4);
    QVERIFY(!undo.canUndo());
    QCOMPARE(undo.redoCaption(), QStringLiteral("&Redo Italic"));

    undo.redo();
    QCOMPARE(text.text(), QStringLiteral("one <i></i>two"));
    QCOMPARE(text.selStart(), 7);
}

void TestTextFormat::boldTwiceNests()
{
    StringTextModel text(QStringLiteral("w"));
    UndoStore undo(text);
    text.setSelection(0, 1);
    ApplyFormat(*CommandNamed("iTextBold"), text, undo);
    text.setSelection(0, text.length());
    ApplyFormat(*CommandNamed("iTextBold"), text, undo);
    QCOMPARE(text.text(), QStringLiteral("<b><b>w</b></b>"));
    // Single-level undo: one step back only.
    undo.undo();
    QCOMPARE(text.text(), QStringLiteral("<b>w</b>"));
}

QTEST_GUILESS_MAIN(TestTextFormat)
#include "test_text_format.moc"
