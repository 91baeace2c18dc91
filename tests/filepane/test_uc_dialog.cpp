/*
 * Tests UCDialog, the modal file chooser opened by ShowFileDialog, along with the free functions
 * that vet a typed name and build the chosen path. Each dialog test seeds the shared editor state
 * from Shared(), queues steps through OnNextModal to run once the dialog is up, and then checks
 * what the dialog wrote back: ChosenPath, ChosenFile, DialogDir and DialogDrive. Two hooks sit
 * around the dialog: a home provider for its opening place, and a closed hook that the tests
 * count. init resets both hooks and the shared state before every test, so nothing carries over
 * from one test to the next.
 */
#include <QtTest>

#include "filepane/dir_list_widget.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "filepane/volumes.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "filepane/uc_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

class TestUCDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nameRefusals_data();
    void nameRefusals();
    void chosenPath_data();
    void chosenPath();
    void firstUseOpensAtHomeAndSaves();
    void firstUseWithoutProviderOpensHomeDirectory();
    void cancelRecordsPlaceAndNextDialogOpensThere();
    void refusedNameKeepsDialogOpen_data();
    void refusedNameKeepsDialogOpen();
    void fileClicksFillNameAndDoubleClickActs();
    void emptyNameInDriveRoot();
    void unreadableDriveReportsAndCarriesOn();
    void eachDriveKeepsItsDirectory();
    void vanishedDirectoryFallsBack();
};

namespace
{

// Returns null when no descendant has both that type and that object name.
template <typename T> T *Child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

// Reads the rows in display order, so each comparison also checks how the list sorts.
QStringList FileNames(QWidget *dialog)
{
    QStringList names;
    auto *files = Child<FileListWidget>(dialog, "File1");
    for (int i = 0; i < files->count(); ++i)
        names << files->item(i)->text();
    return names;
}

// Shows the dialog and runs `steps` on it once it is up; a dialog the steps
// left open (a failed check) is cancelled so the test cannot hang.
void RunDialog(const FileDialogArgs &args, std::function<void(QDialog *)> steps)
{
    // ShowFileDialog runs the dialog modally, so the steps have to be queued before it is called.
    // The name argument picks which modal window they attach to.
    OnNextModal(
        [steps](QWidget *w) {
            auto *dialog = qobject_cast<QDialog *>(w);
            steps(dialog);
            // A failed QCOMPARE or QVERIFY returns from steps early, and this reject then closes
            // whatever the steps left open.
            if (dialog->isVisible()) dialog->reject();
        },
        QStringLiteral("UCDialog"));
    ShowFileDialog(args, nullptr);
}

// Fields in the order the tests read them: window title, starting name, file pattern, caption
// shown read-only in Text2, and action word (shown as &Save).
const FileDialogArgs SaveAs{"Save As...", "index.html", "*.htm*", "*.HTM* HTML Files", "Save"};
const FileDialogArgs OpenPlugin{"Open Plugin", "plugin1.vlp", "*.vlp", "*.VLP V.L. Plugins",
                                "Open"};

} // namespace

void TestUCDialog::init()
{
    // A fresh ProgramValues leaves no remembered directory, drive or choice unless a test plants
    // one.
    Shared() = ProgramValues();
    SetFileDialogHome(nullptr);
    SetFileDialogClosedHook(nullptr);
}

void TestUCDialog::nameRefusals_data()
{
    const QString wildcards = QStringLiteral("Sorry, you can't use wildcards here!");
    const QString path =
        QStringLiteral("Please use the directory system above the filename box "
                       "to select a path - don't type a path in the filename box.");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("star alone") << "*" << wildcards;
    QTest::newRow("star inside") << "a*b" << wildcards;
    // A name with both a star and a separator gets the wildcard refusal, so wildcards are checked
    // before paths.
    QTest::newRow("star and path") << "dir/*.html" << wildcards;
    QTest::newRow("path") << "dir/x.html" << path;
    QTest::newRow("leading separator") << "/x.html" << path;
    // Only the forward slash counts as a separator. Backslash, question mark, blanks and an empty
    // name all pass without refusal.
    QTest::newRow("backslash is a name character") << "a\\b.html" << QString();
    QTest::newRow("question mark passes") << "a?.html" << QString();
    QTest::newRow("empty") << "" << QString();
    QTest::newRow("blanks") << "my page.html" << QString();
}

void TestUCDialog::nameRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    QCOMPARE(FileNameRefusal(name), refusal);
}

void TestUCDialog::chosenPath_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("chosen");
    // ChosenPathFor adds one trailing slash only when the directory lacks one, so the root stays a
    // single slash.
    QTest::newRow("root") << "/"
                          << "/";
    QTest::newRow("nested") << "/home/u/site"
                            << "/home/u/site/";
    QTest::newRow("already ends in separator") << "/media/usb/"
                                               << "/media/usb/";
}

void TestUCDialog::chosenPath()
{
    QFETCH(QString, directory);
    QFETCH(QString, chosen);
    QCOMPARE(ChosenPathFor(directory), chosen);
}

void TestUCDialog::firstUseOpensAtHomeAndSaves()
{
    Sandbox box;
    const QString site = box.root() + QStringLiteral("/site");
    for (const char *name : {"site/index.html", "site/b.HTM", "site/notes.txt"})
        box.writeFile(QLatin1String(name), "x");
    const QString drive = DriveForPath(site);
    // DialogDir is empty after init, so the dialog asks this provider where to open. The lambda
    // captures by reference, and init clears it before the next test.
    SetFileDialogHome([&] { return FileDialogPlace{drive, site}; });
    int closed = 0;
    SetFileDialogClosedHook([&] { ++closed; });

    RunDialog(SaveAs, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Save As..."));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const QRect screen = dialog->screen()->availableGeometry();
        // A tolerance of one pixel allows for rounding when the frame and the screen are halved.
        QVERIFY(qAbs(dialog->frameGeometry().center().x() - screen.center().x()) <= 1);
        // Only "above the middle" is required, not any exact offset.
        QVERIFY(dialog->geometry().center().y() < screen.center().y());

        QCOMPARE(Child<QLabel>(dialog, "Label1")->text(), QStringLiteral("Drive:"));
        QCOMPARE(Child<QLabel>(dialog, "Label2")->text(), QStringLiteral("Files of type:"));
        auto *type = Child<QLineEdit>(dialog, "Text2");
        QCOMPARE(type->text(), QStringLiteral("*.HTM* HTML Files"));
        QVERIFY(type->isReadOnly());
        auto *action = Child<QPushButton>(dialog, "Command1");
        QCOMPARE(action->text(), QStringLiteral("&Save"));
        QVERIFY(action->isDefault());
        QCOMPARE(Child<QPushButton>(dialog, "Command2")->text(), QStringLiteral("&Cancel"));

        QCOMPARE(Child<DriveListWidget>(dialog, "Drive1")->drive(), drive);
        QCOMPARE(Child<DirListWidget>(dialog, "Dir1")->directory(), site);
        QCOMPARE(FileNames(dialog), QStringList({"b.HTM", "index.html"}));
        // DialogDir is written as soon as the dialog opens, not only when it closes.
        QCOMPARE(Shared().DialogDir, site);

        auto *name = Child<QLineEdit>(dialog, "Text1");
        QCOMPARE(name->text(), QStringLiteral("index.html"));
        QCOMPARE(dialog->focusWidget(), name);
        // The name ends up exactly "about me.html", so the starting "index.html" must be fully
        // selected when Text1 takes focus, letting the typing replace it.
        QTest::keyClicks(name, QStringLiteral("about me.html"));
        // Return presses the default button, Command1.
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    // A failed check inside the lambda returns only from the lambda, so currentTestFailed is
    // consulted here before the results are compared.
    QVERIFY(!QTest::currentTestFailed());

    // The directory plus one slash, as ChosenPathFor forms it.
    QCOMPARE(Shared().ChosenPath, site + QLatin1Char('/'));
    QCOMPARE(Shared().ChosenFile, QStringLiteral("about me.html"));
    QCOMPARE(Shared().DialogDir, site);
    QCOMPARE(Shared().DialogDrive, drive);
    QCOMPARE(closed, 1);
}

void TestUCDialog::firstUseWithoutProviderOpensHomeDirectory()
{
    Sandbox box;
    const QString home = box.root() + QStringLiteral("/home");
    QDir().mkpath(home);
    const QByteArray oldHome = qgetenv("HOME");
    // With no provider and no remembered directory the dialog opens at HOME, so HOME points at the
    // sandbox for this test and is restored afterwards.
    qputenv("HOME", QFile::encodeName(home));
    QString shown;
    RunDialog(SaveAs, [&](QDialog *dialog) {
        shown = Child<FileListWidget>(dialog, "File1")->directory();
        Child<QPushButton>(dialog, "Command1")->click();
    });
    qputenv("HOME", oldHome);
    QCOMPARE(shown, home);
    QCOMPARE(Shared().ChosenPath, home + QLatin1Char('/'));
}

void TestUCDialog::cancelRecordsPlaceAndNextDialogOpensThere()
{
    Sandbox box;
    const QString site = box.root() + QStringLiteral("/site");
    for (const char *name : {"site/index.html", "site/plugins/tidy.vlp", "site/plugins/x.html",
                             "site/plugins/old.VLP"})
        box.writeFile(QLatin1String(name), "x");
    Shared().DialogDir = site;
    // Earlier choices are planted so the cancel below can be seen to empty them.
    Shared().DialogDrive = DriveForPath(site);
    Shared().ChosenPath = QStringLiteral("/earlier/");
    Shared().ChosenFile = QStringLiteral("earlier.html");
    int closed = 0;
    SetFileDialogClosedHook([&] { ++closed; });

    RunDialog(SaveAs, [&](QDialog *dialog) {
        auto *dirs = Child<DirListWidget>(dialog, "Dir1");
        QCOMPARE(dirs->directory(), site);
        QVERIFY(dirs->setDirectory(site + QStringLiteral("/plugins")));
        // Under the Save As pattern only x.html shows in plugins; the .vlp files are left for the
        // second dialog.
        QCOMPARE(FileNames(dialog), QStringList{"x.html"});
        // Escape cancels: ChosenPath and ChosenFile are emptied, but DialogDir still records the
        // directory the user moved to.
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(Shared().ChosenPath, QString());
    QCOMPARE(Shared().ChosenFile, QString());
    QCOMPARE(Shared().DialogDir, site + QStringLiteral("/plugins"));
    QCOMPARE(closed, 1);

    // Another command's dialog opens where the last one closed, with its own
    // pattern.
    RunDialog(OpenPlugin, [&](QDialog *dialog) {
        QCOMPARE(Child<DirListWidget>(dialog, "Dir1")->directory(),
                 site + QStringLiteral("/plugins"));
        // old.VLP passes *.vlp, so the filter ignores case, and it sorts before tidy.vlp.
        QCOMPARE(FileNames(dialog), QStringList({"old.VLP", "tidy.vlp"}));
        QCOMPARE(Child<QPushButton>(dialog, "Command1")->text(), QStringLiteral("&Open"));
        Child<QPushButton>(dialog, "Command2")->click();
    });
    QVERIFY(!QTest::currentTestFailed());
    // The closed hook runs on each close, whether accepted (firstUseOpensAtHomeAndSaves) or
    // cancelled (both closes here), so two dialogs make two calls.
    QCOMPARE(closed, 2);
}

void TestUCDialog::refusedNameKeepsDialogOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    // The expected texts come from FileNameRefusal itself, so this test checks that the dialog
    // applies the check, not the wording.
    QTest::newRow("wildcard") << "*.html" << FileNameRefusal("*");
    QTest::newRow("path") << "site/index.html" << FileNameRefusal("/");
}

void TestUCDialog::refusedNameKeepsDialogOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    Sandbox box;
    Shared().DialogDir = box.root();
    Shared().ChosenFile = QStringLiteral("earlier.html");
    int closed = 0;
    SetFileDialogClosedHook([&] { ++closed; });
    QString title, text;

    RunDialog(SaveAs, [&](QDialog *dialog) {
        auto *nameBox = Child<QLineEdit>(dialog, "Text1");
        nameBox->setText(name);
        // Armed before the click so the refusal box is answered with Ok and its title and text
        // captured.
        AnswerMessageBox(QMessageBox::Ok, &title, &text);
        Child<QPushButton>(dialog, "Command1")->click();
        QVERIFY(dialog->isVisible());
        QCOMPARE(Shared().ChosenFile, QStringLiteral("earlier.html"));
        QCOMPARE(closed, 0);
        // The refused text stays in Text1 so it can be edited rather than retyped.
        QCOMPARE(nameBox->text(), name);

        // Once corrected, the same button closes the dialog normally, as the single hook call
        // below confirms.
        nameBox->setText(QStringLiteral("fixed.html"));
        Child<QPushButton>(dialog, "Command1")->click();
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(title, QStringLiteral("Veltrano"));
    QCOMPARE(text, refusal);
    QCOMPARE(Shared().ChosenFile, QStringLiteral("fixed.html"));
    QCOMPARE(closed, 1);
}

void TestUCDialog::fileClicksFillNameAndDoubleClickActs()
{
    Sandbox box;
    for (const char *name : {"a.html", "b.html"})
        box.writeFile(QLatin1String(name), "x");
    Shared().DialogDir = box.root();

    RunDialog(SaveAs, [&](QDialog *dialog) {
        auto *files = Child<FileListWidget>(dialog, "File1");
        auto *nameBox = Child<QLineEdit>(dialog, "Text1");
        QCOMPARE(files->count(), 2);
        // A single click copies the row's name into Text1 without closing; the double-click
        // further down acts like Command1 with that name.
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                          files->visualItemRect(files->item(0)).center());
        QCOMPARE(nameBox->text(), QStringLiteral("a.html"));
        QVERIFY(dialog->isVisible());
        const QPoint second = files->visualItemRect(files->item(1)).center();
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(nameBox->text(), QStringLiteral("b.html"));
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(Shared().ChosenFile, QStringLiteral("b.html"));
    QCOMPARE(Shared().ChosenPath, box.root() + QLatin1Char('/'));
}

void TestUCDialog::emptyNameInDriveRoot()
{
    // With both the directory and the drive at the root, the path must not gain a second slash,
    // and an empty name is accepted as it stands.
    Shared().DialogDir = QStringLiteral("/");
    Shared().DialogDrive = QStringLiteral("/");
    RunDialog(SaveAs, [&](QDialog *dialog) {
        Child<QLineEdit>(dialog, "Text1")->clear();
        Child<QPushButton>(dialog, "Command1")->click();
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(Shared().ChosenPath, QStringLiteral("/"));
    QCOMPARE(Shared().ChosenFile, QString());
    QCOMPARE(Shared().DialogDir, QStringLiteral("/"));
    QCOMPARE(Shared().DialogDrive, QStringLiteral("/"));
}

void TestUCDialog::unreadableDriveReportsAndCarriesOn()
{
    Sandbox box;
    const QString site = box.root() + QStringLiteral("/site");
    box.writeFile(QStringLiteral("site/index.html"), "x");
    Shared().DialogDir = site;
    QString title, text;
    QString driveBefore;

    RunDialog(SaveAs, [&](QDialog *dialog) {
        // Casting to UCDialog lets the test call changeDrive directly instead of going through the
        // drive drop-down.
        auto *ucDialog = static_cast<UCDialog *>(dialog);
        auto *drives = Child<DriveListWidget>(dialog, "Drive1");
        driveBefore = drives->drive();
        AnswerMessageBox(QMessageBox::Ok, &title, &text);
        // For a path that does not exist, changeDrive shows an error box and returns false,
        // leaving the drive, directory and file list as they were.
        QVERIFY(!ucDialog->changeDrive(box.root() + QStringLiteral("/unplugged")));
        QVERIFY(dialog->isVisible());
        QCOMPARE(drives->drive(), driveBefore);
        QCOMPARE(Child<DirListWidget>(dialog, "Dir1")->directory(), site);
        QCOMPARE(FileNames(dialog), QStringList{"index.html"});
        Child<QPushButton>(dialog, "Command1")->click();
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(title, QStringLiteral("Drive"));
    QCOMPARE(text, QStringLiteral("An error occurred when trying to change the drive."));
    QCOMPARE(Shared().ChosenPath, site + QLatin1Char('/'));
    // DialogDrive still holds the drive from before the failed change.
    QCOMPARE(Shared().DialogDrive, driveBefore);
}

void TestUCDialog::eachDriveKeepsItsDirectory()
{
    Sandbox box;
    const QString site = box.root() + QStringLiteral("/site");
    const QString stick = box.root() + QStringLiteral("/stick");
    box.writeFile(QStringLiteral("site/index.html"), "x");
    box.writeFile(QStringLiteral("stick/docs/manual.html"), "x");
    Shared().DialogDir = site;

    RunDialog(SaveAs, [&](QDialog *dialog) {
        auto *ucDialog = static_cast<UCDialog *>(dialog);
        auto *dirs = Child<DirListWidget>(dialog, "Dir1");
        // The starting drive is read before any change so the test can return to it.
        const QString firstDrive = dirs->drive();

        QVERIFY(ucDialog->changeDrive(stick));
        QCOMPARE(dirs->drive(), stick);
        QCOMPARE(dirs->directory(), stick);
        QVERIFY(dirs->setDirectory(stick + QStringLiteral("/docs")));
        QCOMPARE(FileNames(dialog), QStringList{"manual.html"});

        // Going back to the first drive restores its last directory, site, not its root; going to
        // stick again restores docs, so each drive keeps its own directory.
        QVERIFY(ucDialog->changeDrive(firstDrive));
        QCOMPARE(dirs->directory(), site);
        QCOMPARE(FileNames(dialog), QStringList{"index.html"});
        QVERIFY(ucDialog->changeDrive(stick));
        QCOMPARE(dirs->directory(), stick + QStringLiteral("/docs"));
        Child<QPushButton>(dialog, "Command1")->click();
    });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(Shared().ChosenPath, stick + QStringLiteral("/docs/"));
}

void TestUCDialog::vanishedDirectoryFallsBack()
{
    Sandbox box;
    // Both stored values name places that do not exist. Even when the dialog is cancelled, they
    // are replaced by the sandbox root, which is the nearest existing ancestor here, and by that
    // root's drive.
    Shared().DialogDir = box.root() + QStringLiteral("/deleted/meanwhile");
    Shared().DialogDrive = QStringLiteral("/no/longer/mounted");
    RunDialog(SaveAs, [&](QDialog *dialog) { Child<QPushButton>(dialog, "Command2")->click(); });
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(Shared().DialogDir, box.root());
    QCOMPARE(Shared().DialogDrive, DriveForPath(box.root()));
}

// QTEST_MAIN creates a QApplication because the dialog is a widget.
QTEST_MAIN(TestUCDialog)
#include "test_uc_dialog.moc"
