/*
 * Drives the three snippet tabs with real clicks, key presses and menu triggers, and checks what
 * each one writes into a StringTextModel. init builds a fresh model, an UndoStore over it and a
 * SnippetHost that carries both plus a callback counting focus returns, then hands that host to
 * every tab; cleanup destroys them after each test. Most tests check three things: the resulting
 * text and caret, the undo caption or an undo that restores the text, and that the focus callback
 * ran once.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "tools/snippets/asp_snippets.h"
#include "tools/snippets/asp_tab_widget.h"
#include "tools/snippets/colour_mixer_widget.h"
#include "tools/snippets/symbols_widget.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

// The three tabs in a tab widget of the lower pane's height, as the main
// window shows them.
class TestSnippetTabs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void aspTagWrapsTheSelection();
    void aspServerVariableFromItsMenu();
    void aspIfFromItsMenu();
    void aspIncludeTakesTheBoxText();
    void aspHeadingFollowsItsWidth_data();
    void aspHeadingFollowsItsWidth();
    void greenScrollUpdatesThePane();
    void redBoxClampedByItsButton();
    void addToDocInsertsTheEditedHex();
    void doubleClickInsertsTheEntity();

private:
    // Looks up a control by object name anywhere under the page at index tab. findChild yields
    // null when no child has that name, so callers verify the pointer before using it.
    template <typename T> T *control(int tab, const char *name) const
    {
        return m_tabs->widget(tab)->findChild<T *>(QLatin1String(name));
    }
    // QVERIFY returns only from this helper, so a missing button is recorded as a failure while
    // the calling test goes on to its own checks.
    void click(int tab, const char *button) const
    {
        QPushButton *b = control<QPushButton>(tab, button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Tab indices, in the order init adds the pages.
    enum { Asp, Colour, Symbols };
    StringTextModel *m_text = nullptr;
    UndoStore *m_undo = nullptr;
    // Bumped by the host's focus callback and reset in init, so each test counts from zero.
    int m_focusCalls = 0;
    QTabWidget *m_tabs = nullptr;
};

void TestSnippetTabs::init()
{
    m_text = new StringTextModel;
    m_undo = new UndoStore(*m_text);
    m_focusCalls = 0;
    // Each widget receives this host, and tests read m_focusCalls to see that an action handed
    // focus back exactly once.
    const SnippetHost host{*m_text, *m_undo, [this]() { ++m_focusCalls; }};
    m_tabs = new QTabWidget;
    m_tabs->addTab(new AspTabWidget(host), QStringLiteral("&ASP"));
    m_tabs->addTab(new ColourMixerWidget(host), QStringLiteral("Colour &Mixer"));
    m_tabs->addTab(new SymbolsWidget(host), QStringLiteral("&Symbols"));
    // The height is 1470 twips converted for this widget, plus 20 pixels. The width stays at 600
    // pixels unless aspHeadingFollowsItsWidth resizes it.
    m_tabs->resize(600, Twips::toPixels(m_tabs, 1470) + 20);
    m_tabs->show();
    // Tests click by position, so they wait until the window is really exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_tabs));
}

void TestSnippetTabs::cleanup()
{
    // Deleted in reverse order of creation: the tabs hold a host that refers to the undo store and
    // the model, and the undo store was built over the model.
    delete m_tabs;
    delete m_undo;
    delete m_text;
}

void TestSnippetTabs::aspTagWrapsTheSelection()
{
    // "a x b" with start 2 and length 1 selects the x. The tag wraps it, and the caret ends at 9,
    // just after "%>": two characters for "a " plus seven for "<% x %>".
    m_text->setText("a x b");
    m_text->setSelection(2, 1);
    click(Asp, "btnASPTag");
    QCOMPARE(m_text->text(), QStringLiteral("a <% x %> b"));
    QCOMPARE(m_text->selStart(), 9);
    QCOMPARE(m_undo->undoCaption(), QStringLiteral("&Undo ASP Tag"));
    QCOMPARE(m_focusCalls, 1);
}

void TestSnippetTabs::aspServerVariableFromItsMenu()
{
    // The button pops up a menu that lives under the ASP page as MenuASP; QTRY_VERIFY waits for it
    // to show.
    click(Asp, "Command6");
    auto *menu = control<QMenu>(Asp, "MenuASP");
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // Twenty entries; the QUERY_STRING entry is found by its object name, and triggering it
    // inserts the expression followed by CRLF.
    QCOMPARE(menu->actions().size(), 20);
    QAction *item = menu->findChild<QAction *>(QStringLiteral("MenuASP_QUERY_STRING"));
    QVERIFY(item);
    item->trigger();
    QCOMPARE(m_text->text(),
             QStringLiteral("<%= Request.ServerVariables(\"QUERY_STRING\") %>\r\n"));
    QCOMPARE(m_undo->undoCaption(), QStringLiteral("&Undo ASP Server Variable"));
    QCOMPARE(m_focusCalls, 1);
}

void TestSnippetTabs::aspIfFromItsMenu()
{
    click(Asp, "btnASPIfElseEndIf");
    auto *menu = control<QMenu>(Asp, "MenuASPIf");
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList captions;
    for (QAction *action : menu->actions())
        captions << action->text();
    QCOMPARE(captions, QStringList({"If", "Else", "End If"}));
    // Index 1 is "Else". The inserted tag is padded with spaces, and the caret lands at offset 9,
    // inside that padding before "%>".
    menu->actions().at(1)->trigger();
    QCOMPARE(m_text->text(), QStringLiteral("<% Else   %>"));
    QCOMPARE(m_text->selStart(), 9);
}

void TestSnippetTabs::aspIncludeTakesTheBoxText()
{
    auto *box = control<QLineEdit>(Asp, "txtASPInclude");
    QVERIFY(box);
    // The typed text ends up between the quotes of the include directive, so the box alone
    // supplies the file name.
    QTest::keyClicks(box, "top.inc");
    click(Asp, "btnASPInclude");
    QCOMPARE(m_text->text(), QStringLiteral("<!--#include file=\"top.inc\"-->"));
    QCOMPARE(m_focusCalls, 1);
}

void TestSnippetTabs::aspHeadingFollowsItsWidth_data()
{
    QTest::addColumn<int>("paneTwips");
    QTest::addColumn<QString>("heading");
    // Each row gives a pane width in twips and the heading expected at that width. As the pane
    // narrows, the heading drops to the short form and then to nothing.
    QTest::newRow("wide pane") << 12000 << "Active Server Pages ";
    QTest::newRow("middle") << 7000 << "ASP ";
    QTest::newRow("narrow pane") << 5000 << "";
}

void TestSnippetTabs::aspHeadingFollowsItsWidth()
{
    QFETCH(int, paneTwips);
    QFETCH(QString, heading);
    auto *label = control<QLabel>(Asp, "Label4");
    QVERIFY(label);
    // Only the width changes; processEvents lets the layout resize the label before it is
    // measured.
    m_tabs->resize(Twips::toPixels(m_tabs, paneTwips), m_tabs->height());
    QCoreApplication::processEvents();
    // The heading spans the pane less the include button's room.
    const int labelTwips = Twips::fromPixels(label, label->width());
    // The label may differ from the pane width less 1300 twips by up to 150. At 7000 twips it must
    // measure between 5550 and 5850, and a failure prints the measured width.
    QVERIFY2(qAbs(paneTwips - 1300 - labelTwips) <= 150, qPrintable(QString::number(labelTwips)));
    QCOMPARE(label->text(), heading);
}

void TestSnippetTabs::greenScrollUpdatesThePane()
{
    // The Colour page is made current so that its scroll bars have real geometry for the arrow
    // clicks.
    m_tabs->setCurrentIndex(Colour);
    auto *red = control<QScrollBar>(Colour, "RedScroll");
    auto *green = control<QScrollBar>(Colour, "GreenScroll");
    QVERIFY(red && green);
    red->setValue(255);
    // Ten clicks on the arrow at the right end.
    const QPoint arrow(green->width() - 3, green->height() / 2);
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(green, Qt::LeftButton, {}, arrow);
    // Each arrow click steps the bar by one, so ten clicks give 10. With red at 255, the hex box
    // reads FF0A00 (255 is FF, 10 is 0A), while the green and red boxes show 10 and 255 in
    // decimal.
    QCOMPARE(green->value(), 10);
    QCOMPARE(control<QLineEdit>(Colour, "Text1")->text(), QStringLiteral("FF0A00"));
    QCOMPARE(control<QLineEdit>(Colour, "Text3")->text(), QStringLiteral("10"));
    QCOMPARE(control<QLineEdit>(Colour, "Text2")->text(), QStringLiteral("255"));
    // The ResultBox swatch paints the mixed colour as its window background.
    QCOMPARE(control<QWidget>(Colour, "ResultBox")->palette().color(QPalette::Window),
             QColor(255, 10, 0));
}

void TestSnippetTabs::redBoxClampedByItsButton()
{
    m_tabs->setCurrentIndex(Colour);
    auto *box = control<QLineEdit>(Colour, "Text2");
    QVERIFY(box);
    // Cleared first so that the typed digits replace the starting value instead of joining it.
    box->clear();
    QTest::keyClicks(box, "300");
    // Command2 applies the red box. 300 is clamped to 255, which moves the red bar and gives
    // FF0000 because green and blue stay at zero.
    click(Colour, "Command2");
    QCOMPARE(box->text(), QStringLiteral("255"));
    QCOMPARE(control<QScrollBar>(Colour, "RedScroll")->value(), 255);
    QCOMPARE(control<QLineEdit>(Colour, "Text1")->text(), QStringLiteral("FF0000"));
}

void TestSnippetTabs::addToDocInsertsTheEditedHex()
{
    m_tabs->setCurrentIndex(Colour);
    // Starting state: all channels at zero, so black.
    QCOMPARE(control<QLineEdit>(Colour, "Text1")->text(), QStringLiteral("000000"));
    QCOMPARE(control<QLabel>(Colour, "Label2")->text(), QStringLiteral("Hex value:"));
    // Add to Document inserts the edited hex box, with its # and lower case as typed, not a value
    // rebuilt from the bars (which would still give 000000).
    control<QLineEdit>(Colour, "Text1")->setText("#c0ffee");
    m_text->load("color=", true);
    // The caret sits at offset 6, the end of "color=", with nothing selected, so the hex is
    // appended there.
    m_text->setSelection(6, 0);
    click(Colour, "Command5");
    QCOMPARE(m_text->text(), QStringLiteral("color=#c0ffee"));
    // A single undo removes the whole insertion.
    m_undo->undo();
    QCOMPARE(m_text->text(), QStringLiteral("color="));
    QCOMPARE(m_focusCalls, 1);
}

void TestSnippetTabs::doubleClickInsertsTheEntity()
{
    m_tabs->setCurrentIndex(Symbols);
    auto *list = control<QTableWidget>(Symbols, "Symbols1");
    QVERIFY(list);
    // The cell is located by its character rather than by row and column, and it must lie wholly
    // inside the viewport so that the clicks land on it.
    QCOMPARE(list->columnCount(), 20);
    const QList<QTableWidgetItem *> found = list->findItems(QString(QChar(0xA9)), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    const QRect cell = list->visualItemRect(found.first());
    QVERIFY(list->viewport()->rect().contains(cell));
    m_text->load("(c)", true);
    // Selects all three characters of "(c)", which the inserted entity then replaces.
    m_text->setSelection(0, 3);
    // The events of a real double click: the widget overload of mouseDClick
    // sends the double-click event alone.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_text->text(), QStringLiteral("&copy;"));
    // Undo restores the text that the entity replaced.
    m_undo->undo();
    QCOMPARE(m_text->text(), QStringLiteral("(c)"));
}

QTEST_MAIN(TestSnippetTabs)
#include "test_snippet_tabs.moc"
