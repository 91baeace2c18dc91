#include <QtTest>

#include "document/document_controller.h"
#include "main_window_fixture.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/recovery_ui.h"
#include "editor/text_area.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

// Everyday editing through the real window never loses what was typed: the
// undo history never reaches another document or drops typing, and every
// question that guards unsaved work can be called off.
class TestWorkKept : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void undoAfterOpenLeavesTheFile();
    void typingAfterAGeneratorIsUndoneOnItsOwn();
    void redoStepsGoWithNewTyping();
    void autoCorrectionIsAStepOfItsOwn();
    void saveQuestionCalledOff_data();
    void saveQuestionCalledOff();
    void saveAsCalledOffKeepsTheWindowOpen();
    void encodingShownAndChosen();

private:
    QAction *action(const char *name) { return w->findChild<QAction *>(QString::fromLatin1(name)); }
    void key(int k, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        QTest::keyClick(w->text(), Qt::Key(k), m);
    }
    void type(const QString &text) { TypeKeys(w->text(), text); }
    QString site() const { return box->root() + QStringLiteral("/site/"); }

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<Form1> w;
};

void TestWorkKept::init()
{
    box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    QDir().mkpath(site());
    w = StartMainWindow();
}

void TestWorkKept::cleanup()
{
    w.reset();
    box.reset();
}

void TestWorkKept::undoAfterOpenLeavesTheFile()
{
    const QByteArray page = "<p>mine</p>\r\n";
    box->writeFile(QStringLiteral("site/page.html"), page);
    QVERIFY(w->document().OpenASCII(site(), QStringLiteral("page.html")));
    QVERIFY(!action("MenuFormat_Undo")->isEnabled());
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo"));
    key(Qt::Key_Z);
    QCOMPARE(w->text()->bytes(), page);
    w->state().SavedTF = false;
    key(Qt::Key_S);
    QCOMPARE(ReadAll(site() + QStringLiteral("page.html")), page);
}

void TestWorkKept::typingAfterAGeneratorIsUndoneOnItsOwn()
{
    w->text()->load("abc", true);
    w->text()->setSelection(1, 1);
    key(Qt::Key_B); // Bold around "b"
    QCOMPARE(w->text()->text(), QStringLiteral("a<b>b</b>c"));
    QCoreApplication::processEvents();
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo Bold"));
    w->text()->setSelection(10, 0);
    type(QStringLiteral(" one two"));
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo Typing"));
    key(Qt::Key_Z); // a word at a time
    QCOMPARE(w->text()->text(), QStringLiteral("a<b>b</b>c one "));
    key(Qt::Key_Z);
    QCOMPARE(w->text()->text(), QStringLiteral("a<b>b</b>c"));
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo Bold"));
    QCOMPARE(action("MenuFormat_Redo")->text(), QStringLiteral("&Redo Typing"));
    key(Qt::Key_Z);
    QCOMPARE(w->text()->text(), QStringLiteral("abc"));
    QCOMPARE(w->text()->selStart(), 1); // the selection Bold found
    QCOMPARE(w->text()->selLength(), 1);
    QVERIFY(!action("MenuFormat_Undo")->isEnabled());
    key(Qt::Key_Y);
    key(Qt::Key_Y);
    key(Qt::Key_Y);
    QCOMPARE(w->text()->text(), QStringLiteral("a<b>b</b>c one two"));
    QCOMPARE(w->text()->selStart(), w->text()->length());
}

void TestWorkKept::redoStepsGoWithNewTyping()
{
    w->text()->load("", true);
    type(QStringLiteral("alpha beta"));
    key(Qt::Key_Z);
    QCOMPARE(w->text()->text(), QStringLiteral("alpha "));
    type(QStringLiteral("X"));
    QVERIFY(!action("MenuFormat_Redo")->isEnabled());
    key(Qt::Key_Y);
    QCOMPARE(w->text()->text(), QStringLiteral("alpha X"));
    // Backspaces are one step, given back whole.
    key(Qt::Key_Backspace, Qt::NoModifier);
    key(Qt::Key_Backspace, Qt::NoModifier);
    key(Qt::Key_Backspace, Qt::NoModifier);
    QCOMPARE(w->text()->text(), QStringLiteral("alph"));
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo Delete"));
    key(Qt::Key_Z);
    QCOMPARE(w->text()->text(), QStringLiteral("alpha X"));
}

void TestWorkKept::autoCorrectionIsAStepOfItsOwn()
{
    w->text()->load("", true);
    type(QStringLiteral("go c:\\"));
    QCOMPARE(w->text()->text(), QStringLiteral("go file:///c:/"));
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo Auto-Correct"));
    key(Qt::Key_Z); // the typing stays, uncorrected, and is not corrected again
    QCOMPARE(w->text()->text(), QStringLiteral("go c:\\"));
    key(Qt::Key_Z);
    QCOMPARE(w->text()->text(), QStringLiteral("go "));
}

// Escape, closing the box and Cancel at "Save changes to ...?" stop the
// command: the text, the file and the recovery copy stay as they were.
void TestWorkKept::saveQuestionCalledOff_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::newRow("close, Escape") << "close" << -1;
    QTest::newRow("close, Cancel") << "close" << int(QMessageBox::Cancel);
    QTest::newRow("Quit, Escape") << "MenuFile_Quit" << -1;
    QTest::newRow("New, Escape") << "MenuFile_New" << -1;
    QTest::newRow("New, Cancel") << "MenuFile_New" << int(QMessageBox::Cancel);
}

void TestWorkKept::saveQuestionCalledOff()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    box->writeFile(QStringLiteral("site/page.html"), "<p>old</p>\r\n");
    QVERIFY(w->document().OpenASCII(site(), QStringLiteral("page.html")));
    w->state().SavedTF = true;
    w->text()->setSelection(3, 0);
    type(QStringLiteral("typed "));
    w->recovery()->saveCopyNow();
    QTRY_VERIFY(!w->recovery()->writing());
    const QString copy = w->recovery()->copyPath();
    QVERIFY(QFileInfo::exists(copy));
    const QByteArray typed = w->text()->bytes();

    QString title, text;
    OnNextModal(
        [&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            if (answer < 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(answer))->click();
        },
        QStringLiteral("SaveChangesQuestion"));
    if (command == QLatin1String("close"))
        QVERIFY(!w->close());
    else
        action(command.toLatin1().constData())->trigger();
    QCOMPARE(text, QStringLiteral("Save changes to page.html?"));
    QVERIFY(w->isVisible());
    QCOMPARE(w->text()->bytes(), typed);
    QVERIFY(!w->state().SavedTF);
    QCOMPARE(w->windowTitle(), QStringLiteral("page.html - Veltrano"));
    QCOMPARE(ReadAll(site() + QStringLiteral("page.html")), QByteArray("<p>old</p>\r\n"));
    QVERIFY(QFileInfo::exists(copy));
}

void TestWorkKept::saveAsCalledOffKeepsTheWindowOpen()
{
    type(QStringLiteral("draft"));
    const QByteArray typed = w->text()->bytes();
    OnNextModal(
        [](QWidget *dialog) {
            // Yes, then Cancel in the Save As dialog that follows.
            OnNextModal(
                [](QWidget *files) { files->findChild<QPushButton *>("Command2")->click(); },
                QStringLiteral("UCDialog"));
            qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Yes)->click();
        },
        QStringLiteral("SaveChangesQuestion"));
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(w->text()->bytes(), typed);
    QVERIFY(!w->state().SavedTF);
}

// The window shows what the file is written in; a typed character that
// encoding lacks is asked about at Ctrl+S; the file can be read again in
// another encoding from the File menu.
void TestWorkKept::encodingShownAndChosen()
{
    const QByteArray page = "<p>caf\xe9 \x93quoted\x94</p>\r\n";
    box->writeFile(QStringLiteral("site/old.html"), page);
    QVERIFY(w->document().OpenASCII(site(), QStringLiteral("old.html")));
    auto *indicator = w->findChild<QToolButton *>("EncodingIndicator");
    QVERIFY(indicator && indicator->isVisible());
    QCOMPARE(indicator->text(), QStringLiteral("Latin-1"));
    QVERIFY(action("MenuFile_ReopenLatin1")->isChecked());

    action("MenuFile_ReopenWindows1252")->trigger();
    QCOMPARE(w->text()->text(), QStringLiteral("<p>caf\u00e9 \u201cquoted\u201d</p>\r\n"));
    QCOMPARE(indicator->text(), QStringLiteral("Windows-1252"));
    QVERIFY(action("MenuFile_ReopenWindows1252")->isChecked());

    w->text()->setSelection(3, 0);
    QKeyEvent check(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("\u2713"));
    QApplication::sendEvent(w->text(), &check);
    QString question;
    OnNextModal(
        [&](QWidget *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            question = box->text();
            QTest::keyClick(box, Qt::Key_Escape);
        },
        QStringLiteral("EncodingQuestion"));
    key(Qt::Key_S);
    QVERIFY(question.contains(QStringLiteral("no character for \u201C\u2713\u201D")));
    QCOMPARE(ReadAll(site() + QStringLiteral("old.html")), page);
    QVERIFY(!w->state().SavedTF);
    QCOMPARE(indicator->text(), QStringLiteral("Windows-1252"));
}

QTEST_MAIN(TestWorkKept)
#include "test_work_kept.moc"
