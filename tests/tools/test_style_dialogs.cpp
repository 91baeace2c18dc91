/*
 * Exercises the style sheet editor and its colour mixer with real input. run sets the shared
 * StyleEditTarget, passes the test's steps to OnNextModal under the StylesEdit name, then calls
 * RunStyleEditor over m_text and returns its optional string. AnswerMixer does the same for the
 * ClrPicNMix window that a colour row opens, and must be called before the double click that opens
 * it. By these tests, target 0 writes a style block into the document and returns nothing, while a
 * tag row target returns the declarations and leaves the document alone. showEditor serves tests
 * that only inspect a modeless editor, and the last three tests drive a mixer built directly.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "tools/styles/colour_mixer_dialog.h"
#include "tools/styles/style_sheet.h"
#include "tools/styles/styles_edit_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace
{
// The marker a value row shows when it holds nothing; a value that is emptied goes back to it.
const QString Nbsp = QString(QChar(0xA0));

// Returns the index of the entry whose StylePropertyName equals name, or -1 when none matches.
// Tests use this index directly as a row in both list widgets, so those lists follow the same
// order.
int RowOf(const char *name)
{
    const QStringList &names = StylePropertyNames();
    for (int i = 0; i < names.size(); ++i)
        if (StylePropertyName(names.at(i)) == QLatin1String(name)) return i;
    return -1;
}

// findChild by object name; the result is null when no child matches.
template <typename T> T *Control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// The events of a real double click: the widget overload of mouseDClick
// sends the double-click event alone.
void DoubleClickRow(QListWidget *list, int row)
{
    // Scrolled into view first so that the row rectangle lies inside the viewport and the clicks
    // hit it.
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

void ClickRow(QListWidget *list, int row)
{
    // A single click on a row. Tests use it to move off the row being edited, which stores what
    // the box holds.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void Click(QWidget *window, const char *button)
{
    auto *b = Control<QPushButton>(window, button);
    // The button name becomes the failure message; QVERIFY2 returns from this helper only.
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Answers the next colour mixer by typing `red` into its red box, pressing
// its ">" and then "&Select", or "&Cancel" when `select` is false.
void AnswerMixer(const QString &red, bool select, QString *hex = nullptr)
{
    // The hex box is read after ">" and before the final button, so it shows the applied value;
    // for example, "255" with the other channels at zero reads FF0000.
    OnNextModal(
        [=](QWidget *mixer) {
            auto *box = Control<QLineEdit>(mixer, "txtRed");
            QVERIFY(box);
            box->clear();
            QTest::keyClicks(box, red);
            Click(mixer, "btnRed");
            if (hex) *hex = Control<QLineEdit>(mixer, "txtHex")->text();
            Click(mixer, select ? "btnSelect" : "btnCancel");
        },
        QStringLiteral("ClrPicNMix"));
}
} // namespace

class TestStyleDialogs : public QObject
{
    Q_OBJECT
private slots:
    void editorShowsTheSheet();
    void doneInsertsTheBlockInListOrder();
    void doneForATagRowReturnsTheDeclarations();
    void doneWithNothingFilled_data();
    void doneWithNothingFilled();
    void leftWithoutDone_data();
    void leftWithoutDone();
    void emptiedAndBlankValues();
    void clickOnTheEditedRowsNameStoresIt();
    void suggestionsOfTheRow_data();
    void suggestionsOfTheRow();
    void mixerCancelKeepsTheBox();
    void scrollingMovesTheBox();
    void mixerStartsBlack();
    void mixerBoxButton_data();
    void mixerBoxButton();
    void mixerScrollBars();

private:
    // Shows a StylesEdit of its own (not modal) for the tests that look at
    // the sheet without finishing it.
    StylesEdit *showEditor()
    {
        // Deleted on close, so each test's editor->close() also frees it.
        auto *editor = new StylesEdit;
        editor->setAttribute(Qt::WA_DeleteOnClose);
        editor->show();
        // Only a warning: QVERIFY cannot be used in a function that returns a value.
        if (!QTest::qWaitForWindowExposed(editor)) qWarning("editor not exposed");
        return editor;
    }
    // Runs the editor for `target` over m_text, doing `steps` in it first.
    std::optional<QString> run(int target, std::function<void(QWidget *)> steps)
    {
        // Set before RunStyleEditor is called, so the editor sees which target it serves.
        Shared().StyleEditTarget = target;
        OnNextModal(std::move(steps), QStringLiteral("StylesEdit"));
        // Returns the declarations for a tag row target, or no value for the document target, for
        // an unknown target, or when the user leaves without Done.
        return RunStyleEditor(m_text, nullptr);
    }

    // A single model shared by all test functions; each test that checks the document sets its
    // text and selection first.
    StringTextModel m_text;
};

void TestStyleDialogs::editorShowsTheSheet()
{
    StylesEdit *editor = showEditor();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Style Sheet Editor"));
    QCOMPARE(Control<QGroupBox>(editor, "Frame1")->title(), QStringLiteral("Properties"));
    auto *names = Control<QListWidget>(editor, "listItems");
    auto *values = Control<QListWidget>(editor, "listProperties");
    auto *box = Control<QComboBox>(editor, "Text1");
    QVERIFY(names && values && box);
    // The value box stays hidden until a row is opened for editing. It is editable, so values
    // beyond its suggestions can be typed.
    QVERIFY(!box->isVisible());
    QVERIFY(box->isEditable());
    QCOMPARE(names->count(), 70);
    QCOMPARE(values->count(), 70);
    // Names are padded inside the list, so the row reads "  list-style-type " while RowOf looks it
    // up by the bare name.
    QCOMPARE(names->item(45)->text(), QStringLiteral("  list-style-type "));
    for (int row = 0; row < 70; ++row)
        QCOMPARE(values->item(row)->text(), Nbsp);
    // Both lists share one bold, fixed-pitch font.
    QVERIFY(names->font().bold());
    QVERIFY(QFontInfo(names->font()).fixedPitch());
    QCOMPARE(values->font(), names->font());
    // Rows of equal height side by side, the name beside its value.
    for (int row : {0, 7, 15}) {
        const QRect name = names->visualItemRect(names->item(row));
        const QRect value = values->visualItemRect(values->item(row));
        QCOMPARE(name.height(), value.height());
        QCOMPARE(names->viewport()->mapToGlobal(name.topLeft()).y(),
                 values->viewport()->mapToGlobal(value.topLeft()).y());
    }
    // The name list sits to the left of the value list.
    QVERIFY(names->viewport()->mapToGlobal(QPoint()).x() <
            values->viewport()->mapToGlobal(QPoint()).x());
    QCOMPARE(Control<QPushButton>(editor, "Command1")->text(), QStringLiteral("&Done"));
    QCOMPARE(Control<QPushButton>(editor, "Command2")->text(), QStringLiteral("&Cancel"));
    editor->close();
}

void TestStyleDialogs::doneInsertsTheBlockInListOrder()
{
    // Start 6 with length 3 covers "OLD", which the style block replaces.
    m_text.setText(QStringLiteral("<head>OLD</head>"));
    m_text.setSelection(6, 3);
    QString mixed;
    const auto result = run(0, [&mixed](QWidget *editor) {
        auto *values = Control<QListWidget>(editor, "listProperties");
        auto *names = Control<QListWidget>(editor, "listItems");
        auto *box = Control<QComboBox>(editor, "Text1");
        // font-size first, by its value row.
        DoubleClickRow(values, RowOf("font-size"));
        QVERIFY(box->isVisible());
        // Typed into the open box. The next double click, on another row, first stores this text
        // in the font-size row.
        QTest::keyClicks(box, QStringLiteral("12pt"));
        // color by its name row: the mixer opens, pure red.
        AnswerMixer(QStringLiteral("255"), true, &mixed);
        DoubleClickRow(names, RowOf("color"));
        QCOMPARE(values->item(RowOf("font-size"))->text(), QStringLiteral("12pt"));
        QVERIFY(box->isVisible());
        // The mixer's pure red comes back as FF0000 and lands in the box, not yet in the row.
        QCOMPARE(box->currentText(), QStringLiteral("FF0000"));
        // Still only in the box: Done stores it.
        QCOMPARE(values->item(RowOf("color"))->text(), Nbsp);
        Click(editor, "Command1");
    });
    // Target 0 returns nothing; its result goes into the document instead.
    QVERIFY(!result);
    QCOMPARE(mixed, QStringLiteral("FF0000"));
    // Declarations come out in list order, color before font-size, not in the order they were
    // entered. The block is wrapped in style and comment markers with CRLF line breaks.
    QCOMPARE(m_text.text(), QStringLiteral("<head><style><!--\r\ncolor:FF0000;font-size:12pt;\r\n"
                                           "--></style></head>"));
}

void TestStyleDialogs::doneForATagRowReturnsTheDeclarations()
{
    m_text.setText(QStringLiteral("<p>"));
    m_text.setSelection(3, 0);
    // Target 3 is a tag row: the declarations go back to the caller, and the document stays "<p>".
    const auto result = run(3, [](QWidget *editor) {
        auto *values = Control<QListWidget>(editor, "listProperties");
        auto *box = Control<QComboBox>(editor, "Text1");
        DoubleClickRow(values, RowOf("text-align"));
        // The spaces around "center" are dropped on output, as the expected result shows.
        QTest::keyClicks(box, QStringLiteral(" center "));
        DoubleClickRow(values, RowOf("border-top-width"));
        // border-top-width offers three suggestions; "thick" is picked by index instead of being
        // typed.
        QCOMPARE(box->count(), 3);
        box->setCurrentIndex(box->findText(QStringLiteral("thick")));
        Click(editor, "Command1");
    });
    QVERIFY(result);
    // List order again: border-top-width comes before text-align.
    QCOMPARE(*result, QStringLiteral("border-top-width:thick;text-align:center;"));
    QCOMPARE(m_text.text(), QStringLiteral("<p>"));
}

void TestStyleDialogs::doneWithNothingFilled_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("returned");
    QTest::addColumn<QString>("document");
    // With nothing filled, target 0 still writes an empty block at the caret, and targets 1 and 10
    // return an empty string. Target 11 gets no result and leaves the document as it was.
    QTest::newRow("document") << 0 << false << "x<style><!--\r\n\r\n--></style>";
    QTest::newRow("tag row 1") << 1 << true << "x";
    QTest::newRow("tag row 10") << 10 << true << "x";
    QTest::newRow("no such row") << 11 << false << "x";
}

void TestStyleDialogs::doneWithNothingFilled()
{
    QFETCH(int, target);
    QFETCH(bool, returned);
    QFETCH(QString, document);
    m_text.setText(QStringLiteral("x"));
    m_text.setSelection(1, 0);
    const auto result = run(target, [](QWidget *editor) { Click(editor, "Command1"); });
    QCOMPARE(bool(result), returned);
    if (result) QCOMPARE(*result, QString());
    QCOMPARE(m_text.text(), document);
}

void TestStyleDialogs::leftWithoutDone_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("how");
    // Each way of leaving (Cancel, Esc and the close box) is tried for the document target 0 and
    // the tag target 3, which makes six rows.
    for (int target : {0, 3}) {
        const QByteArray suffix = " for target " + QByteArray::number(target);
        QTest::newRow(QByteArray("Cancel" + suffix).constData()) << target << "cancel";
        QTest::newRow(QByteArray("Esc" + suffix).constData()) << target << "esc";
        QTest::newRow(QByteArray("close box" + suffix).constData()) << target << "close";
    }
}

void TestStyleDialogs::leftWithoutDone()
{
    QFETCH(int, target);
    QFETCH(QString, how);
    m_text.setText(QStringLiteral("x"));
    m_text.setSelection(0, 1);
    const auto result = run(target, [how](QWidget *editor) {
        auto *values = Control<QListWidget>(editor, "listProperties");
        DoubleClickRow(values, RowOf("clear"));
        auto *box = Control<QComboBox>(editor, "Text1");
        QTest::keyClicks(box, QStringLiteral("both"));
        ClickRow(values, RowOf("float")); // stored in the list
        QCOMPARE(values->item(RowOf("clear"))->text(), QStringLiteral("both"));
        if (how == QLatin1String("cancel"))
            Click(editor, "Command2");
        else if (how == QLatin1String("esc"))
            QTest::keyClick(values, Qt::Key_Escape);
        else
            editor->close();
    });
    // Although a value was stored in the list, leaving without Done returns nothing and keeps both
    // the text and its one-character selection.
    QVERIFY(!result);
    QCOMPARE(m_text.text(), QStringLiteral("x"));
    QCOMPARE(m_text.selLength(), 1);
}

void TestStyleDialogs::emptiedAndBlankValues()
{
    // No document text is set here; only the returned string is checked. Target 2 is treated as a
    // tag row.
    const auto result = run(2, [](QWidget *editor) {
        auto *values = Control<QListWidget>(editor, "listProperties");
        auto *box = Control<QComboBox>(editor, "Text1");
        DoubleClickRow(values, RowOf("z-index"));
        QTest::keyClicks(box, QStringLiteral("5"));
        DoubleClickRow(values, RowOf("top"));
        // Three spaces are kept as a value and are not treated as empty.
        QTest::keyClicks(box, QStringLiteral("   "));
        // Reopening shows the stored value; emptying it empties the row.
        DoubleClickRow(values, RowOf("z-index"));
        QCOMPARE(box->currentText(), QStringLiteral("5"));
        // Reopening puts the cursor at the end of the stored text, after its single character.
        QCOMPARE(box->lineEdit()->cursorPosition(), 1);
        box->clearEditText();
        ClickRow(values, RowOf("width"));
        QVERIFY(!box->isVisible());
        QCOMPARE(values->item(RowOf("z-index"))->text(), Nbsp);
        // A blank value keeps its spaces in the list, while an emptied one goes back to the Nbsp
        // marker.
        QCOMPARE(values->item(RowOf("top"))->text(), QStringLiteral("   "));
        // Reopened empty, not with the marker.
        DoubleClickRow(values, RowOf("z-index"));
        QCOMPARE(box->currentText(), QString());
        Click(editor, "Command1");
    });
    QVERIFY(result);
    // z-index is left out entirely. top is written with an empty value: its spaces are dropped,
    // but the declaration stays.
    QCOMPARE(*result, QStringLiteral("top:;"));
}

void TestStyleDialogs::clickOnTheEditedRowsNameStoresIt()
{
    StylesEdit *editor = showEditor();
    auto *names = Control<QListWidget>(editor, "listItems");
    auto *values = Control<QListWidget>(editor, "listProperties");
    auto *box = Control<QComboBox>(editor, "Text1");
    DoubleClickRow(values, RowOf("float"));
    QTest::keyClicks(box, QStringLiteral("left"));
    // The row does not change, the click still counts.
    ClickRow(names, RowOf("float"));
    QVERIFY(!box->isVisible());
    QCOMPARE(values->item(RowOf("float"))->text(), QStringLiteral("left"));
    QCOMPARE(values->currentRow(), RowOf("float"));
    // declarations() reads the stored rows straight from the modeless editor, without Done.
    QCOMPARE(editor->declarations(), QStringLiteral("float:left;"));
    editor->close();
}

void TestStyleDialogs::suggestionsOfTheRow_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("border-top-width") << "border-top-width";
    QTest::newRow("border-style") << "border-style";
    QTest::newRow("margin-left") << "margin-left";
    QTest::newRow("list-style-type") << "list-style-type";
    QTest::newRow("cursor, none") << "cursor";
}

void TestStyleDialogs::suggestionsOfTheRow()
{
    QFETCH(QString, name);
    StylesEdit *editor = showEditor();
    auto *names = Control<QListWidget>(editor, "listItems");
    auto *box = Control<QComboBox>(editor, "Text1");
    // Double-clicking a name row opens the box the same way as its value row.
    DoubleClickRow(names, RowOf(name.toLatin1().constData()));
    QVERIFY(box->isVisible());
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    // The box offers exactly StyleSuggestions for the row, starts empty and takes focus, so typing
    // goes straight in.
    QCOMPARE(items, StyleSuggestions(name));
    QCOMPARE(box->currentText(), QString());
    QVERIFY(box->hasFocus());
    editor->close();
}

void TestStyleDialogs::mixerCancelKeepsTheBox()
{
    const auto result = run(1, [](QWidget *editor) {
        auto *values = Control<QListWidget>(editor, "listProperties");
        auto *box = Control<QComboBox>(editor, "Text1");
        // This first answer cancels, so the box opens empty even though 9 was typed in the mixer.
        AnswerMixer(QStringLiteral("9"), false);
        DoubleClickRow(values, RowOf("background-color"));
        QCOMPARE(box->currentText(), QString());
        QTest::keyClicks(box, QStringLiteral("silver"));
        // Moving to another row stores "silver" in background-color.
        ClickRow(values, RowOf("background"));
        // The mixer starts black again and Cancel leaves the value alone.
        QString hex;
        AnswerMixer(QStringLiteral("0"), false, &hex);
        DoubleClickRow(values, RowOf("background-color"));
        QCOMPARE(hex, QStringLiteral("000000"));
        // Cancel left the box holding its earlier value.
        QCOMPARE(box->currentText(), QStringLiteral("silver"));
        Click(editor, "Command1");
    });
    QVERIFY(result);
    // Only background-color was filled; the background row stayed empty and is left out.
    QCOMPARE(*result, QStringLiteral("background-color:silver;"));
}

void TestStyleDialogs::scrollingMovesTheBox()
{
    StylesEdit *editor = showEditor();
    auto *names = Control<QListWidget>(editor, "listItems");
    auto *values = Control<QListWidget>(editor, "listProperties");
    auto *box = Control<QComboBox>(editor, "Text1");
    QScrollBar *valueBar = values->verticalScrollBar();
    QScrollBar *nameBar = names->verticalScrollBar();
    // The value list scrolls by whole rows: its bar tops out at 70 minus StyleVisibleRows.
    QCOMPARE(valueBar->maximum(), 70 - StyleVisibleRows);

    DoubleClickRow(values, 3);
    QVERIFY(box->isVisible());
    const auto rowCentre = [&](int row) {
        return values->viewport()
            ->mapTo(editor, values->visualItemRect(values->item(row)).center())
            .y();
    };
    const auto boxCentre = [&]() { return box->mapTo(editor, box->rect().center()).y(); };
    // The box is centred on its row to within one pixel.
    QVERIFY(qAbs(boxCentre() - rowCentre(3)) <= 1);

    // The two lists scroll together in both directions. The box follows row 3 while that row is in
    // view and hides once it scrolls out.
    valueBar->setValue(1);
    QCOMPARE(nameBar->value(), 1);
    QVERIFY(box->isVisible());
    QVERIFY(qAbs(boxCentre() - rowCentre(3)) <= 1);
    valueBar->setValue(4); // row 3 above the view
    QCOMPARE(nameBar->value(), 4);
    QVERIFY(!box->isVisible());
    nameBar->setValue(0); // the name list leads, the value list follows
    QCOMPARE(valueBar->value(), 0);
    QVERIFY(box->isVisible());
    QVERIFY(qAbs(boxCentre() - rowCentre(3)) <= 1);

    // The last row of the view still has its box; one more row does not.
    ClickRow(values, 20);
    DoubleClickRow(values, 20);
    // At bar value v, rows v to v + StyleVisibleRows - 1 are in view. This value makes row 20 the
    // last one shown; one less pushes it just below the view.
    valueBar->setValue(20 - (StyleVisibleRows - 1));
    QVERIFY(box->isVisible());
    valueBar->setValue(20 - StyleVisibleRows);
    QVERIFY(!box->isVisible());
    // Still open: a click elsewhere stores what it holds.
    QTest::keyClicks(box, QStringLiteral("thin"));
    // Clicking row 0 ends the edit even though scrolling had hidden the box.
    ClickRow(values, 0);
    QCOMPARE(values->item(20)->text(), QStringLiteral("thin"));
    editor->close();
}

void TestStyleDialogs::mixerStartsBlack()
{
    // Built directly, without the editor, to check its initial state.
    ClrPicNMix mixer;
    mixer.show();
    QCOMPARE(mixer.windowTitle(), QStringLiteral("Style Sheets - Colour - [Veltrano]"));
    // All three channel boxes start at 0.
    for (const char *name : {"txtRed", "txtGreen", "txtBlue"})
        QCOMPARE(Control<QLineEdit>(&mixer, name)->text(), QStringLiteral("0"));
    auto *hex = Control<QLineEdit>(&mixer, "txtHex");
    QCOMPARE(hex->text(), QStringLiteral("000000"));
    // The hex box shows the mix but cannot be typed into.
    QVERIFY(hex->isReadOnly());
    QVERIFY(!hex->hasFrame());
    QCOMPARE(mixer.hexValue(), QStringLiteral("000000"));
    // Select is the default button, so Enter picks the colour.
    QVERIFY(Control<QPushButton>(&mixer, "btnSelect")->isDefault());
    QCOMPARE(Control<QPushButton>(&mixer, "btnSelect")->text(), QStringLiteral("&Select"));
    QCOMPARE(Control<QPushButton>(&mixer, "btnCancel")->text(), QStringLiteral("&Cancel"));
    const auto colours = [&](const char *name) {
        const QPalette palette = Control<QLineEdit>(&mixer, name)->palette();
        return qMakePair(palette.color(QPalette::Base), palette.color(QPalette::Text));
    };
    // Each channel box is painted in its channel's colour: yellow text on red, black on green and
    // white on blue.
    QCOMPARE(colours("txtRed"), qMakePair(QColor(Qt::red), QColor(Qt::yellow)));
    QCOMPARE(colours("txtGreen"), qMakePair(QColor(Qt::green), QColor(Qt::black)));
    QCOMPARE(colours("txtBlue"), qMakePair(QColor(Qt::blue), QColor(Qt::white)));
    for (const char *name : {"scrRed", "scrGreen", "scrBlue"}) {
        auto *scroll = Control<QScrollBar>(&mixer, name);
        QCOMPARE(scroll->minimum(), 0);
        QCOMPARE(scroll->maximum(), 255);
        QCOMPARE(scroll->value(), 0);
    }
}

void TestStyleDialogs::mixerBoxButton_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("red");
    QTest::addColumn<QString>("hex");
    // Each row gives the text typed into the red box, what the box shows after ">", the red bar's
    // value and the hex. Numbers are clamped to 0 through 255, and only a leading number is kept,
    // so "12px" gives 12 (hex 0C0000) and 128 gives 800000.
    QTest::newRow("above 255") << "300"
                               << "255" << 255 << "FF0000";
    QTest::newRow("negative") << "-40"
                              << "0" << 0 << "000000";
    QTest::newRow("in range") << "128"
                              << "128" << 128 << "800000";
    QTest::newRow("single digit") << "10"
                                  << "10" << 10 << "0A0000";
    QTest::newRow("leading number") << "12px"
                                    << "12" << 12 << "0C0000";
}

void TestStyleDialogs::mixerBoxButton()
{
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(int, red);
    QFETCH(QString, hex);
    ClrPicNMix mixer;
    mixer.show();
    // Start away from black, so that every row changes the scroll bar.
    Control<QScrollBar>(&mixer, "scrRed")->setValue(1);
    auto *redBox = Control<QLineEdit>(&mixer, "txtRed");
    redBox->clear();
    QTest::keyClicks(redBox, typed);
    // btnRed is the ">" button that applies the red box.
    Click(&mixer, "btnRed");
    QCOMPARE(redBox->text(), box);
    QCOMPARE(Control<QScrollBar>(&mixer, "scrRed")->value(), red);
    QCOMPARE(mixer.hexValue(), hex);
    // The swatch shows only red, because green and blue stay at zero.
    QCOMPARE(Control<QWidget>(&mixer, "ResultBox")->palette().color(QPalette::Window),
             QColor(red, 0, 0));
}

void TestStyleDialogs::mixerScrollBars()
{
    ClrPicNMix mixer;
    mixer.show();
    Control<QScrollBar>(&mixer, "scrRed")->setValue(255);
    auto *green = Control<QScrollBar>(&mixer, "scrGreen");
    // Ten clicks on the arrow at the right end.
    const QPoint arrow(green->width() - 3, green->height() / 2);
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(green, Qt::LeftButton, {}, arrow);
    // Blue is set directly. 255, 10 and 171 are FF, 0A and AB in hex, so the mix reads FF0AAB.
    Control<QScrollBar>(&mixer, "scrBlue")->setValue(171);
    QCOMPARE(green->value(), 10);
    QCOMPARE(mixer.hexValue(), QStringLiteral("FF0AAB"));
    QCOMPARE(Control<QLineEdit>(&mixer, "txtRed")->text(), QStringLiteral("255"));
    QCOMPARE(Control<QLineEdit>(&mixer, "txtGreen")->text(), QStringLiteral("10"));
    QCOMPARE(Control<QLineEdit>(&mixer, "txtBlue")->text(), QStringLiteral("171"));
    QCOMPARE(Control<QWidget>(&mixer, "ResultBox")->palette().color(QPalette::Window),
             QColor(255, 10, 171));
    // The channel swatches keep their own colours.
    QCOMPARE(Control<QWidget>(&mixer, "picGreen")->palette().color(QPalette::Window),
             QColor(Qt::green));
}

QTEST_MAIN(TestStyleDialogs)
#include "test_style_dialogs.moc"
