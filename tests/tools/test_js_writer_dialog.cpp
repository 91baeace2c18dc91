/*
 * Drives the "Write Dynamically" dialog through its own controls, both as a bare window and as the
 * modal that ShowJSWriter opens over a text model with an undo store. RunWriter hands each test's
 * steps to the next modal named "JSWriter", and Child and ClickEntry reach the controls by their
 * object names. The tests cover the fresh window's contents, which controls are enabled, the
 * statement that OK puts in place of the selection along with its undo step, and the three ways of
 * closing without inserting anything.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "sandbox.h"
#include "tools/javascript/js_writer_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// "Write Dynamically" driven through its controls.
class TestJsWriterDialog : public QObject
{
    Q_OBJECT
private slots:
    void freshWindow();
    void okFollowsTheChoiceAndTheBoxesFollowTheTick();
    void okInsertsTheStatement_data();
    void okInsertsTheStatement();
    void closingInsertsNothing_data();
    void closingInsertsNothing();
};

namespace
{

// Looks a control up by object name and warns with that name when it is absent, so a renamed
// control shows up in the test log. The pointer it returns is null in that case.
template <typename T> T *Child(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

// Runs ShowJSWriter with the given steps played on its modal window. After the steps, the dialog
// is rejected if it is still showing, so the modal loop always returns, even when a step failed
// and returned early.
void RunWriter(TextModel &text, UndoStore &undo, std::function<void(QDialog *)> steps)
{
    // The callback has to be registered before ShowJSWriter, because the dialog's own event loop
    // blocks until the window closes.
    OnNextModal(
        [steps](QWidget *w) {
            auto *window = qobject_cast<QDialog *>(w);
            steps(window);
            if (window->isVisible()) window->reject();
        },
        QStringLiteral("JSWriter"));
    ShowJSWriter(text, undo, nullptr);
}

// Clicks an entry of the attribute list as a user would. The entry's text must match exactly one
// item.
void ClickEntry(QWidget *window, const QString &entry)
{
    auto *list = Child<QListWidget>(window, "List1");
    const QList<QListWidgetItem *> found = list->findItems(entry, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    // Scrolling first puts the item's rectangle inside the viewport, so the click at its centre
    // lands on it.
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.first()).center());
}

} // namespace

// Checks the window before anything is chosen: its title and close box, the 26 attribute entries
// (spot-checked at the first, the eighteenth and the last), the ticked box, the labels bound as
// buddies to the two text boxes, and OK as the default button.
void TestJsWriterDialog::freshWindow()
{
    JSWriter window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Javascript: Write To Document"));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(Child<QLabel>(&window, "Label1")->text(),
             QStringLiteral("Select an attribute to write dynamically:"));
    auto *list = Child<QListWidget>(&window, "List1");
    QCOMPARE(list->count(), 26);
    QCOMPARE(list->item(0)->text(), QStringLiteral("document.title"));
    QCOMPARE(list->item(17)->text(), QStringLiteral("document.body.title"));
    QCOMPARE(list->item(25)->text(), QStringLiteral("location.href"));
    auto *check = Child<QCheckBox>(&window, "Check1");
    QCOMPARE(check->text(), QStringLiteral("Add custom text/html:"));
    QVERIFY(check->isChecked());
    QCOMPARE(Child<QLabel>(&window, "Label2")->text(), QStringLiteral("Text before attribute:"));
    QCOMPARE(Child<QLabel>(&window, "Label2")->buddy(), Child<QLineEdit>(&window, "Text1"));
    QCOMPARE(Child<QLabel>(&window, "Label3")->text(), QStringLiteral("Text after attribute:"));
    QCOMPARE(Child<QLabel>(&window, "Label3")->buddy(), Child<QLineEdit>(&window, "Text2"));
    auto *ok = Child<QPushButton>(&window, "Command1");
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(Child<QPushButton>(&window, "Command2")->text(), QStringLiteral("&Cancel"));
    // No entry is chosen yet, so there is no statement to build.
    QCOMPARE(window.script(), QString());
}

// OK stays disabled until an entry is clicked, and the tick box switches both text boxes together.
void TestJsWriterDialog::okFollowsTheChoiceAndTheBoxesFollowTheTick()
{
    JSWriter window;
    window.show();
    // The window has to be active, or setFocus would not take and the focus check below would time
    // out.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *ok = Child<QPushButton>(&window, "Command1");
    auto *list = Child<QListWidget>(&window, "List1");
    // The list taking the focus is not a choice.
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QVERIFY(!ok->isEnabled());
    ClickEntry(&window, QStringLiteral("document.URL"));
    QVERIFY(ok->isEnabled());

    auto *check = Child<QCheckBox>(&window, "Check1");
    auto *before = Child<QLineEdit>(&window, "Text1");
    auto *after = Child<QLineEdit>(&window, "Text2");
    QVERIFY(before->isEnabled() && after->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(!before->isEnabled() && !after->isEnabled());
    QTest::mouseClick(check, Qt::LeftButton);
    QVERIFY(before->isEnabled() && after->isEnabled());
}

// Each row gives the entry to click, whether custom text stays ticked, what is typed into the two
// boxes, and the exact statement expected in the text.
void TestJsWriterDialog::okInsertsTheStatement_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("inserted");

    // With the box ticked, the two texts are quoted on either side of the attribute and joined
    // with +.
    QTest::newRow("custom text around") << "document.lastModified" << true << "Updated: "
                                        << "<br>"
                                        << "document.write('Updated: '+document.lastModified"
                                           "+'<br>');";
    QTest::newRow("custom, boxes empty") << "document.title" << true << ""
                                         << ""
                                         << "document.write(''+document.title+'');";
    // The boxes are typed into before the tick is cleared, so this row shows their text is left
    // out, not merely missing.
    QTest::newRow("no custom text") << "location.href" << false << "ignored"
                                    << "ignored"
                                    << "document.write(location.href);";
}

void TestJsWriterDialog::okInsertsTheStatement()
{
    QFETCH(QString, entry);
    QFETCH(bool, custom);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, inserted);
    // With selection (3, 3), "OLD" is selected, so the statement should replace exactly those
    // three characters.
    StringTextModel text(QStringLiteral("<p>OLD</p>"));
    text.setSelection(3, 3);
    UndoStore undo(text);
    RunWriter(text, undo, [&](QDialog *window) {
        ClickEntry(window, entry);
        QTest::keyClicks(Child<QLineEdit>(window, "Text1"), before);
        QTest::keyClicks(Child<QLineEdit>(window, "Text2"), after);
        // A click clears the tick, because it starts ticked.
        if (!custom) QTest::mouseClick(Child<QCheckBox>(window, "Check1"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    });
    // A failed check inside the callback only returns from the lambda, so the failure is caught
    // here before the text is compared.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(text.text(), QStringLiteral("<p>") + inserted + QStringLiteral("</p>"));
    // The caret ends just after the inserted statement with nothing selected. For the "no custom
    // text" row that is 3 + 30 = 33.
    QCOMPARE(text.selStart(), 3 + inserted.size());
    QCOMPARE(text.selLength(), 0);
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo Dynamic Content"));
    undo.undo();
    QCOMPARE(text.text(), QStringLiteral("<p>OLD</p>"));
}

// Encodes each way of closing as a number for the row: 0 is the Cancel button, 1 is the Esc key, 2
// is the close box.
void TestJsWriterDialog::closingInsertsNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Esc") << 1;
    QTest::newRow("close box") << 2;
}

void TestJsWriterDialog::closingInsertsNothing()
{
    QFETCH(int, how);
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    RunWriter(text, undo, [&](QDialog *window) {
        // An entry is chosen first, so OK would be available, and each way of closing is tested
        // with a statement ready to insert.
        ClickEntry(window, QStringLiteral("document.URL"));
        if (how == 0) Child<QPushButton>(window, "Command2")->click();
        if (how == 1) QTest::keyClick(window, Qt::Key_Escape);
        if (how == 2) window->close();
        QVERIFY(!window->isVisible());
    });
    // The text is unchanged and nothing was pushed onto the undo store.
    QCOMPARE(text.text(), QStringLiteral("keep"));
    QVERIFY(!undo.canUndo());
}

QTEST_MAIN(TestJsWriterDialog)
#include "test_js_writer_dialog.moc"
