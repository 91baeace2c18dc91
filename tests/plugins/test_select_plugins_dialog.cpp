#include <QtTest>

#include "filepane/dir_list_widget.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "filepane/volumes.h"
#include "plugins/select_plugins_dialog.h"
#include "plugins/startup_plugins.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include <memory>

class TestSelectPluginsDialog : public QObject
{
    Q_OBJECT
private slots:
    void opensOnStartDirectory_data();
    void opensOnStartDirectory();
    void okSavesWhatWasRead_data();
    void okSavesWhatWasRead();
    void addAppendsChosenPlugin();
    void removeTakesSelectedEntry();
    void everyWayOutSaves_data();
    void everyWayOutSaves();
    void driveChangeFollowsOrQuietlyStays();
    void unwritableListWarnsAndCloses();
};

namespace
{

const QString Caption = QStringLiteral("Select plugins to load on running Veltrano");

template <typename T> T *Child(QWidget *dialog, const char *name)
{
    return dialog->findChild<T *>(QLatin1String(name));
}

QString ListPath()
{
    return SettingsFilePath(SettingsFiles::StartupPlugins);
}

void WriteList(const QByteArray &bytes)
{
    QFile file(ListPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList Texts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList Entries(QWidget *dialog)
{
    return Texts(Child<QListWidget>(dialog, "List1"));
}

void ClickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

void ClickFile(QWidget *dialog, const QString &name)
{
    auto *files = Child<FileListWidget>(dialog, "File1");
    const QList<QListWidgetItem *> found = files->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                      files->visualItemRect(found.first()).center());
}

// Chooses the drive with root `root` the way the drop-down does, adding an
// entry for it as if a volume were mounted there.
void ChooseDrive(QWidget *dialog, const QString &root)
{
    auto *drives = Child<DriveListWidget>(dialog, "Drive1");
    int index = drives->findData(root);
    if (index < 0) {
        drives->addItem(root, root);
        index = drives->count() - 1;
    }
    drives->setCurrentIndex(index);
    emit drives->activated(index);
}

// Opens the window as the program does and runs `steps` on it once it is up;
// a window the steps left open (a failed check) is closed so the test cannot
// hang.
void RunDialog(const QString &startDirectory, std::function<void(QDialog *)> steps)
{
    OnNextModal(
        [steps](QWidget *w) {
            auto *dialog = qobject_cast<QDialog *>(w);
            steps(dialog);
            if (dialog->isVisible()) dialog->done(QDialog::Rejected);
        },
        QStringLiteral("SelectPlugins"));
    ShowSelectPlugins(startDirectory, nullptr);
}

} // namespace

void TestSelectPluginsDialog::opensOnStartDirectory_data()
{
    QTest::addColumn<QString>("start"); // below the sandbox; "" for none
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("shown");
    QTest::newRow("side pane directory") << "plugins"
                                         << "elsewhere"
                                         << "plugins";
    QTest::newRow("no directory: home") << ""
                                        << "plugins"
                                        << "plugins";
    QTest::newRow("directory gone: nearest parent") << "plugins/gone/deeper"
                                                    << "elsewhere"
                                                    << "plugins";
}

void TestSelectPluginsDialog::opensOnStartDirectory()
{
    QFETCH(QString, start);
    QFETCH(QString, home);
    QFETCH(QString, shown);
    Sandbox box;
    for (const char *name : {"plugins/Upper.VLP", "plugins/a.vlp", "plugins/notes.txt",
                             "plugins/b.vlp.txt", "elsewhere/x.vlp"})
        box.writeFile(QLatin1String(name), "x");
    const QString root = box.root() + QLatin1Char('/');
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(root + home));

    RunDialog(start.isEmpty() ? QString() : root + start, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), Caption);
        QVERIFY(dialog->isModal());
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        const QPoint centre = dialog->screen()->availableGeometry().center();
        QVERIFY(qAbs(dialog->frameGeometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(dialog->frameGeometry().center().y() - centre.y()) <= 1);

        auto *local = Child<QGroupBox>(dialog, "PluginsDialog");
        auto *selected = Child<QGroupBox>(dialog, "Frame2");
        auto *add = Child<QPushButton>(dialog, "Command1");
        auto *remove = Child<QPushButton>(dialog, "Command2");
        auto *ok = Child<QPushButton>(dialog, "Command3");
        QCOMPARE(local->title(), QStringLiteral("Local Machine"));
        QCOMPARE(selected->title(), QStringLiteral("Selected Plugins"));
        QCOMPARE(add->text(), QStringLiteral("&Add >"));
        QCOMPARE(remove->text(), QStringLiteral("&Remove"));
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QVERIFY(ok->isDefault());
        QVERIFY(!add->isEnabled());
        QVERIFY(!remove->isEnabled());
        for (const char *list : {"Drive1", "Dir1", "File1"})
            QCOMPARE(Child<QWidget>(dialog, list)->parentWidget(), local);
        QCOMPARE(Child<QWidget>(dialog, "List1")->parentWidget(), selected);

        // Browsing on the left, the two buttons between, the list on the
        // right, OK under them at the right.
        QVERIFY(local->geometry().right() < add->geometry().left());
        QVERIFY(add->geometry().bottom() < remove->geometry().top());
        QVERIFY(remove->geometry().right() < selected->geometry().left());
        QVERIFY(ok->geometry().top() > selected->geometry().bottom());
        QVERIFY(ok->geometry().right() >= selected->geometry().right() - 1);

        QCOMPARE(Child<DirListWidget>(dialog, "Dir1")->directory(), root + shown);
        QCOMPARE(Child<DriveListWidget>(dialog, "Drive1")->drive(), DriveForPath(root + shown));
        QCOMPARE(Texts(Child<FileListWidget>(dialog, "File1")),
                 QStringList({"a.vlp", "Upper.VLP"}));
    });
    qputenv("HOME", oldHome);
}

void TestSelectPluginsDialog::okSavesWhatWasRead_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("no file") << false << QByteArray() << QStringList() << QByteArray();
    QTest::newRow("zero-length file: one empty entry, not saved")
        << true << QByteArray() << QStringList{QString()} << QByteArray();
    QTest::newRow("CR LF") << true << QByteArray("/p/b.vlp\r\n/p/a.vlp\r\n")
                           << QStringList({"/p/b.vlp", "/p/a.vlp"})
                           << QByteArray("/p/b.vlp\r\n/p/a.vlp\r\n");
    QTest::newRow("LF, CR, no final break") << true << QByteArray("/p/a.vlp\n/p/b.vlp\r/p/c.vlp")
                                            << QStringList({"/p/a.vlp", "/p/b.vlp", "/p/c.vlp"})
                                            << QByteArray("/p/a.vlp\r\n/p/b.vlp\r\n/p/c.vlp\r\n");
    QTest::newRow("empty line shown, not saved")
        << true << QByteArray("/p/a.vlp\r\n\r\n/p/b.vlp\r\n")
        << QStringList({"/p/a.vlp", "", "/p/b.vlp"}) << QByteArray("/p/a.vlp\r\n/p/b.vlp\r\n");
    QTest::newRow("UTF-8 path") << true << QByteArray("/p/\xc3\xbc.vlp\r\n")
                                << QStringList{QString::fromUtf8("/p/\xc3\xbc.vlp")}
                                << QByteArray("/p/\xc3\xbc.vlp\r\n");
}

void TestSelectPluginsDialog::okSavesWhatWasRead()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, entries);
    QFETCH(QByteArray, saved);
    Sandbox box;
    if (exists) WriteList(stored);

    RunDialog(box.root(), [&](QDialog *dialog) {
        QCOMPARE(Entries(dialog), entries);
        QTest::mouseClick(Child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(QFileInfo(ListPath()).isFile());
    QCOMPARE(ReadAll(ListPath()), saved);
}

void TestSelectPluginsDialog::addAppendsChosenPlugin()
{
    Sandbox box;
    const QString dir = box.root() + QStringLiteral("/plugins");
    for (const char *name : {"plugins/Upper.VLP", "plugins/notes.txt", "plugins/sub/other.vlp"})
        box.writeFile(QLatin1String(name), "x");
    WriteList("/old/x.vlp\r\n");
    const QString added = dir + QStringLiteral("/Upper.VLP");

    RunDialog(dir, [&](QDialog *dialog) {
        auto *add = Child<QPushButton>(dialog, "Command1");
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(Entries(dialog), QStringList{"/old/x.vlp"});

        ClickFile(dialog, QStringLiteral("Upper.VLP"));
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(Entries(dialog), QStringList({"/old/x.vlp", added, added}));

        // Opening a subdirectory leaves no file selected: Add adds nothing.
        auto *dirs = Child<DirListWidget>(dialog, "Dir1");
        const QList<QTreeWidgetItem *> sub =
            dirs->findItems(QStringLiteral("sub"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(sub.size(), 1);
        dirs->scrollToItem(sub.first());
        const QPoint at = dirs->visualItemRect(sub.first()).center();
        QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Texts(Child<FileListWidget>(dialog, "File1")), QStringList{"other.vlp"});
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(Entries(dialog).size(), 3);

        QTest::mouseClick(Child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
    });
    QCOMPARE(ReadAll(ListPath()), ("/old/x.vlp\r\n" + added + "\r\n" + added + "\r\n").toUtf8());
    // A plugin in the root directory gets no doubled separator.
    QCOMPARE(PluginEntryFor(QStringLiteral("/"), QStringLiteral("a.vlp")),
             QStringLiteral("/a.vlp"));
}

void TestSelectPluginsDialog::removeTakesSelectedEntry()
{
    Sandbox box;
    WriteList("/p/a.vlp\r\n/p/b.vlp\r\n/p/c.vlp\r\n");

    RunDialog(box.root(), [&](QDialog *dialog) {
        auto *list = Child<QListWidget>(dialog, "List1");
        auto *remove = Child<QPushButton>(dialog, "Command2");
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(list->count(), 3);

        ClickRow(list, 1);
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(Entries(dialog), QStringList({"/p/a.vlp", "/p/c.vlp"}));
        QVERIFY(remove->isEnabled());

        list->clearSelection();
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(list->count(), 2);

        for (int left = 2; left > 0; --left) {
            ClickRow(list, 0);
            QTest::mouseClick(remove, Qt::LeftButton);
        }
        QCOMPARE(list->count(), 0);
        QTest::mouseClick(Child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
    });
    QVERIFY(QFileInfo(ListPath()).isFile());
    QCOMPARE(QFileInfo(ListPath()).size(), 0);
}

void TestSelectPluginsDialog::everyWayOutSaves_data()
{
    QTest::addColumn<int>("key"); // 0: click OK
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestSelectPluginsDialog::everyWayOutSaves()
{
    QFETCH(int, key);
    Sandbox box;
    const QString dir = box.root() + QStringLiteral("/plugins");
    box.writeFile(QStringLiteral("plugins/tidy.vlp"), "x");
    WriteList("/p/a.vlp\r\n/p/b.vlp\r\n");

    RunDialog(dir, [&](QDialog *dialog) {
        auto *list = Child<QListWidget>(dialog, "List1");
        ClickFile(dialog, QStringLiteral("tidy.vlp"));
        QTest::mouseClick(Child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        ClickRow(list, 0);
        QTest::mouseClick(Child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        if (key == 0) {
            QTest::mouseClick(Child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
        } else {
            list->setFocus();
            QTest::keyClick(list, Qt::Key(key));
        }
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(ReadAll(ListPath()), ("/p/b.vlp\r\n" + dir + "/tidy.vlp\r\n").toUtf8());
}

void TestSelectPluginsDialog::driveChangeFollowsOrQuietlyStays()
{
    Sandbox box;
    const QString site = box.root() + QStringLiteral("/site");
    const QString stick = box.root() + QStringLiteral("/stick");
    box.writeFile(QStringLiteral("site/here.vlp"), "x");
    box.writeFile(QStringLiteral("stick/there.vlp"), "x");
    auto boxes = std::make_shared<int>(0);

    RunDialog(site, [&](QDialog *dialog) {
        auto *drives = Child<DriveListWidget>(dialog, "Drive1");
        auto *dirs = Child<DirListWidget>(dialog, "Dir1");
        auto *files = Child<FileListWidget>(dialog, "File1");
        ChooseDrive(dialog, stick);
        QCOMPARE(drives->drive(), stick);
        QCOMPARE(dirs->directory(), stick);
        QCOMPARE(Texts(files), QStringList{"there.vlp"});

        // Any box the failed change raised would be closed and counted here.
        QTimer::singleShot(0, dialog, [boxes] {
            if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++*boxes;
                shown->close();
            }
        });
        ChooseDrive(dialog, box.root() + QStringLiteral("/unplugged"));
        QCOMPARE(drives->drive(), stick);
        QCOMPARE(dirs->directory(), stick);
        QCOMPARE(Texts(files), QStringList{"there.vlp"});
        QTest::mouseClick(Child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
    });
    QCOMPARE(*boxes, 0);
}

void TestSelectPluginsDialog::unwritableListWarnsAndCloses()
{
    Sandbox box;
    const QString dir = box.root() + QStringLiteral("/plugins");
    box.writeFile(QStringLiteral("plugins/tidy.vlp"), "x");
    // A directory in the file's place refuses the write even to root.
    QVERIFY(QDir().mkpath(ListPath()));
    QString title, text;

    RunDialog(dir, [&](QDialog *dialog) {
        QCOMPARE(Entries(dialog), QStringList());
        ClickFile(dialog, QStringLiteral("tidy.vlp"));
        QTest::mouseClick(Child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        AnswerMessageBox(QMessageBox::Ok, &title, &text);
        QTest::mouseClick(Child<QPushButton>(dialog, "Command3"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(title, Caption);
    const QString lead =
        QStringLiteral("The list of start-up plugins could not be saved to ") + ListPath() + ": ";
    QVERIFY2(text.startsWith(lead) && text.size() > lead.size(), qPrintable(text));
    QVERIFY(QFileInfo(ListPath()).isDir());
}

QTEST_MAIN(TestSelectPluginsDialog)
#include "test_select_plugins_dialog.moc"
