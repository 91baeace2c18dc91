/*
 * Tests the dialog that either inserts a link-back button's HTML into the document or saves the
 * button image as a GIF. Each test starts from a fresh sandbox: its site folder is set as the
 * program's dialog folder, and the document's selection covers "HERE". run shows the dialog
 * through ShowLinkBackButton after registering a handler for it. save and answerFileDialog drive
 * the radio button, OK and the program's own file dialog. Handlers for the overwrite question and
 * for error reports are registered before the click that opens them. Checks inside lambdas fail
 * only there, so the tests read currentTestFailed afterwards.
 */
#include <QtTest>

#include "document/string_text_model.h"
#include "filepane/volumes.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "tools/snippets/vl_button_dialog.h"

#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The link-back button dialog, driven through its controls and the program's
// file dialog.
class TestVlButton : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAtStart();
    void addTheCode();
    void cancelChangesNothing();
    void saveWritesTheGif();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void failedWriteReported();

private:
    // Shows the dialog; `steps` run on it once it is up, and it is closed
    // afterwards if they left it open. Returns whether it was still open.
    bool run(std::function<void(QDialog *)> steps);
    // Chooses "&Save the button..." and presses "&OK".
    void save(QDialog *window);
    // Answers the next file dialog with `name`, or cancels it; `then` runs
    // just before, to watch for what comes next.
    void answerFileDialog(const QString &name, bool accept = true,
                          std::function<void()> then = nullptr);

    // Created anew in init and deleted in cleanup, together with m_text.
    Sandbox *m_box = nullptr;
    QString m_dir;
    StringTextModel *m_text = nullptr;
    // Counts the file dialogs answered, so a test can tell whether the dialog came back after No.
    int m_fileDialogs = 0;
};

namespace
{

// Finds a named child of type T; a missing child is logged by name and returned as null.
template <typename T> T *Child(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QLatin1String(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

// Checks that the file at path is a readable 88 by 31 GIF, the same size as the picture shown in
// the dialog.
void ExpectGif(const QString &path)
{
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("gif"));
    QCOMPARE(reader.size(), QSize(88, 31));
    QVERIFY(!reader.read().isNull());
}

} // namespace

void TestVlButton::init()
{
    m_box = new Sandbox;
    m_dir = m_box->root() + QStringLiteral("/site");
    QDir().mkpath(m_dir);
    // Resets the shared state to its defaults before pointing the dialog folder and drive at site,
    // so no test sees another test's settings.
    Shared() = ProgramValues();
    Shared().DialogDir = m_dir;
    Shared().DialogDrive = DriveForPath(m_dir);
    m_text = new StringTextModel(QStringLiteral("<p>HERE</p>"));
    // Start 3, length 4 selects "HERE" between the p tags, which the added code replaces.
    m_text->setSelection(3, 4);
    m_fileDialogs = 0;
}

void TestVlButton::cleanup()
{
    delete m_text;
    delete m_box;
}

bool TestVlButton::run(std::function<void(QDialog *)> steps)
{
    bool open = false;
    OnNextModal(
        [&open, steps](QWidget *w) {
            auto *window = qobject_cast<QDialog *>(w);
            steps(window);
            // Read before reject, so the result tells whether the steps themselves closed the
            // window.
            open = window->isVisible();
            if (open) window->reject();
        },
        QStringLiteral("VLBtn"));
    // Blocks until the dialog closes, running the handler registered above while the dialog is
    // shown.
    ShowLinkBackButton(*m_text, nullptr);
    return open;
}

void TestVlButton::save(QDialog *window)
{
    Child<QRadioButton>(window, "Option2")->click();
    QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
}

void TestVlButton::answerFileDialog(const QString &name, bool accept, std::function<void()> then)
{
    OnNextModal(
        [this, name, accept, then](QWidget *dialog) {
            ++m_fileDialogs;
            // Each time the file dialog opens it must carry this title and offer vlbtn.gif as the
            // name, including when it comes back after No.
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Save Button As..."));
            auto *box = Child<QLineEdit>(dialog, "Text1");
            QCOMPARE(box->text(), QStringLiteral("vlbtn.gif"));
            QCOMPARE(Child<QPushButton>(dialog, "Command1")->text(), QStringLiteral("&Save"));
            box->setText(name);
            // then runs before the click, so any handler it registers is in place when the click
            // opens the next modal box.
            if (then) then();
            // Command1 saves and Command2 cancels.
            Child<QPushButton>(dialog, accept ? "Command1" : "Command2")->click();
        },
        QStringLiteral("UCDialog"));
}

void TestVlButton::windowAtStart()
{
    run([](QDialog *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Add Veltrano Button"));
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(Child<QLabel>(window, "Label1")
                    ->text()
                    .startsWith(
                        QStringLiteral("If you like Veltrano, why not put a button on your site")));
        auto *frame = Child<QGroupBox>(window, "Frame1");
        QCOMPARE(frame->title(), QStringLiteral("What the button looks like:"));
        auto *picture = Child<QLabel>(window, "Image1");
        QCOMPARE(picture->parentWidget(), frame);
        QCOMPARE(picture->pixmap().size(), QSize(88, 31));
        QVERIFY(Child<QRadioButton>(window, "Option1")->isChecked());
        QCOMPARE(Child<QRadioButton>(window, "Option1")->text(),
                 QStringLiteral("&Add the code for the button"));
        QCOMPARE(Child<QRadioButton>(window, "Option2")->text(),
                 QStringLiteral("&Save the button to my hard disk"));
        QVERIFY(Child<QPushButton>(window, "Command1")->isDefault());
    });
    QVERIFY(!QTest::currentTestFailed());
}

void TestVlButton::addTheCode()
{
    const bool open = run([](QDialog *window) {
        QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
    });
    QVERIFY(!open);
    const QString code =
        QStringLiteral("<a href=http://www.veltrano.example/><img "
                       "src=http://www.veltrano.example/images/madewith.gif border=0 "
                       "alt=\"Get Veltrano - THE freeware HTML editor\"></a>");
    QCOMPARE(m_text->text(), QStringLiteral("<p>") + code + QStringLiteral("</p>"));
    // The caret ends right after the inserted code: 3 for "<p>" plus the code's length.
    QCOMPARE(m_text->selStart(), 3 + code.size());
}

void TestVlButton::cancelChangesNothing()
{
    // The file dialog cancelled leaves the window open; Esc then closes it.
    bool openAfterFileDialog = false, open = true;
    run([&](QDialog *window) {
        // Registered before save, because pressing OK with Option2 chosen opens the file dialog
        // modally.
        answerFileDialog(QStringLiteral("vlbtn.gif"), false);
        save(window);
        openAfterFileDialog = window->isVisible();
        QTest::keyClick(window, Qt::Key_Escape);
        open = window->isVisible();
    });
    QVERIFY(openAfterFileDialog);
    QVERIFY(!open);
    QCOMPARE(m_fileDialogs, 1);
    // When the file dialog is cancelled, no file is written and the document is unchanged.
    QVERIFY(!QFile::exists(m_dir + QStringLiteral("/vlbtn.gif")));
    QCOMPARE(m_text->text(), QStringLiteral("<p>HERE</p>"));
}

void TestVlButton::saveWritesTheGif()
{
    // Only the name is given; the file is expected in site, the folder set as the dialog folder in
    // init.
    answerFileDialog(QStringLiteral("made.gif"));
    const bool open = run([this](QDialog *window) { save(window); });
    QVERIFY(!open);
    ExpectGif(m_dir + QStringLiteral("/made.gif"));
    // Saving the button writes the GIF but leaves the document text as it was.
    QCOMPARE(m_text->text(), QStringLiteral("<p>HERE</p>"));
}

void TestVlButton::overwriteQuestion_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("fileDialogs");
    QTest::addColumn<bool>("open");
    QTest::newRow("Yes replaces the file") << QMessageBox::Yes << true << 1 << false;
    // The file dialog comes back; here it is cancelled.
    QTest::newRow("No asks for another name") << QMessageBox::No << false << 2 << true;
    QTest::newRow("Cancel stops") << QMessageBox::Cancel << false << 1 << true;
}

void TestVlButton::overwriteQuestion()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, replaced);
    QFETCH(int, fileDialogs);
    QFETCH(bool, open);
    // A file with the default name already exists, so saving under that name asks whether to
    // overwrite it.
    const QString path = m_box->writeFile(QStringLiteral("site/vlbtn.gif"), "old");
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const bool stillOpen = run([&](QDialog *window) {
        answerFileDialog(QStringLiteral("vlbtn.gif"), true, [&]() {
            OnNextModal([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                QCOMPARE(box->standardButtons(),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                // No reopens the file dialog, so its handler has to be in place before the click.
                // That handler cancels, which leaves the window open.
                if (answer == QMessageBox::No) answerFileDialog(QString(), false);
                box->button(answer)->click();
            });
        });
        save(window);
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(title, QStringLiteral("File Already Exists"));
    QCOMPARE(text, QStringLiteral("vlbtn.gif: this file already exists. Overwrite it?"));
    QCOMPARE(icon, QMessageBox::Warning);
    QCOMPARE(m_fileDialogs, fileDialogs);
    // Only Yes closes the window. No followed by a cancelled file dialog, or Cancel, leaves it
    // open.
    QCOMPARE(stillOpen, open);
    if (replaced)
        ExpectGif(path);
    else
        QCOMPARE(ReadAll(path), QByteArray("old"));
}

void TestVlButton::failedWriteReported()
{
    // A folder of that name cannot be replaced by a file.
    QDir().mkpath(m_dir + QStringLiteral("/vlbtn.gif/inside"));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const bool open = run([&](QDialog *window) {
        answerFileDialog(QStringLiteral("vlbtn.gif"), true, [&]() {
            // Yes to the overwrite question, then the report.
            OnNextModal([&](QWidget *question) {
                // The report box follows the Yes click, so its handler is registered before that
                // click.
                OnNextModal([&](QWidget *w) {
                    auto *box = qobject_cast<QMessageBox *>(w);
                    QVERIFY(box);
                    title = box->windowTitle();
                    text = box->text();
                    icon = box->icon();
                    box->accept();
                });
                qobject_cast<QMessageBox *>(question)->button(QMessageBox::Yes)->click();
            });
        });
        save(window);
    });
    QVERIFY(!QTest::currentTestFailed());
    // A failed write leaves the window open.
    QVERIFY(open);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(title, QStringLiteral("Save Button"));
    const QString path = m_dir + QStringLiteral("/vlbtn.gif");
    QVERIFY2(text.startsWith(QStringLiteral("The button could not be saved to \"") + path +
                             QStringLiteral("\": ")),
             qPrintable(text));
    // The fixed part of the message is 37 characters plus the path, so this needs at least 4
    // characters of reason after the colon.
    QVERIFY2(text.size() > path.size() + 40, qPrintable(text)); // a reason follows
    // The folder and its content survive the attempt.
    QVERIFY(QFileInfo(m_dir + QStringLiteral("/vlbtn.gif/inside")).isDir());
}

QTEST_MAIN(TestVlButton)
#include "test_vl_button.moc"
