/*
 * Drives the Tidy HTML dialog the way a user would. Each test registers a handler for the next
 * modal window, found by object name, and then calls TidyUpHTML, which shows the dialog and blocks
 * until it closes. Checks run inside the handlers, where a failure only leaves the lambda, so each
 * test reads currentTestFailed afterwards. The tests cover the window's look and placement, the
 * Yes and No answers to the confirmation box, the busy cursor while the text changes, the undo
 * point, and closing with Cancel or Esc.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "sandbox.h"
#include "tools/tidy/tidy_up_html_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

// "&Tidy HTML..." through its window, as the user drives it.
class TestTidyWindow : public QObject
{
    Q_OBJECT
private slots:
    void windowAtStart();
    void tidyAnswered_data();
    void tidyAnswered();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
};

namespace
{

const QString Page = QStringLiteral("<html>\r\n<body>\r\n<p>word</p>\r\n</body>\r\n</html>\r\n");
const QString Tidied =
    QStringLiteral("<html>\r\n  <body>\r\n   <p>word</p>\r\n  </body>\r\n</html>\r\n");

// Runs `steps` on the window once it is up, closing it if the steps did not.
void RunTidyWindow(TextModel &text, UndoStore &undo, std::function<void(QDialog *)> steps)
{
    // The handler has to be registered before TidyUpHTML, because that call does not return until
    // the dialog is closed.
    OnNextModal(
        [steps](QWidget *w) {
            auto *window = qobject_cast<QDialog *>(w);
            steps(window);
            // Closing a window the steps left open lets TidyUpHTML return.
            if (window->isVisible()) window->reject();
        },
        QStringLiteral("TidyUpHTML"));
    TidyUpHTML(text, undo, nullptr);
}

QPushButton *Button(QWidget *window, const char *name)
{
    // A missing button is logged by name, and the null still goes back to the caller.
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    if (!button) qWarning("no button %s", name);
    return button;
}

} // namespace

void TestTidyWindow::windowAtStart()
{
    StringTextModel text(Page);
    UndoStore undo(text);
    RunTidyWindow(text, undo, [](QDialog *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Tidy Up HTML - [Veltrano]"));
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(window->isModal());
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const QRect screen = window->screen()->availableGeometry();
        // The window is centred across the screen to within one pixel, but placed above the
        // screen's middle.
        QVERIFY(qAbs(window->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(window->frameGeometry().center().y() < screen.center().y());

        auto *label = window->findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Click 'Tidy' to begin. Please note, this make "
                                               "take a moment if your document is large."));
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QCOMPARE(Button(window, "Command1")->text(), QStringLiteral("&Tidy"));
        QVERIFY(Button(window, "Command1")->isDefault());
        QCOMPARE(Button(window, "Command2")->text(), QStringLiteral("&Cancel"));
    });
    // A QCOMPARE or QVERIFY that fails inside the lambda only returns from the lambda, so the
    // failure is checked here.
    QVERIFY(!QTest::currentTestFailed());
}

void TestTidyWindow::tidyAnswered_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("after");
    QTest::newRow("Yes re-indents") << true << Tidied;
    QTest::newRow("No keeps the text") << false << Page;
}

void TestTidyWindow::tidyAnswered()
{
    QFETCH(bool, yes);
    QFETCH(QString, after);
    StringTextModel text(Page);
    UndoStore undo(text);
    // The pointer while the text is replaced.
    int busyChanges = 0, changes = 0;
    // Counts every change and, among them, those made while the wait cursor is overridden. Equal
    // counts mean the replacement happens only under the busy cursor.
    text.addChangeListener([&]() {
        ++changes;
        const QCursor *cursor = QApplication::overrideCursor();
        if (cursor && cursor->shape() == Qt::WaitCursor) ++busyChanges;
    });
    QString captionAsked, title, question;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool closed = false;
    RunTidyWindow(text, undo, [&](QDialog *window) {
        // Registered before the click, because pressing Tidy opens the question box modally and
        // the click returns only after it is answered. By then the dialog's caption has already
        // changed, and it is read here.
        OnNextModal([&, window](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            captionAsked = window->windowTitle();
            title = box->windowTitle();
            question = box->text();
            icon = box->icon();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
        // The window has closed whichever answer was given.
        closed = !window->isVisible();
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(captionAsked, QStringLiteral("Working, please wait..."));
    QCOMPARE(title, QStringLiteral("Tidy Up HTML"));
    QCOMPARE(question, QStringLiteral("This may take up to a few minutes, depending on the "
                                      "length of your document. Continue?"));
    QCOMPARE(icon, QMessageBox::Question);
    QVERIFY(closed);
    QCOMPARE(text.text(), after);
    // No leaves the text alone and sends no change notification; Yes replaces the text in exactly
    // one change.
    QCOMPARE(changes, yes ? 1 : 0);
    QCOMPARE(busyChanges, changes);
    QVERIFY(!QApplication::overrideCursor());

    // The undo point is made before the question, whatever the answer.
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo Tidy HTML"));
    undo.undo();
    QCOMPARE(text.text(), Page);
}

void TestTidyWindow::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestTidyWindow::cancelChangesNothing()
{
    QFETCH(bool, escape);
    StringTextModel text(Page);
    UndoStore undo(text);
    bool closed = false;
    RunTidyWindow(text, undo, [&](QDialog *window) {
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(Button(window, "Command2"), Qt::LeftButton);
        closed = !window->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(text.text(), Page);
    // Cancel and Esc close the window without leaving an undo point, unlike pressing Tidy.
    QVERIFY(!undo.canUndo());
}

QTEST_MAIN(TestTidyWindow)
#include "test_tidy_window.moc"
