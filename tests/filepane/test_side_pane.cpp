/*
 * Drives a SidePaneWidget the way the main window uses it. It is built around a caller-owned drive
 * string that it keeps in step with its drive list, then pointed at sandbox directories through
 * restorePlace or the drive drop-down. Each test makes its own Sandbox of throwaway files, so
 * every listing starts from a known set. The checks cover the file pattern, refreshing, recovery
 * after a drive error, the drag and double-click signals, and the shared What's This mode. They
 * read the pane's signals, its named child widgets and the shared editor state returned by
 * Shared().
 */
#include <QtTest>

#include "filepane/dir_list_widget.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "filepane/side_pane_widget.h"
#include "filepane/volumes.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "widgets/twips.h"

#include <QLabel>
#include <QPushButton>

// The side pane's file-system lists as the main window uses them.
class TestSidePane : public QObject
{
    Q_OBJECT
private slots:
    void controlsAndPattern();
    void driveErrorReturnsToCurrentDrive_data();
    void driveErrorReturnsToCurrentDrive();
    void restorePlace();
    void pressAndDoubleClickOnFile();
    void whatsThisPressesShowHelpOnly();

private:
    // Adds a drive entry for `root`, as if a volume were mounted there, and
    // chooses it the way the drop-down does.
    static void chooseDrive(SidePaneWidget &pane, const QString &root);
    // Returns the centre of the first row whose text matches exactly, in viewport coordinates, or
    // a null QPoint when no row has that text.
    static QPoint itemCentre(FileListWidget *list, const QString &name);
};

// Looks the root up by item data rather than text, so a drive already listed is reused and never
// added twice.
void TestSidePane::chooseDrive(SidePaneWidget &pane, const QString &root)
{
    DriveListWidget *drives = pane.driveList();
    int index = drives->findData(root);
    if (index < 0) {
        drives->addItem(root, root);
        index = drives->count() - 1;
    }
    drives->setCurrentIndex(index);
    // setCurrentIndex alone emits currentIndexChanged but not activated, which Qt sends only for a
    // user's pick, so activated is emitted by hand after the index is set, as a real pick would
    // do.
    emit drives->activated(index);
}

QPoint TestSidePane::itemCentre(FileListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? QPoint() : list->visualItemRect(found.first()).center();
}

void TestSidePane::controlsAndPattern()
{
    Sandbox box;
    // Mixed case and doubled extensions exercise the filter: Logo.GIF passes *.gif regardless of
    // case, a.gif.txt passes through *.txt, page.php3 through *.php*, while photo.png and data.csv
    // match no pattern and must not be listed.
    for (const char *name : {"index.HTML", "style.css", "a.gif.txt", "Intro.SWF", "photo.png",
                             "page.php3", "old.asp", "data.csv", "Logo.GIF", "Main.class"})
        box.writeFile(QStringLiteral("site/") + QLatin1String(name), "x");
    QString currentDrive;
    // The pane writes its starting drive into the referenced string during construction, so the
    // string is filled before any drive is chosen.
    SidePaneWidget pane(currentDrive);
    QVERIFY(!currentDrive.isEmpty());
    QCOMPARE(currentDrive, pane.currentDrive());
    // The label starts without a parent; setTree has to reparent it into the pane, which then owns
    // it as a Qt child.
    auto *tree = new QLabel(QStringLiteral("tree"));
    pane.setTree(tree);
    // Only the height is forced, so the width stays as the pane chose it, and that width is then
    // compared with 2895 twips converted for this screen.
    pane.resize(pane.width(), 600);
    pane.show();

    QCOMPARE(pane.findChild<QLabel *>("Label3")->text(), QStringLiteral("System and Tag Trees"));
    QCOMPARE(pane.findChild<QPushButton *>("Command1")->text(), QStringLiteral("X"));
    QCOMPARE(pane.findChild<DriveListWidget *>("Drive1"), pane.driveList());
    QCOMPARE(pane.findChild<DirListWidget *>("Dir1"), pane.dirList());
    QCOMPARE(pane.findChild<FileListWidget *>("File1"), pane.fileList());
    QCOMPARE(tree->parentWidget(), &pane);
    QCOMPARE(pane.width(), Twips::toPixels(&pane, 2895));
    QCOMPARE(pane.fileList()->pattern(),
             QStringLiteral("*.htm*;*.css;*.js;*.txt;*.gif;*.jpg;*.pl;*.xml;*.swf;*.java;*.class;"
                            "*.php*;*.asp"));

    // With an empty stored drive, the directory alone must be enough for restorePlace to succeed.
    QVERIFY(pane.restorePlace(QString(), box.root() + QStringLiteral("/site")));
    QStringList shown;
    for (int i = 0; i < pane.fileList()->count(); ++i)
        shown << pane.fileList()->item(i)->text();
    // The order is alphabetical without regard to case (a, in, In, L, M, o, p, s). A
    // case-sensitive sort would put Intro.SWF, Logo.GIF and Main.class before a.gif.txt.
    QCOMPARE(shown, QStringList({"a.gif.txt", "index.HTML", "Intro.SWF", "Logo.GIF", "Main.class",
                                 "old.asp", "page.php3", "style.css"}));

    // A file saved into the directory appears on refresh.
    box.writeFile(QStringLiteral("site/new.js"), "x");
    pane.refreshFiles();
    // selectFile succeeding shows that new.js is now a row and that it passed the *.js part of the
    // pattern.
    QVERIFY(pane.fileList()->selectFile(QStringLiteral("new.js")));

    QSignalSpy closing(&pane, &SidePaneWidget::closeRequested);
    QTest::mouseClick(pane.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(closing.count(), 1);
}

// One row names a path that does not exist at all; the other names a path that exists but cannot
// be listed. Each expects its own error text.
void TestSidePane::driveErrorReturnsToCurrentDrive_data()
{
    QTest::addColumn<QString>("badDrive");
    QTest::addColumn<QString>("message");
    QTest::newRow("drive gone") << "gone"
                                << "That device is unavailable.";
    QTest::newRow("drive that cannot be listed") << "loop"
                                                 << "Critical device error - unable to continue.";
}

void TestSidePane::driveErrorReturnsToCurrentDrive()
{
    QFETCH(QString, badDrive);
    QFETCH(QString, message);
    Sandbox box;
    const QString good = box.root() + QStringLiteral("/good");
    QVERIFY(QDir().mkpath(good + QStringLiteral("/sub")));
    box.writeFile(QStringLiteral("good/sub/page.htm"), "x");
    // A directory that refuses listing even to root: a symbolic link loop.
    QVERIFY(
        QFile::link(box.root() + QStringLiteral("/loop2"), box.root() + QStringLiteral("/loop")));
    // Each link names the other, so the first one dangles until the second is made.
    QVERIFY(
        QFile::link(box.root() + QStringLiteral("/loop"), box.root() + QStringLiteral("/loop2")));

    QString currentDrive;
    SidePaneWidget pane(currentDrive);
    // A good drive first: it becomes CurrentDrive and keeps its directory.
    chooseDrive(pane, good);
    QCOMPARE(currentDrive, good);
    QCOMPARE(pane.dirList()->directory(), good);
    // The file list has to follow the directory list. The drive error below must bring the pane
    // back to this subdirectory, not to the drive root.
    QVERIFY(pane.dirList()->setDirectory(good + QStringLiteral("/sub")));
    QCOMPARE(pane.fileList()->directory(), good + QStringLiteral("/sub"));

    QString title, text;
    // Armed before the bad drive is chosen, so the modal error box is answered with Ok and its
    // title and text are captured instead of blocking the test.
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    chooseDrive(pane, box.root() + QLatin1Char('/') + badDrive);
    QCOMPARE(title, QStringLiteral("Drive Error"));
    QCOMPARE(text, message);
    // After the error, every record agrees on the last good drive: the drop-down, the pane, the
    // caller's string, the directory and its single page.htm.
    QCOMPARE(pane.driveList()->drive(), good);
    QCOMPARE(pane.currentDrive(), good);
    QCOMPARE(currentDrive, good);
    QCOMPARE(pane.currentDirectory(), good + QStringLiteral("/sub"));
    QCOMPARE(pane.fileList()->count(), 1);
}

void TestSidePane::restorePlace()
{
    Sandbox box;
    // A comma and a space in the directory name must pass through restorePlace unchanged.
    const QString place = box.root() + QStringLiteral("/a,b c/site");
    QVERIFY(QDir().mkpath(place));
    box.writeFile(QStringLiteral("a,b c/site/index.htm"), "x");

    QString currentDrive;
    SidePaneWidget pane(currentDrive);
    // The drive stored with the place does not hold it: the place's own is taken.
    QVERIFY(pane.restorePlace(QStringLiteral("/no/such/volume"), place));
    QCOMPARE(pane.currentDirectory(), place);
    QCOMPARE(pane.fileList()->directory(), place);
    QCOMPARE(pane.fileList()->count(), 1);
    // DriveForPath takes the sandbox's mount from the machine's volume list, so the expected drive
    // varies by machine but must match the one the pane picked.
    QCOMPARE(pane.currentDrive(), DriveForPath(place));
    QCOMPARE(currentDrive, pane.currentDrive());

    // A place that has gone since it was stored leaves the pane where it is,
    // and CurrentDrive names the drive shown.
    currentDrive = QStringLiteral("stale");
    // restorePlace reports false, yet it still writes the shown drive back into the caller's
    // string, which was set just before to a value that names no drive.
    QVERIFY(!pane.restorePlace(QStringLiteral("/"), box.root() + QStringLiteral("/gone")));
    QCOMPARE(pane.currentDirectory(), place);
    QCOMPARE(pane.fileList()->directory(), place);
    QCOMPARE(currentDrive, pane.currentDrive());
}

void TestSidePane::pressAndDoubleClickOnFile()
{
    Sandbox box;
    const QString dir = box.root() + QStringLiteral("/site");
    box.writeFile(QStringLiteral("site/Logo.GIF"), "x");
    box.writeFile(QStringLiteral("site/page.htm"), "x");
    QString currentDrive;
    SidePaneWidget pane(currentDrive);
    pane.resize(pane.width(), 600);
    pane.show();
    // Waiting for exposure gives the list real geometry, so visualItemRect yields points inside
    // visible rows.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(pane.restorePlace(QString(), dir));
    FileListWidget *files = pane.fileList();
    QSignalSpy dragged(&pane, &SidePaneWidget::fileDragStarted);
    QSignalSpy opened(&pane, &SidePaneWidget::fileDoubleClicked);

    // Only the left button drags, and it drags the file just pressed.
    QTest::mousePress(files->viewport(), Qt::RightButton, {}, itemCentre(files, "page.htm"));
    QCOMPARE(dragged.count(), 0);
    // The drag signal comes from the press itself, with no mouse movement, and carries the full
    // path built from the pane's directory and the pressed row.
    QTest::mousePress(files->viewport(), Qt::LeftButton, {}, itemCentre(files, "Logo.GIF"));
    QCOMPARE(dragged.count(), 1);
    // first() is the first emission and its first() is that emission's only argument, the path.
    QCOMPARE(dragged.first().first().toString(), dir + QStringLiteral("/Logo.GIF"));

    // The events of a real double click: the widget overload of mouseDClick
    // sends the double-click event alone.
    const QPoint page = itemCentre(files, "page.htm");
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, page);
    QTest::mousePress(files->viewport(), Qt::LeftButton, {}, page);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, page);
    QTest::mouseRelease(files->viewport(), Qt::LeftButton, {}, page);
    // The sequence holds a click, a press, a double-click and a release, yet only one open is
    // reported. It carries the directory and the file name as two separate arguments.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first(), QVariantList({dir, QStringLiteral("page.htm")}));
}

void TestSidePane::whatsThisPressesShowHelpOnly()
{
    Sandbox box;
    box.writeFile(QStringLiteral("site/page.htm"), "x");
    QString currentDrive;
    SidePaneWidget pane(currentDrive);
    pane.resize(pane.width(), 600);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QVERIFY(pane.restorePlace(QString(), box.root() + QStringLiteral("/site")));
    QSignalSpy help(&pane, &SidePaneWidget::whatsThisRequested);
    QSignalSpy dragged(&pane, &SidePaneWidget::fileDragStarted);
    QSignalSpy closing(&pane, &SidePaneWidget::closeRequested);
    FileListWidget *files = pane.fileList();
    const QPoint page = itemCentre(files, "page.htm");

    // File1 answers the left button only; the mode stays on for the right one.
    Shared().WhatsThisMode = true;
    QTest::mousePress(files->viewport(), Qt::RightButton, {}, page);
    QCOMPARE(help.count(), 0);
    QVERIFY(Shared().WhatsThisMode);
    // Clearing the selection lets the check below show that a left press in What's This mode does
    // not select the row.
    files->clearSelection();
    QTest::mousePress(files->viewport(), Qt::LeftButton, {}, page);
    QCOMPARE(help.count(), 1);
    QCOMPARE(help.last().first().toString(), SidePaneWidget::File1Help);
    // The mode is one-shot: answering a request turns it off, which is why each later press sets
    // it again first.
    QVERIFY(!Shared().WhatsThisMode);
    QCOMPARE(dragged.count(), 0);
    QVERIFY(files->selectedFile().isEmpty());

    // "X" explains itself instead of closing the pane.
    Shared().WhatsThisMode = true;
    // The same click that closed the pane in controlsAndPattern now only yields Command1Help.
    QTest::mouseClick(pane.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.last().first().toString(), SidePaneWidget::Command1Help);
    QCOMPARE(closing.count(), 0);

    Shared().WhatsThisMode = true;
    // The directory list answers a right press, which File1 ignored above.
    QTest::mousePress(pane.dirList()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(help.last().first().toString(), SidePaneWidget::Dir1Help);
    QVERIFY(!Shared().WhatsThisMode);
}

// QTEST_MAIN creates a full QApplication, which the pane and its list widgets need.
QTEST_MAIN(TestSidePane)
#include "test_side_pane.moc"
