#include <QtTest>

#include "filepane/dir_list_widget.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "sandbox.h"

class TestListWidgets : public QObject
{
    Q_OBJECT
private slots:
    void dirListShowsChainAndChildren();
    void dirListOpensOnDoubleClickAndEnter();
    void dirListKeepsUnlistableDirectoryOut();
    void fileListFollowsPatternAndDirectory();
    void fileListSignals();
    void driveList();
};

namespace
{

QStringList Texts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QTreeWidgetItem *Find(const QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found =
        tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

void TestListWidgets::dirListShowsChainAndChildren()
{
    Sandbox box;
    const QString drive = box.root();
    for (const char *name : {"site/img", "site/css", "site/.cache", "other"})
        QDir().mkpath(drive + QLatin1Char('/') + QLatin1String(name));

    DirListWidget list;
    QVERIFY(list.showDrive(drive, drive + QStringLiteral("/site/")));
    QCOMPARE(list.directory(), drive + QStringLiteral("/site"));
    QCOMPARE(list.drive(), drive);

    // Top entry is the drive, the current directory hangs below it, and its
    // subdirectories below that; siblings of the current directory are not shown.
    QCOMPARE(list.topLevelItemCount(), 1);
    QTreeWidgetItem *top = list.topLevelItem(0);
    QCOMPARE(top->text(0), drive);
    QCOMPARE(Texts(top), QStringList{"site"});
    QCOMPARE(Texts(top->child(0)), QStringList({"css", "img"}));
    QCOMPARE(list.currentItem(), top->child(0));

    // A directory off the drive starts the tree at "/".
    QVERIFY(list.setDirectory(QStringLiteral("/")));
    QCOMPARE(list.drive(), QStringLiteral("/"));
    QCOMPARE(list.topLevelItem(0)->text(0), QStringLiteral("/"));
}

void TestListWidgets::dirListOpensOnDoubleClickAndEnter()
{
    Sandbox box;
    const QString drive = box.root();
    QDir().mkpath(drive + QStringLiteral("/site/img"));

    DirListWidget list;
    list.resize(300, 300);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QVERIFY(list.showDrive(drive, drive));
    QSignalSpy changed(&list, &DirListWidget::directoryChanged);

    // A single click only selects.
    QTreeWidgetItem *site = Find(&list, QStringLiteral("site"));
    QVERIFY(site);
    const QPoint at = list.visualItemRect(site).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(list.directory(), drive);
    QCOMPARE(list.selectedDirectory(), drive + QStringLiteral("/site"));

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(list.directory(), drive + QStringLiteral("/site"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().toString(), drive + QStringLiteral("/site"));

    list.setCurrentItem(Find(&list, QStringLiteral("img")));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&list, &enter);
    QVERIFY(enter.isAccepted()); // the dialog's default button must not see it
    QCOMPARE(list.directory(), drive + QStringLiteral("/site/img"));

    // Back up through an ancestor entry.
    list.setCurrentItem(list.topLevelItem(0));
    QTest::keyClick(&list, Qt::Key_Enter);
    QCOMPARE(list.directory(), drive);
    QCOMPARE(changed.count(), 3);
}

void TestListWidgets::dirListKeepsUnlistableDirectoryOut()
{
    Sandbox box;
    DirListWidget list;
    QVERIFY(list.showDrive(box.root(), box.root()));
    QSignalSpy changed(&list, &DirListWidget::directoryChanged);
    QVERIFY(!list.setDirectory(box.root() + QStringLiteral("/missing")));
    QVERIFY(!list.showDrive(QStringLiteral("/nowhere"), QStringLiteral("/nowhere")));
    QCOMPARE(list.directory(), box.root());
    QCOMPARE(list.topLevelItem(0)->text(0), box.root());
    QCOMPARE(changed.count(), 0);
}

void TestListWidgets::fileListFollowsPatternAndDirectory()
{
    Sandbox box;
    for (const char *name : {"a/b.html", "a/A.CSS", "a/c.png", "b/other.htm"})
        box.writeFile(QLatin1String(name), "x");

    FileListWidget list;
    list.setPattern(QStringLiteral("*.htm*;*.css"));
    QVERIFY(list.setDirectory(box.root() + QStringLiteral("/a")));
    QCOMPARE(Texts(&list), QStringList({"A.CSS", "b.html"}));

    // A refresh sees a file saved meanwhile and keeps the selection.
    list.selectFile(QStringLiteral("b.html"));
    box.writeFile(QStringLiteral("a/new.html"), "x");
    list.refresh();
    QCOMPARE(Texts(&list), QStringList({"A.CSS", "b.html", "new.html"}));
    QCOMPARE(list.selectedFile(), QStringLiteral("b.html"));
    QCOMPARE(list.selectedFilePath(), box.root() + QStringLiteral("/a/b.html"));

    list.setPattern(QStringLiteral("*.png"));
    QCOMPARE(Texts(&list), QStringList{"c.png"});

    // An unreadable directory leaves the list as it was.
    QVERIFY(!list.setDirectory(box.root() + QStringLiteral("/missing")));
    QCOMPARE(list.directory(), box.root() + QStringLiteral("/a"));
    QCOMPARE(Texts(&list), QStringList{"c.png"});

    QVERIFY(list.setDirectory(box.root() + QStringLiteral("/b/")));
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.selectedFile(), QString());
}

void TestListWidgets::fileListSignals()
{
    Sandbox box;
    for (const char *name : {"d/one.html", "d/two.html"})
        box.writeFile(QLatin1String(name), "x");
    FileListWidget list;
    list.setPattern(QStringLiteral("*.html"));
    list.setDirectory(box.root() + QStringLiteral("/d"));
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));

    QSignalSpy clicked(&list, &FileListWidget::fileClicked);
    QSignalSpy doubled(&list, &FileListWidget::fileDoubleClicked);
    QSignalSpy pressed(&list, &FileListWidget::mousePressed);

    const QPoint two = list.visualItemRect(list.item(1)).center();
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, two);
    // The selection has already followed the press when the signal arrives,
    // so a drag can start from the pressed file.
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.first().first().value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(list.selectedFile(), QStringLiteral("two.html"));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, two);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().first().toString(), QStringLiteral("two.html"));

    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.last().first().toString(), QStringLiteral("one.html"));
    QTest::keyClick(&list, Qt::Key_Up); // already at the top: nothing new
    QCOMPARE(clicked.count(), 2);

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, two);
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.first().first().toString(), QStringLiteral("two.html"));

    // Selecting by program is not a user's click.
    const int before = clicked.count();
    QVERIFY(list.selectFile(QStringLiteral("one.html")));
    QCOMPARE(clicked.count(), before);
}

void TestListWidgets::driveList()
{
    DriveListWidget drives;
    QVERIFY(drives.count() >= 1);
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QSignalSpy changed(&drives, &DriveListWidget::driveChanged);
    QVERIFY(!drives.setDrive(QStringLiteral("/no/such/volume")));
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QVERIFY(drives.setDrive(drives.itemText(0)));
    QVERIFY(drives.setDrive(QStringLiteral("/")));
    drives.refresh();
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QCOMPARE(changed.count(), 0);
    if (drives.count() < 2) return;
    // Choosing another entry is reported once; choosing the same one again is not.
    drives.setCurrentIndex(1); // what the popup does before it reports the choice
    emit drives.activated(1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), drives.itemData(1).toString());
    emit drives.activated(1);
    QCOMPARE(changed.count(), 1);
}

QTEST_MAIN(TestListWidgets)
#include "test_list_widgets.moc"
