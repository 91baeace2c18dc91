/*
 * Drives the JavaScript event wizard (JSEvent) the way a user would. Each test either builds the
 * window directly to check its layout and defaults, or opens it through JavascriptEventSubRunner
 * with a hook set by OnNextModal that clicks and types inside it. The helpers Child, Enter and
 * RunEventWizard are shared by all tests. After each run, the test tells the OK and Cancel paths
 * apart by the StringTextModel text, its caret and the UndoStore caption. The last test sends
 * every Events node of the fixed tag tree through ClassifyTreeNode to the same wizard.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "sandbox.h"
#include "tagtree/tag_tree_model.h"
#include "tagtree/tree_dispatch.h"
#include "tools/javascript/js_event_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

// The JavaScript event wizard driven through its controls, reached the way
// the tag tree's event nodes reach it.
class TestJsEventDialog : public QObject
{
    Q_OBJECT
private slots:
    void freshWindow();
    void rowsReadAsSentences_data();
    void rowsReadAsSentences();
    void okInsertsTheChosenScript_data();
    void okInsertsTheChosenScript();
    void cancelInsertsNothing_data();
    void cancelInsertsNothing();
    void everyEventNodeReachesTheWizard();
};

namespace
{

// Looks up a control by object name anywhere under window. A miss is logged with the name and the
// null is still returned, so the failing control's name shows in the test log.
template <typename T> T *Child(QWidget *window, const QString &name)
{
    T *child = window->findChild<T *>(name);
    if (!child) qWarning("no control %s", qPrintable(name));
    return child;
}

// Runs `steps` on the event wizard once it is up; a window the steps left
// open (a failed check) is closed so the test cannot hang.
void RunEventWizard(TextModel &text, UndoStore &undo, const QString &eventName,
                    std::function<void(QDialog *)> steps)
{
    // The hook is set before the runner is called, because that call opens the window. The window
    // is cast to QDialog so that steps and the cleanup below can use isVisible and reject.
    OnNextModal(
        [steps](QWidget *w) {
            auto *window = qobject_cast<QDialog *>(w);
            steps(window);
            if (window->isVisible()) window->reject();
        },
        QStringLiteral("JSEvent"));
    // The event name passed here reappears in the window title, in the inserted attribute and in
    // the undo caption, as the tests below check.
    JavascriptEventSubRunner(text, undo, eventName, nullptr);
}

// Types `value` into the box or combo box `name` as the user would; a combo
// box value from its list is picked from the list instead.
void Enter(QWidget *window, const QString &name, const QString &value)
{
    // findText gives -1 when value is not an item. For example, 'body.text' is listed in Combo1
    // and is chosen by index, while 'parent.main.' is not in Combo2 and is typed instead.
    if (auto *combo = window->findChild<QComboBox *>(name)) {
        const int listed = combo->findText(value);
        if (listed >= 0) {
            combo->setCurrentIndex(listed);
            return;
        }
        // The edit text is cleared so the typed value replaces the current text rather than
        // joining it; typing goes through lineEdit(), which an editable combo box has.
        combo->clearEditText();
        QTest::keyClicks(combo->lineEdit(), value);
        return;
    }
    auto *box = Child<QLineEdit>(window, name);
    // Cleared for the same reason: keyClicks inserts at the caret and keeps what is already there.
    box->clear();
    QTest::keyClicks(box, value);
}

} // namespace

void TestJsEventDialog::freshWindow()
{
    // Built directly, with no event name, so the title lacks the ': onclick = ...' suffix the
    // runner-opened wizard shows.
    JSEvent window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Javascript Event"));
    QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = window.screen()->availableGeometry();
    // The window is centred horizontally to within one pixel, which allows for rounding, and it
    // sits above the vertical centre of the available screen area.
    QVERIFY(qAbs(window.frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(window.frameGeometry().center().y() < screen.center().y());

    // Exactly one of Option1 to Option6 starts checked, and that is Option1.
    for (int i = 1; i <= 6; ++i)
        QCOMPARE(Child<QRadioButton>(&window, QStringLiteral("Option%1").arg(i))->isChecked(),
                 i == 1);
    auto *property = Child<QComboBox>(&window, QStringLiteral("Combo1"));
    QVERIFY(property->isEditable());
    QCOMPARE(property->currentText(), QStringLiteral("bgColor"));
    // The current text bgColor is not itself an item, since item 0 is body.bgColor. That is why OK
    // with only Text2 typed writes document.bgColor='red'.
    QCOMPARE(property->count(), 18);
    QCOMPARE(property->itemText(0), QStringLiteral("body.bgColor"));
    QCOMPARE(property->itemText(16), QStringLiteral("body.scroll"));
    QCOMPARE(property->itemText(17), QStringLiteral("title"));
    auto *prefix = Child<QComboBox>(&window, QStringLiteral("Combo2"));
    QCOMPARE(prefix->currentText(), QString());
    QStringList prefixes;
    for (int i = 0; i < prefix->count(); ++i)
        prefixes << prefix->itemText(i);
    // The empty first item is the one shown at start, which gives location.href with no prefix in
    // the 'load, empty prefix' row.
    QCOMPARE(prefixes, QStringList({"", "parent.FRAMENAME.", "parent."}));

    auto *ok = Child<QPushButton>(&window, QStringLiteral("Command1"));
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    // As the default button, OK is the one pressed when Enter is hit inside the dialog.
    QVERIFY(ok->isDefault());
    QCOMPARE(Child<QPushButton>(&window, QStringLiteral("Command2"))->text(),
             QStringLiteral("&Cancel"));
}

void TestJsEventDialog::rowsReadAsSentences_data()
{
    // Controls in reading order; the words are the captions among them.
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("words");
    // Row 2 reads 'Change [Combo1] of document to: [Text2]'. Label2 carries 'of document' and
    // Label3 carries 'to:'; the combo box and the text box add no words.
    QTest::newRow("1") << QStringList{"Option1", "Text1", "Label1"}
                       << QStringList{"Write", "to document."};
    QTest::newRow("2") << QStringList{"Option2", "Combo1", "Label2", "Label3", "Text2"}
                       << QStringList{"Change", "of document", "to:"};
    QTest::newRow("3") << QStringList{"Option3", "Text3", "Label4"}
                       << QStringList{"Display", "in status bar."};
    QTest::newRow("4") << QStringList{"Option4", "Text4", "Label5", "Combo2"}
                       << QStringList{"Load document with URL", "into"};
    QTest::newRow("5") << QStringList{"Option5", "Text5", "Label6", "Text6"}
                       << QStringList{"Write", "to frame with name:"};
    // Row 6 has no label, so its sentence is the radio button's caption alone.
    QTest::newRow("6") << QStringList{"Option6", "Text7"} << QStringList{"User defined:"};
}

void TestJsEventDialog::rowsReadAsSentences()
{
    QFETCH(QStringList, controls);
    QFETCH(QStringList, words);
    JSEvent window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList read;
    QRect previous;
    for (const QString &name : controls) {
        QWidget *part = Child<QWidget>(&window, name);
        QVERIFY(part);
        // Only radio buttons and labels add text. Line edits and combo boxes are checked for
        // position only.
        if (auto *option = qobject_cast<QRadioButton *>(part)) read << option->text();
        if (auto *label = qobject_cast<QLabel *>(part)) read << label->text();
        // Each control's rectangle is mapped into window coordinates, so controls with different
        // parents are compared on one grid.
        const QRect place(part->mapTo(&window, QPoint()), part->size());
        // previous starts as a null QRect, so the first control of a row is not compared with
        // anything.
        if (!previous.isNull()) {
            // QRect::right() is left() + width() - 1, so two controls may share one pixel column
            // and still pass this check.
            QVERIFY2(place.left() >= previous.right(), qPrintable(name));
            // On the same line: the vertical centres differ by less than half the previous
            // control's height.
            QVERIFY2(qAbs(place.center().y() - previous.center().y()) < previous.height() / 2,
                     qPrintable(name));
        }
        previous = place;
    }
    QCOMPARE(read, words);
}

void TestJsEventDialog::okInsertsTheChosenScript_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("typing"); // "control=value"
    QTest::addColumn<QString>("inserted");

    QTest::newRow("write") << 1 << QStringList{"Text1=hello"}
                           << "onclick=\"document.write('hello');\"";
    QTest::newRow("change the default property")
        << 2 << QStringList{"Text2=red"} << "onclick=\"document.bgColor='red';\"";
    QTest::newRow("change a listed property")
        << 2 << QStringList{"Combo1=body.text", "Text2=000000"}
        << "onclick=\"document.body.text='000000';\"";
    QTest::newRow("status bar") << 3 << QStringList{"Text3=Hi there"}
                                << "onclick=\"window.status='Hi there';\"";
    QTest::newRow("load, empty prefix")
        << 4 << QStringList{"Text4=next.html"} << "onclick=\"location.href='next.html';\"";
    QTest::newRow("load into parent.") << 4 << QStringList{"Text4=a.html", "Combo2=parent."}
                                       << "onclick=\"parent.location.href='a.html';\"";
    QTest::newRow("load into a typed frame")
        << 4 << QStringList{"Text4=b.html", "Combo2=parent.main."}
        << "onclick=\"parent.main.location.href='b.html';\"";
    QTest::newRow("write to frame") << 5 << QStringList{"Text5=hi", "Text6=menu"}
                                    << "onclick=\"parent.menu.document.write('hi');\"";
    QTest::newRow("user defined") << 6 << QStringList{"Text7=alert(1); return false"}
                                  << "onclick=\"alert(1); return false\"";
    QTest::newRow("typed text is not escaped")
        << 1 << QStringList{"Text1=it's \"<b>\""} << "onclick=\"document.write('it's \"<b>\"');\"";
    QTest::newRow("other rows are ignored")
        << 3 << QStringList{"Text1=no", "Text2=no", "Text7=no", "Text3=yes"}
        << "onclick=\"window.status='yes';\"";
    // With Option6 and Text7 left empty the attribute is left out entirely, not written as
    // onclick="".
    QTest::newRow("empty user script inserts nothing") << 6 << QStringList{} << "";
}

void TestJsEventDialog::okInsertsTheChosenScript()
{
    QFETCH(int, option);
    QFETCH(QStringList, typing);
    QFETCH(QString, inserted);
    const QString before = QStringLiteral("<a href=x >link</a>");
    StringTextModel text(before);
    // A bare caret at offset 10, right after '<a href=x ' (ten characters), so the attribute lands
    // inside the tag before '>'.
    text.setSelection(10, 0);
    UndoStore undo(text);
    RunEventWizard(text, undo, QStringLiteral("onclick"), [&](QDialog *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Javascript Event: onclick = ..."));
        QTest::mouseClick(Child<QRadioButton>(window, QStringLiteral("Option%1").arg(option)),
                          Qt::LeftButton);
        for (const QString &entry : typing) {
            // The entry is split at the first '=' only. 'Combo1=body.text' gives the control
            // Combo1 and the value body.text.
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            Enter(window, entry.left(eq), entry.mid(eq + 1));
        }
        QTest::mouseClick(Child<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    });
    // A failed QVERIFY or QCOMPARE inside the hook returns only from the lambda, so the test stops
    // here before comparing the text.
    QVERIFY(!QTest::currentTestFailed());
    // For the 'write' row the text becomes <a href=x onclick="document.write('hello');">link</a>.
    // The caret then sits just after the inserted attribute.
    QCOMPARE(text.text(), before.left(10) + inserted + before.mid(10));
    QCOMPARE(text.selStart(), 10 + inserted.size());
    // OK always leaves an undo step, even when it inserts nothing.
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo onclick"));
    // A single undo restores the original, so the whole insertion is one step.
    undo.undo();
    QCOMPARE(text.text(), before);
}

void TestJsEventDialog::cancelInsertsNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    // Escape closes a QDialog by rejecting it, which is the same result the Cancel button gives.
    QTest::newRow("Esc") << true;
}

void TestJsEventDialog::cancelInsertsNothing()
{
    QFETCH(bool, escape);
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    RunEventWizard(text, undo, QStringLiteral("onload"), [&](QDialog *window) {
        // Text1 is filled first, so a dismissal that inserted anyway would change 'keep'.
        Enter(window, QStringLiteral("Text1"), QStringLiteral("typed"));
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            Child<QPushButton>(window, QStringLiteral("Command2"))->click();
        QVERIFY(!window->isVisible());
    });
    QCOMPARE(text.text(), QStringLiteral("keep"));
    // Dismissing leaves no undo step, unlike OK, which leaves one even when it inserts nothing.
    QVERIFY(!undo.canUndo());
}

void TestJsEventDialog::everyEventNodeReachesTheWizard()
{
    QStringList reached;
    for (const TreeNode &node : FixedTreeNodes(QString(), {})) {
        // Only nodes filed under Events are sent through; every other tree node is skipped.
        if (node.parent != QLatin1String("Events")) continue;
        // Each event node must be routed to JavascriptEvent, and the dispatch argument is the
        // event name handed to the wizard.
        const TreeDispatch dispatch = ClassifyTreeNode(node.key, node.icon);
        QCOMPARE(dispatch.action, TreeAction::JavascriptEvent);
        StringTextModel text;
        UndoStore undo(text);
        QString caption;
        RunEventWizard(text, undo, dispatch.argument, [&](QDialog *window) {
            caption = window->windowTitle();
            // With the default Option1, typing x gives document.write('x'). Because the model
            // starts empty, the whole text must be the key followed by ="document.write('x');".
            Enter(window, QStringLiteral("Text1"), QStringLiteral("x"));
            Child<QPushButton>(window, QStringLiteral("Command1"))->click();
        });
        QCOMPARE(caption,
                 QStringLiteral("Javascript Event: ") + node.key + QStringLiteral(" = ..."));
        QCOMPARE(text.text(), node.key + QStringLiteral("=\"document.write('x');\""));
        QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo ") + node.key);
        reached << node.key;
    }
    // 48 event nodes in tree order; the first and last are pinned so that a lost or reordered node
    // shows up.
    QCOMPARE(reached.size(), 48);
    QCOMPARE(reached.first(), QStringLiteral("onafterupdate"));
    QCOMPARE(reached.last(), QStringLiteral("onselectstart"));
}

QTEST_MAIN(TestJsEventDialog)
#include "test_js_event_dialog.moc"
