/*
 * Tests several documents open in tabs of one main window, started fresh in a sandbox for each
 * test. The shortcuts are sent to the text area with Ctrl: T opens a new tab, PageUp and Tab move
 * between tabs, W closes one, Z undoes and S saves. Save questions are answered by handlers
 * registered for the next modal box named SaveChangesQuestion, before the key or close call that
 * raises them. The checks follow each tab's text, file on disk, saved flag, undo history, caret,
 * recovery copy and syntax colouring. They also check the session that comes back when the window
 * is started again.
 */
#include <QtTest>

#include "document/document_controller.h"
#include "editor/text_area.h"
#include "main_window_fixture.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/document_tabs.h"
#include "ui/main_window.h"
#include "ui/recovery_ui.h"

#include <Qsci/qscilexerhtml.h>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>

// Several documents in one window: each tab keeps its own text, file, saved
// flag, history, caret and recovery copy; the questions that guard unsaved
// work are asked per tab and can be called off; the tabs come back at the
// next start.
class TestDocumentTabs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void eachTabKeepsItsOwnDocument();
    void anOpenFileIsShownInItsTab();
    void closingAModifiedTab_data();
    void closingAModifiedTab();
    void closingTheLastTabLeavesANewDocument();
    void quittingAsksForEachModifiedTab();
    void tabsComeBackAtTheNextStart();
    void aMiddleClickClosesATab();
    void coloursFollowEachTab();

private:
    QAction *action(const char *name) { return w->findChild<QAction *>(QString::fromLatin1(name)); }
    QTabBar *bar() { return w->findChild<QTabBar *>(QStringLiteral("DocumentTabs")); }
    // Sends k to the text area with Ctrl unless other modifiers are given.
    void key(int k, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        QTest::keyClick(w->text(), Qt::Key(k), m);
    }
    void type(const QString &text) { TypeKeys(w->text(), text); }
    QString page(const QString &name, const QByteArray &bytes)
    {
        return box->writeFile(QStringLiteral("site/") + name, bytes);
    }
    void startWindow();
    // Answers the next save question with `button` (-1: Escape); its text
    // goes into *text.
    void answerSaveQuestion(int button, QString *text = nullptr);

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<Form1> w;
};

void TestDocumentTabs::init()
{
    box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    startWindow();
}

void TestDocumentTabs::startWindow()
{
    w = StartMainWindow();
}

void TestDocumentTabs::cleanup()
{
    // Marks the shown document as saved before the window is destroyed, whatever state the test
    // left it in.
    if (w) w->state().SavedTF = true;
    w.reset();
    // The window is destroyed before the sandbox.
    box.reset();
}

void TestDocumentTabs::answerSaveQuestion(int button, QString *text)
{
    OnNextModal(
        [button, text](QWidget *dialog) {
            auto *question = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(question);
            if (text) *text = question->text();
            // A negative button means the question is dismissed with Escape instead of a click.
            if (button < 0)
                QTest::keyClick(question, Qt::Key_Escape);
            else
                question->button(QMessageBox::StandardButton(button))->click();
        },
        QStringLiteral("SaveChangesQuestion"));
}

void TestDocumentTabs::eachTabKeepsItsOwnDocument()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>\r\n");
    const QString b = page(QStringLiteral("b.html"), "<p>b</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(a));
    QCOMPARE(w->tabs()->count(), 1); // the untouched new document made way
    w->text()->setSelection(3, 0);
    // Typed at offset 3, after "<p>", so a.html reads "<p>one a</p>" and its tab gets the
    // asterisk.
    type(QStringLiteral("one "));
    QCOMPARE(bar()->tabText(0), QStringLiteral("*a.html"));
    QCOMPARE(bar()->tabToolTip(0), QFileInfo(a).absoluteFilePath());

    key(Qt::Key_T); // New Tab
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled - Veltrano"));
    // The new tab does not offer to undo the typing done in a.html.
    QVERIFY(!action("MenuFormat_Undo")->isEnabled() ||
            action("MenuFormat_Undo")->text() != QStringLiteral("&Undo Typing"));
    QVERIFY(w->tabs()->openInNewTab(b));
    QCOMPARE(w->tabs()->count(), 2); // into the new tab, still untouched
    w->text()->setSelection(3, 0);
    type(QStringLiteral("two "));
    QCOMPARE(w->text()->bytes(), QByteArray("<p>two b</p>\r\n"));

    key(Qt::Key_PageUp); // back to a.html, as it was left
    QCOMPARE(w->tabs()->current(), 0);
    QCOMPARE(w->text()->bytes(), QByteArray("<p>one a</p>\r\n"));
    QCOMPARE(w->windowTitle(), QStringLiteral("a.html - Veltrano"));
    QVERIFY(!w->state().SavedTF);
    // The caret comes back where it was left: 3 plus the four typed characters gives 7.
    QCOMPARE(w->text()->selStart(), 7);
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo Typing"));
    // One undo takes out all of "one ". Saving then writes the file back with its first content
    // and clears the asterisk.
    key(Qt::Key_Z);
    QCOMPARE(w->text()->bytes(), QByteArray("<p>a</p>\r\n"));
    key(Qt::Key_S);
    QVERIFY(w->state().SavedTF);
    QCOMPARE(bar()->tabText(0), QStringLiteral("a.html"));

    key(Qt::Key_Tab); // Ctrl+Tab: b.html still unsaved, its history its own
    QCOMPARE(w->tabs()->current(), 1);
    QVERIFY(!w->state().SavedTF);
    QCOMPARE(bar()->tabText(1), QStringLiteral("*b.html"));
    key(Qt::Key_Z);
    QCOMPARE(w->text()->bytes(), QByteArray("<p>b</p>\r\n"));
    key(Qt::Key_Z); // nothing further: the history starts at the open
    QCOMPARE(w->text()->bytes(), QByteArray("<p>b</p>\r\n"));
    // Neither file on disk was changed by the edits, because a.html was saved after its undo.
    QCOMPARE(ReadAll(b), QByteArray("<p>b</p>\r\n"));
    QCOMPARE(ReadAll(a), QByteArray("<p>a</p>\r\n"));
}

void TestDocumentTabs::anOpenFileIsShownInItsTab()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(a));
    key(Qt::Key_T);
    // The file is already open in tab 0, so openAt switches there and puts the caret at 2 instead
    // of opening the file again.
    QVERIFY(w->openAt(a, 0, 2));
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(w->tabs()->current(), 0);
    QCOMPARE(w->text()->selStart(), 2);
    // A file that cannot be read opens no tab, and the tab shown stays.
    QString title;
    // Registered before the open, which reports the missing file in a modal box.
    AnswerMessageBox(QMessageBox::Ok, &title);
    QVERIFY(!w->tabs()->openInNewTab(box->root() + QStringLiteral("/site/none.html")));
    QCOMPARE(title, QStringLiteral("File Not Found"));
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(w->tabs()->current(), 0);
}

void TestDocumentTabs::closingAModifiedTab_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("tabsLeft");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << 1 << QByteArray("<p>x a</p>\r\n");
    QTest::newRow("No") << int(QMessageBox::No) << 1 << QByteArray("<p>a</p>\r\n");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << 2 << QByteArray("<p>a</p>\r\n");
    QTest::newRow("Escape") << -1 << 2 << QByteArray("<p>a</p>\r\n");
}

void TestDocumentTabs::closingAModifiedTab()
{
    QFETCH(int, answer);
    QFETCH(int, tabsLeft);
    QFETCH(QByteArray, file);
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>\r\n");
    const QString b = page(QStringLiteral("b.html"), "<p>b</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(b));
    // b.html is tab 0 and a.html is tab 1, the one shown; the edit and the recovery copy belong to
    // a.html.
    QVERIFY(w->tabs()->openInNewTab(a));
    w->text()->setSelection(3, 0);
    type(QStringLiteral("x "));
    w->recovery()->saveCopyNow();
    // The copy is written in the background, so the test waits until writing is done before
    // reading its path.
    QTRY_VERIFY(!w->recovery()->writing());
    const QString copy = w->recovery()->copyPath();
    QVERIFY(QFileInfo::exists(copy));

    QString text;
    answerSaveQuestion(answer, &text);
    key(Qt::Key_W);
    QCOMPARE(text, QStringLiteral("Save changes to a.html?"));
    QCOMPARE(w->tabs()->count(), tabsLeft);
    QCOMPARE(ReadAll(a), file);
    // Two tabs left means Cancel or Escape: a.html keeps its edit and its recovery copy. Otherwise
    // the tab closed and b.html is shown, and the copy is gone whether the edit was saved or
    // dropped.
    if (tabsLeft == 2) {
        QCOMPARE(w->text()->bytes(), QByteArray("<p>x a</p>\r\n"));
        QVERIFY(QFileInfo::exists(copy));
    } else {
        QCOMPARE(w->text()->bytes(), QByteArray("<p>b</p>\r\n"));
        QVERIFY(!QFileInfo::exists(copy));
    }
}

void TestDocumentTabs::closingTheLastTabLeavesANewDocument()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(a));
    key(Qt::Key_W);
    QCOMPARE(w->tabs()->count(), 1);
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled - Veltrano"));
    // The document left behind is shown as modified even though nothing was typed, yet closing it
    // again asks nothing.
    QCOMPARE(bar()->tabText(0), QStringLiteral("*Untitled"));
    key(Qt::Key_W); // an untouched new document goes without a question
    QCOMPARE(w->tabs()->count(), 1);

    // One key typed into it, and closing asks; Cancel keeps the key.
    type(QStringLiteral("x"));
    QString text;
    answerSaveQuestion(QMessageBox::Cancel, &text);
    key(Qt::Key_W);
    QCOMPARE(text, QStringLiteral("Save changes to Untitled?"));
    QVERIFY(w->text()->bytes().contains('x'));
}

void TestDocumentTabs::quittingAsksForEachModifiedTab()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>\r\n");
    const QString b = page(QStringLiteral("b.html"), "<p>b</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(a));
    // Typed at the caret, which is at the start, so a.html becomes "1<p>a</p>".
    type(QStringLiteral("1"));
    QVERIFY(w->tabs()->openInNewTab(b));
    type(QStringLiteral("2"));
    // No for the shown one, Cancel for the other: nothing is lost.
    QStringList asked;
    // The second handler is registered from inside the first, before No is clicked, because the
    // question for a.html comes only after b.html's question is answered.
    OnNextModal(
        [&](QWidget *dialog) {
            auto *question = qobject_cast<QMessageBox *>(dialog);
            asked << question->text();
            question->button(QMessageBox::No)->click();
            OnNextModal(
                [&](QWidget *second) {
                    auto *next = qobject_cast<QMessageBox *>(second);
                    asked << next->text();
                    next->button(QMessageBox::Cancel)->click();
                },
                QStringLiteral("SaveChangesQuestion"));
        },
        QStringLiteral("SaveChangesQuestion"));
    // Cancel on any question calls off the whole close: close returns false and the window stays.
    QVERIFY(!w->close());
    QCOMPARE(asked, QStringList({"Save changes to b.html?", "Save changes to a.html?"}));
    QVERIFY(w->isVisible());
    // Both tabs stay even though b.html's question got No, and a.html, asked last, is the tab
    // shown.
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(w->text()->bytes(), QByteArray("1<p>a</p>\r\n"));
    QCOMPARE(ReadAll(a), QByteArray("<p>a</p>\r\n"));
}

void TestDocumentTabs::tabsComeBackAtTheNextStart()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>\r\nline two\r\n");
    const QString b = page(QStringLiteral("b.html"), "<p>b</p>\r\n");
    const QString c = page(QStringLiteral("c.html"), "<p>c</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(a));
    w->text()->setCursorPosition(1, 4);
    QVERIFY(w->tabs()->openInNewTab(b));
    QVERIFY(w->tabs()->openInNewTab(c));
    w->tabs()->switchTo(0);
    // After this close, a new start brings back the open tabs, their order, the current tab and
    // its caret. c.html is removed before that start.
    QVERIFY(w->close());
    w.reset();
    QVERIFY(QFile::remove(c));

    startWindow();
    // c.html is left out because its file is gone, and the info bar counts it as not found.
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(bar()->tabText(0), QStringLiteral("a.html"));
    QCOMPARE(bar()->tabText(1), QStringLiteral("b.html"));
    QCOMPARE(w->tabs()->current(), 0);
    int line = -1, column = -1;
    w->text()->getCursorPosition(&line, &column);
    QCOMPARE(line, 1);
    QCOMPARE(column, 4);
    auto *info = w->findChild<QLabel *>(QStringLiteral("InfoBarCaption"));
    QVERIFY(info);
    QVERIFY2(info->text().contains(QStringLiteral("1 file of the last session not found")),
             qPrintable(info->text()));

    // A file named on the command line joins the tabs rather than replacing one.
    const QString d = page(QStringLiteral("d.html"), "<p>d</p>\r\n");
    // d.html is added after the restored tabs and becomes the tab shown.
    w->openFromCommandLine(d);
    QCOMPARE(w->tabs()->count(), 3);
    QCOMPARE(bar()->tabText(w->tabs()->current()), QStringLiteral("d.html"));
    QCOMPARE(bar()->tabText(0), QStringLiteral("a.html"));
}

void TestDocumentTabs::aMiddleClickClosesATab()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>\r\n");
    const QString b = page(QStringLiteral("b.html"), "<p>b</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(a));
    QVERIFY(w->tabs()->openInNewTab(b));
    const QString c = page(QStringLiteral("c.html"), "<p>c</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(c));
    // Dragged into another order, each tab keeps its document.
    bar()->moveTab(2, 0);
    QCOMPARE(bar()->tabText(0), QStringLiteral("c.html"));
    QCOMPARE(w->tabs()->current(), 0);
    QCOMPARE(w->text()->bytes(), QByteArray("<p>c</p>\r\n"));
    w->tabs()->switchTo(1);
    QCOMPARE(w->text()->bytes(), QByteArray("<p>a</p>\r\n"));
    // A middle click on a.html, at index 1, closes it without a question since it is unchanged.
    // b.html moves into index 1 and is shown.
    QTest::mouseClick(bar(), Qt::MiddleButton, Qt::NoModifier, bar()->tabRect(1).center());
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(bar()->tabText(0), QStringLiteral("c.html"));
    QCOMPARE(bar()->tabText(1), QStringLiteral("b.html"));
    QCOMPARE(w->text()->bytes(), QByteArray("<p>b</p>\r\n"));
    w->tabs()->switchTo(0);
    QCOMPARE(w->text()->bytes(), QByteArray("<p>c</p>\r\n"));
}

// Each document shown is coloured as the user wants it, whether it was
// coloured when it was parked or not.
void TestDocumentTabs::coloursFollowEachTab()
{
    // One line of tags followed by 100000 lines of 19 bytes each, about 1.9 MB, so the checks
    // below wait for its colouring with QTRY_VERIFY.
    const QByteArray big = "<p>x</p>\r\n" + QByteArray("<b>text</b> words\r\n").repeated(100000);
    const QString a = page(QStringLiteral("a.html"), big);
    const QString b = page(QStringLiteral("b.html"), "<p>b</p>\r\n");
    // Position 1 is the p of the first "<p>" tag. It counts as styled only when, after a repaint,
    // the lexer has given it the HTML tag style.
    const auto tagStyled = [this]() {
        w->text()->repaint();
        QCoreApplication::processEvents();
        return w->text()->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 1UL) ==
               QsciLexerHTML::Tag;
    };
    QAction *colouring = action("MenuFormat_SyntaxColouring");
    // Colouring is switched on first, whatever state the settings left it in.
    if (!colouring->isChecked()) colouring->trigger();
    QVERIFY(w->tabs()->openInNewTab(a));
    QTRY_VERIFY(tagStyled());
    QVERIFY(w->tabs()->openInNewTab(b));
    QTRY_VERIFY(tagStyled());
    w->tabs()->switchTo(0);
    QTRY_VERIFY(tagStyled());
    // Parking the large document and showing it again keeps its bytes intact.
    QCOMPARE(w->text()->bytes(), big);
    w->tabs()->switchTo(1);
    colouring->trigger(); // off for the document shown, and for the others when shown
    // Switching colouring off takes effect at once, so these checks do not wait.
    QVERIFY(!tagStyled());
    w->tabs()->switchTo(0);
    QVERIFY(!tagStyled());
    QVERIFY(!colouring->isChecked());
    colouring->trigger();
    QTRY_VERIFY(tagStyled());
}

QTEST_MAIN(TestDocumentTabs)
#include "test_document_tabs.moc"
