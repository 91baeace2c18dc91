/*
 * Qt Test cases for the text area's view options in the main window: syntax colouring, the line
 * number margin, Go to Line and zoom. Each slot gets a fresh Sandbox and a window from
 * StartMainWindow, made in init and dropped in cleanup. Several slots build a new Form1 part way
 * through and check that the view settings file carried a choice, such as colouring, line numbers
 * or zoom, into the next window. The private helpers go straight to the Scintilla layer to read
 * the zoom level and the style at a byte offset.
 */
#include <QtTest>

#include "main_window_fixture.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/editing_services.h"
#include "ui/editor_view_ui.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <Qsci/qscilexerhtml.h>

#include <QInputDialog>

// The text area's colouring, line numbers and Go to Line: the text and the
// caret rules never depend on them, the choices are remembered, and a huge
// document opens uncoloured without changing the user's choice.
class TestEditorView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void colouringKeepsTextAndCaret_data();
    void colouringKeepsTextAndCaret();
    void colouringStylesMarkupAndScript();
    void colouringFollowsTheFontSwitch();
    void choicesAreRemembered();
    void unreadableSettingsKeepDefaults();
    void hugeDocumentOpensUncoloured();
    void lineNumberMarginGrowsWithTheDocument();
    void goToLineMovesTheCaret();
    void zoomKeysZoomAndAreRemembered();
    void wheelZoomIsRemembered();

private:
    // Looks up a menu action by its object name; a misspelt name gives null.
    QAction *action(const char *name) { return m_window->findChild<QAction *>(name); }
    int zoom() const
    {
        // SCI_GETZOOM is the zoom step added to the base font size, so 0 means no zoom and each
        // step in or out moves it by one.
        return int(m_window->text()->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
    }
    // Returns the lexer style at the first occurrence of needle in the document. The search is on
    // bytes, so the offset is the byte position Scintilla wants. A full restyle from 0 to -1, the
    // end, comes first so the answer does not hang on how far idle styling has got.
    int styleAt(const QByteArray &needle)
    {
        TextArea *text = m_window->text();
        const QByteArray bytes = text->bytes();
        text->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1);
        return int(text->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                       static_cast<unsigned long>(bytes.indexOf(needle))));
    }

    // Destroyed after the window in cleanup, so the window never outlives the sandbox it was
    // started in.
    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestEditorView::init()
{
    m_box = std::make_unique<Sandbox>();
    m_window = StartMainWindow();
}

void TestEditorView::cleanup()
{
    m_window.reset();
    m_box.reset();
}

// Three inputs: UTF-8 text with a script block, Latin-1 bytes loaded with utf8 false, and markup
// whose attribute and comment never close, which leaves the lexer in an open state at the end.
void TestEditorView::colouringKeepsTextAndCaret_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("UTF-8 with a script") << QByteArray("<p>caf\xc3\xa9</p>\r\n<script>var a = \"<b>\";"
                                                      "</script>\r\n<!-- x -->")
                                         << true;
    QTest::newRow("Latin-1") << QByteArray("<p>caf\xe9 \xff</p>\r\n<% asp %>\r\n") << false;
    QTest::newRow("unclosed markup") << QByteArray("<a href=\"x\r\n<!-- open") << true;
}

// The same keys and the same generator give the same bytes and caret with
// colouring on and off.
void TestEditorView::colouringKeepsTextAndCaret()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    TextArea *text = m_window->text();
    QList<QPair<QByteArray, qsizetype>> results;
    // The same load and edits run once with colouring on and once with it off; colouring is set
    // before setBytes so the text is loaded under each mode.
    for (const bool on : {true, false}) {
        text->setColouring(on);
        text->setBytes(bytes, utf8);
        QCOMPARE(text->colouring(), on);
        QCOMPARE(text->bytes(), bytes);
        text->setFocus();
        // Identical selection, Ctrl+B, typing and Return in both passes, so any difference in the
        // result can only come from colouring.
        text->setSelection(3, 4);
        QTest::keyClick(text, Qt::Key_B, Qt::ControlModifier); // Bold around the selection
        QTest::keyClicks(text, "xy");
        QTest::keyClick(text, Qt::Key_Return);
        results.append({text->bytes(), text->selStart()});
    }
    // Each result pairs the bytes with the caret position, so the text and the caret must both
    // match.
    QCOMPARE(results[0], results[1]);
    // Proves Ctrl+B really inserted a tag, so the two passes are not equal merely because nothing
    // happened.
    QVERIFY(results[0].first.contains("<b>"));
}

void TestEditorView::colouringStylesMarkupAndScript()
{
    TextArea *text = m_window->text();
    text->setColouring(true);
    text->setBytes("<html>\r\n<p align=\"center\">a &amp; b</p>\r\n<!-- note -->\r\n"
                   "<script language=\"JavaScript\">\r\nfunction f() { return 'q'; }\r\n"
                   "</script>\r\n",
                   true);
    // Each needle is chosen to occur first inside the wanted construct: "html" first appears in
    // the tag, "note" only in the comment, "return" only in the script.
    QCOMPARE(styleAt("html"), int(QsciLexerHTML::Tag));
    QCOMPARE(styleAt("align"), int(QsciLexerHTML::Attribute));
    QCOMPARE(styleAt("\"center\""), int(QsciLexerHTML::HTMLDoubleQuotedString));
    QCOMPARE(styleAt("&amp;"), int(QsciLexerHTML::Entity));
    QCOMPARE(styleAt("note"), int(QsciLexerHTML::HTMLComment));
    QCOMPARE(styleAt("'q'"), int(QsciLexerHTML::JavaScriptSingleQuotedString));
    QCOMPARE(styleAt("return"), int(QsciLexerHTML::JavaScriptKeyword));
    const int colouredTag = styleAt("html");
    // The tag's style has a colour of its own, not black.
    QVERIFY(text->lexer()->color(colouredTag) != QColor(Qt::black));

    action("MenuFormat_SyntaxColouring")->trigger();
    QVERIFY(!text->colouring());
    // Once colouring is switched off through the menu, the tag reads style 0.
    QCOMPARE(styleAt("html"), 0);
}

void TestEditorView::colouringFollowsTheFontSwitch()
{
    TextArea *text = m_window->text();
    text->setColouring(true);
    // For both faces, the lexer's fonts must take the text area's family and point size.
    for (const bool fixedsys : {true, false}) {
        m_window->editing()->useFont(fixedsys);
        QCOMPARE(text->lexer()->font(QsciLexerHTML::Tag).family(), text->font().family());
        QCOMPARE(text->lexer()->font(QsciLexerHTML::Default).pointSizeF(),
                 text->font().pointSizeF());
    }
    // Switched off and on again, the text keeps the face of the moment.
    m_window->editing()->useFont(true);
    // Switching colouring off and on again must give the lexer the face chosen just before, not
    // the one it had first.
    text->setColouring(false);
    text->setColouring(true);
    QCOMPARE(text->lexer()->font(QsciLexerHTML::Tag).family(), text->font().family());
}

void TestEditorView::choicesAreRemembered()
{
    // Both options start checked when no view settings have been saved.
    QVERIFY(action("MenuFormat_SyntaxColouring")->isChecked());
    QVERIFY(action("MenuFormat_LineNumbers")->isChecked());
    action("MenuFormat_SyntaxColouring")->trigger();
    action("MenuFormat_LineNumbers")->trigger();
    QVERIFY(!m_window->text()->colouring());
    QVERIFY(!m_window->text()->lineNumbers());
    // The whole file is written each time: all four keys on CRLF lines, the two untouched ones at
    // their defaults.
    QCOMPARE(ReadAll(SettingsFilePath(SettingsFiles::View)),
             QByteArray("Colouring=0\r\nLineNumbers=0\r\nWordWrap=0\r\nFolding=1\r\n"));

    // A new window that runs StartUp reads the file back into the menu checks, the text area and
    // the margin; a margin width of 0 means no line numbers.
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    QVERIFY(!action("MenuFormat_SyntaxColouring")->isChecked());
    QVERIFY(!action("MenuFormat_LineNumbers")->isChecked());
    QVERIFY(!m_window->text()->colouring());
    QCOMPARE(m_window->text()->marginWidth(0), 0);
}

void TestEditorView::unreadableSettingsKeepDefaults()
{
    // The window goes first so it cannot rewrite the file once the bad lines are in place.
    m_window.reset();
    // A non-numeric value, a line with no '=', an empty key and a key with no value; none of them
    // is taken, so both options keep their default of on.
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::View),
                           {"Colouring=maybe", "junk", "=1", "LineNumbers"}));
    m_window = std::make_unique<Form1>();
    QVERIFY(m_window->text()->colouring());
    QVERIFY(m_window->text()->lineNumbers());
}

void TestEditorView::hugeDocumentOpensUncoloured()
{
    TextArea *text = m_window->text();
    const QByteArray line = QByteArray(78, 'a') + "\r\n";
    // Each line is 80 bytes, repeated limit/80 + 1 times, so the size is a multiple of 80 that
    // exceeds kColouringLimit by 1 to 80 bytes.
    const QByteArray huge = line.repeated(TextArea::kColouringLimit / line.size() + 1);
    text->load(huge, true);
    // The menu check follows the colouring that was forced off.
    QVERIFY(!text->colouring());
    QVERIFY(!action("MenuFormat_SyntaxColouring")->isChecked());
    // The user's choice is unchanged: a small document is coloured again...
    text->load("<p>", true);
    QVERIFY(text->colouring());
    QVERIFY(action("MenuFormat_SyntaxColouring")->isChecked());
    // ...and the user may colour the huge one, which undo then keeps.
    text->load(huge, true);
    action("MenuFormat_SyntaxColouring")->trigger();
    QVERIFY(text->colouring());
    // Records an undo point named Bold before the replacement, so undo goes back to the full huge
    // text, whose length then matches the loaded bytes.
    m_window->undoStore().UndoAvailable(QStringLiteral("Bold"));
    text->replaceSelection(QStringLiteral("<b></b>"));
    m_window->undoStore().undo();
    QCOMPARE(text->length(), huge.size());
    QVERIFY(text->colouring());
    // Either no view file was written or it still holds Colouring=1: forcing colouring off never
    // saved a 0.
    QVERIFY(!QFile::exists(SettingsFilePath(SettingsFiles::View)) ||
            ReadAll(SettingsFilePath(SettingsFiles::View)).contains("Colouring=1"));
}

void TestEditorView::lineNumberMarginGrowsWithTheDocument()
{
    TextArea *text = m_window->text();
    text->setLineNumbers(true);
    text->setBytes("one line", true);
    // A single line still needs a margin wider than 0.
    const int narrow = text->marginWidth(0);
    QVERIFY(narrow > 0);
    // 12345 lines need more digits than one, so the margin must widen.
    text->setBytes(QByteArray("x\r\n").repeated(12345), true);
    QVERIFY(text->marginWidth(0) > narrow);
    // Typing lines in follows too, and the margin goes with the switch.
    text->setBytes("x", true);
    // Back to one line, the margin returns to exactly the narrow width.
    QCOMPARE(text->marginWidth(0), narrow);
    text->setLineNumbers(false);
    QCOMPARE(text->marginWidth(0), 0);
}

void TestEditorView::goToLineMovesTheCaret()
{
    TextArea *text = m_window->text();
    // Four CRLF lines plus the empty fifth line after the last CRLF, which is why the dialog
    // offers 1-5.
    text->setBytes("l1\r\nl2\r\nl3\r\nl4\r\n", true);
    text->setFocus();
    QString label;
    // The handler answers the next modal named GoToLine: it keeps the label, enters 3 and accepts.
    OnNextModal(
        [&](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            label = dialog->labelText();
            dialog->setIntValue(3);
            dialog->accept();
        },
        "GoToLine");
    QTest::keyClick(text, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(label, QStringLiteral("Line number (1-5):"));
    QCOMPARE(text->selStart(), 8);
    QCOMPARE(text->selLength(), 0);
    // Cancel leaves the caret where it is.
    OnNextModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); }, "GoToLine");
    action("MenuFormat_GoToLine")->trigger();
    QCOMPARE(text->selStart(), 8);
}

// Real key presses zoom the text, type nothing, and the zoom comes back at
// the next start.
void TestEditorView::zoomKeysZoomAndAreRemembered()
{
    TextArea *text = m_window->text();
    text->setFocus();
    // The bytes before any key press; they must be unchanged afterwards, proving no key typed a
    // character.
    const QByteArray page = text->bytes();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Zoom level expected after the press: Ctrl+Plus, Ctrl+= and keypad plus each zoom in one
        // step, both minus keys zoom out one, giving 1, 2, 3, 2, 1, 2.
        int zoom;
    } presses[] = {{Qt::Key_Plus, Qt::ControlModifier, 1},
                   {Qt::Key_Equal, Qt::ControlModifier, 2},
                   {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 3},
                   {Qt::Key_Minus, Qt::ControlModifier, 2},
                   {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1},
                   {Qt::Key_Plus, Qt::ControlModifier, 2}};
    for (const auto &press : presses) {
        QTest::keyClick(text, press.key, press.modifiers);
        QCOMPARE(zoom(), press.zoom);
    }
    QCOMPARE(text->bytes(), page);
    QVERIFY(action("MenuFormat_ZoomIn")->shortcuts().contains(QKeySequence("Ctrl++")));

    // A new window that runs StartUp comes back at the last level, 2.
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    QCOMPARE(zoom(), 2);
    // The window is shown and made active so the real Ctrl+0 key press reaches the text area.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->text()->setFocus();
    QTest::keyClick(m_window->text(), Qt::Key_0, Qt::ControlModifier);
    // Ctrl+0 resets to no zoom.
    QCOMPARE(zoom(), 0);
    QCOMPARE(m_window->text()->bytes(), page);
    // A further window, built without StartUp, also reads 0, so the reset was saved too.
    m_window = std::make_unique<Form1>();
    QCOMPARE(zoom(), 0);
}

void TestEditorView::wheelZoomIsRemembered()
{
    QWidget *viewport = m_window->text()->viewport();
    const QPointF at = viewport->rect().center();
    // One wheel notch of -120 with Ctrl held zooms out one step to -1.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QCOMPARE(zoom(), -1);
    m_window = std::make_unique<Form1>();
    // The wheel zoom is saved as the keys' zoom is: a new window starts at -1.
    QCOMPARE(zoom(), -1);
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestEditorView)
#include "test_editor_view.moc"
