/*
 * Tests the dialog behind AskValue. Each test hands OnNextModal the steps to run on the box once
 * it is up, then checks both the string AskValue returns and Shared().GetSetValue. Because init
 * seeds that shared value first, a pass shows the box overwrote it, clearing it on cancel or an
 * empty field.
 */
#include <QtTest>

#include "sandbox.h"
#include "state/editor_state.h"
#include "widgets/uc_input_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class TestUCInputBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void setReturnsTheEditedValue();
    void cancelAndEmptyReturnNothing_data();
    void cancelAndEmptyReturnNothing();
};

namespace
{

// findChild returns null when no child of type T carries that object name.
template <typename T> T *Child(QWidget *box, const char *name)
{
    return box->findChild<T *>(QLatin1String(name));
}

// Asks for a value and runs `steps` on the box once it is up; a box the steps
// left open (a failed check) is cancelled so the test cannot hang.
QString Ask(const QString &label, const QString &initial, std::function<void(QDialog *)> steps)
{
    OnNextModal(
        [steps](QWidget *w) {
            auto *box = qobject_cast<QDialog *>(w);
            steps(box);
            // A check that failed returns early from the steps with the box still open; rejecting
            // it lets AskValue return.
            if (box->isVisible()) box->reject();
        },
        QStringLiteral("UCInputBox"));
    return AskValue(nullptr, label, initial);
}

} // namespace

void TestUCInputBox::init()
{
    // Runs before every test and data row, so a stale value cannot pass for the dialog's own
    // result.
    Shared().GetSetValue = QStringLiteral("left over");
}

void TestUCInputBox::setReturnsTheEditedValue()
{
    const QString value = Ask("size (1-5)=", "3", [](QDialog *box) {
        QCOMPARE(box->windowTitle(), QStringLiteral("Set Property"));
        QVERIFY(!(box->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(box->minimumSize(), box->maximumSize());
        QVERIFY(!Child<QLabel>(box, "Image1")->pixmap().isNull());
        auto *label = Child<QLabel>(box, "Label1");
        QCOMPARE(label->text(), QStringLiteral("size (1-5)="));
        QVERIFY(label->alignment() & Qt::AlignRight);
        auto *set = Child<QPushButton>(box, "Command1");
        QCOMPARE(set->text(), QStringLiteral("&Set"));
        QVERIFY(set->isDefault());
        QCOMPARE(Child<QPushButton>(box, "Command2")->text(), QStringLiteral("&Cancel"));

        auto *text = Child<QLineEdit>(box, "Text1");
        QCOMPARE(text->text(), QStringLiteral("3"));
        // Cursor after the "3" and no selection, so typed "+1" is appended, not a replacement,
        // giving "3+1".
        QCOMPARE(text->cursorPosition(), 1);
        QVERIFY(!text->hasSelectedText());
        QCOMPARE(box->focusWidget(), text);
        // Typing goes after the old value; Enter is the Set button.
        QTest::keyClicks(text, QStringLiteral("+1"));
        QTest::keyClick(text, Qt::Key_Return);
        QVERIFY(!box->isVisible());
    });
    // A failed QVERIFY or QCOMPARE inside the lambda only leaves the lambda, so the failure is
    // caught here.
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(value, QStringLiteral("3+1"));
    QCOMPARE(Shared().GetSetValue, QStringLiteral("3+1"));
}

void TestUCInputBox::cancelAndEmptyReturnNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancel button") << "Command2";
    QTest::newRow("escape") << "Escape";
    QTest::newRow("set with empty field") << "empty";
}

void TestUCInputBox::cancelAndEmptyReturnNothing()
{
    QFETCH(QString, how);
    const QString value = Ask("bgcolor=", "ffffff", [how](QDialog *box) {
        auto *text = Child<QLineEdit>(box, "Text1");
        // With "ffffff00" in the field, an empty result shows neither the edit nor the initial
        // value came back.
        QTest::keyClicks(text, QStringLiteral("00"));
        if (how == QLatin1String("Command2")) {
            Child<QPushButton>(box, "Command2")->click();
        } else if (how == QLatin1String("Escape")) {
            QTest::keyClick(text, Qt::Key_Escape);
        } else {
            // Set on an empty field returns the same empty string as cancelling.
            text->clear();
            Child<QPushButton>(box, "Command1")->click();
        }
        QVERIFY(!box->isVisible());
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(value, QString());
    QCOMPARE(Shared().GetSetValue, QString());
}

QTEST_MAIN(TestUCInputBox)
#include "test_uc_input_box.moc"
