#include <QtTest>

#include "projects/project_controller.h"
#include "projects/project_file.h"
#include "projects/project_window.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "widgets/twips.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

// The project window's look and controls, and its file list driven through
// the project commands as a user clicks it.
class TestProjectWindow : public QObject
{
    Q_OBJECT
private slots:
    void toolWindowAtBottomRight();
    void controls_data();
    void controls();
    void menuCarriesTheProjectName();
    void showsAndReportsContents();
    void clickingAnEntryEnablesItsCommands();
};

namespace
{

// Hands the commands the window under test; everything else is a no-op.
class WindowHost : public ProjectHost
{
public:
    frmProject *window = nullptr;
    QStringList opened;

    void chooseFile(const FileDialogArgs &) override {}
    bool askYesNo(const QString &, const QString &) override { return false; }
    void information(const QString &, const QString &) override {}
    void warn(const QString &, const QString &) override {}
    void error(const QString &, const QString &) override {}
    ProjectDisplay *createProjectWindow() override { return window; }
    void destroyProjectWindow() override {}
    void setProjectOpen(bool) override {}
    void focusMainWindow() override {}
    void showDirectory(const QString &) override {}
    bool confirmNoSave(const QString &) override { return true; }
    bool openDocument(const QString &path) override
    {
        opened << path;
        return true;
    }
    void focusText() override {}
    void uploadFile(const QString &) override {}
};

QStringList Texts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void ClickRow(QListWidget *list, int row, bool twice = false)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

ProjectFile Sample()
{
    ProjectFile p = NewProjectFile(QStringLiteral("/srv/"));
    p.name = QStringLiteral("Shop");
    p.mixed = true;
    p.saveUpload = true;
    p.paths = QStringList{"/srv/a.html", "/srv/b.html"};
    p.displayNames = QStringList{"/srv/a.html", "/srv/b.html"};
    return p;
}

} // namespace

void TestProjectWindow::toolWindowAtBottomRight()
{
    QWidget owner;
    frmProject w(&owner);
    QCOMPARE(w.objectName(), QStringLiteral("frmProject"));
    const Qt::WindowFlags flags = w.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QCOMPARE(w.parentWidget(), &owner);

    QVERIFY(w.autoFillBackground());
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 128, 128));
    for (const char *name : {"Label1", "Label2", "Label3", "Check1", "Check2"})
        QCOMPARE(w.findChild<QWidget *>(name)->palette().color(QPalette::WindowText),
                 QColor(Qt::white));

    w.placeOnScreen();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.placeOnScreen();
    const QRect screen = w.screen()->geometry();
    const QRect frame = w.frameGeometry();
    QCOMPARE(screen.x() + screen.width() - frame.x() - frame.width(), Twips::toPixels(&w, 200));
    QCOMPARE(screen.y() + screen.height() - frame.y() - frame.height(), Twips::toPixels(&w, 500));
    // Its size is fixed.
    QCOMPARE(w.minimumSize(), w.maximumSize());
}

void TestProjectWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Label1") << "Label1"
                            << "Name:"
                            << "" << true;
    QTest::newRow("Text1") << "Text1"
                           << ""
                           << "A brief description of the project." << true;
    QTest::newRow("Label2") << "Label2"
                            << "Default URL:"
                            << "" << true;
    QTest::newRow("Text2") << "Text2"
                           << "http://"
                           << "Type the default URL (address) of your site here." << true;
    QTest::newRow("Label3") << "Label3"
                            << "Local Dir:"
                            << "" << true;
    QTest::newRow("Text3") << "Text3"
                           << ""
                           << "This is the directory where the project's files are stored." << true;
    QTest::newRow("Check1") << "Check1"
                            << "Mixed"
                            << "When this box is checked, there is no default directory "
                               "(Local Dir)."
                            << true;
    QTest::newRow("List2") << "List2"
                           << ""
                           << "A list of files in this project." << true;
    QTest::newRow("Command2") << "Command2"
                              << "&Add File..."
                              << "Adds a file to the project." << true;
    QTest::newRow("Command1") << "Command1"
                              << "&Remove"
                              << "Removes the selected file from the project." << false;
    QTest::newRow("Command3") << "Command3"
                              << "&Upload Selected File..."
                              << "Uploads the file currently selected in the file list above."
                              << false;
    QTest::newRow("Check2") << "Check2"
                            << "&Save Upload Settings into project"
                            << "Check this box if you want to save the username, server etc "
                               "you're using as part of the project."
                            << true;
}

void TestProjectWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tip);
    QFETCH(bool, enabled);
    frmProject w;
    QWidget *control = w.findChild<QWidget *>(name);
    QVERIFY(control);
    QString text;
    if (auto *label = qobject_cast<QLabel *>(control)) text = label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(control)) text = button->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control)) text = edit->text();
    QCOMPARE(text, caption);
    QCOMPARE(control->toolTip(), tip);
    QCOMPARE(control->isEnabled(), enabled);
}

void TestProjectWindow::menuCarriesTheProjectName()
{
    frmProject w;
    w.setTitle("shop.pvl");
    QCOMPARE(w.windowTitle(), QStringLiteral("shop.pvl"));
    auto *menu = w.findChild<QMenu *>("MenuProject");
    QCOMPARE(menu->title(), QStringLiteral("shop.pvl"));
    QStringList items;
    for (QAction *action : menu->actions())
        items << action->objectName() + " " + action->text() + " " + action->shortcut().toString();
    QCOMPARE(items, (QStringList{"MenuProject_SwitchToEditor &Switch to Editor F9",
                                 "MenuProject_WhatDoes &What does a project do? ",
                                 "MenuProject_Close &Close Project "}));
    QSignalSpy closeProject(&w, &frmProject::closeProjectTriggered);
    QSignalSpy closing(&w, &frmProject::closing);
    menu->actions().last()->trigger();
    QCOMPARE(closeProject.size(), 1);
    // However the window is closed, it says so.
    w.show();
    w.close();
    QCOMPARE(closing.size(), 1);
}

void TestProjectWindow::showsAndReportsContents()
{
    frmProject w;
    w.setContents(Sample());
    QCOMPARE(w.contents(), Sample());
    QCOMPARE(w.findChild<QLineEdit *>("Text1")->text(), QStringLiteral("Shop"));
    QVERIFY(w.findChild<QCheckBox *>("Check1")->isChecked());
    auto *paths = w.findChild<QListWidget *>("List1");
    QVERIFY(paths->isHidden());
    QCOMPARE(Texts(paths), Sample().paths);

    w.findChild<QLineEdit *>("Text2")->setText("http://shop.example/");
    w.findChild<QCheckBox *>("Check2")->setChecked(false);
    w.appendFile("/srv/c.html", "C");
    const ProjectFile shown = w.contents();
    QCOMPARE(shown.defaultUrl, QStringLiteral("http://shop.example/"));
    QVERIFY(!shown.saveUpload);
    QCOMPARE(shown.paths.last(), QStringLiteral("/srv/c.html"));
    QCOMPARE(shown.displayNames.last(), QStringLiteral("C"));
}

void TestProjectWindow::clickingAnEntryEnablesItsCommands()
{
    Sandbox box;
    EditorState state;
    state.ProjectPath = box.root() + "/";
    state.ProjectFilename = "p.pvl";
    QVERIFY(WriteProjectFile(state.ProjectPath + state.ProjectFilename, Sample()));
    WindowHost host;
    frmProject w;
    host.window = &w;
    ProjectController projects(state, host);
    connect(&w, &frmProject::fileClicked, [&]() { projects.FileClicked(); });
    connect(&w, &frmProject::removeClicked, [&]() { projects.RemoveFile(); });
    connect(&w, &frmProject::fileDoubleClicked, [&](int row) { projects.FileDoubleClicked(row); });
    Shared().ChosenPath = box.root() + "/";
    Shared().ChosenFile = "p.pvl";
    projects.OpenProject();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    auto *list = w.findChild<QListWidget *>("List2");
    auto *remove = w.findChild<QPushButton *>("Command1");
    auto *upload = w.findChild<QPushButton *>("Command3");
    QCOMPARE(list->count(), 2);
    QVERIFY(!remove->isEnabled() && !upload->isEnabled());
    ClickRow(list, 1);
    QVERIFY(remove->isEnabled() && upload->isEnabled());

    state.SavedTF = true;
    ClickRow(list, 1, true);
    QCOMPARE(host.opened, QStringList{"/srv/b.html"});

    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(Texts(list), QStringList{"/srv/a.html"});
    QCOMPARE(Texts(w.findChild<QListWidget *>("List1")), QStringList{"/srv/a.html"});
    QVERIFY(!remove->isEnabled() && !upload->isEnabled());
}

QTEST_MAIN(TestProjectWindow)
#include "test_project_window.moc"
