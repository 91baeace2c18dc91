#include <QtTest>

#include "filepane/side_pane_widget.h"
#include "projects/project_file.h"
#include "projects/project_window.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/project_ui.h"
#include "editor/text_area.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

// Projects in a real main window: the File menu's entries, the program's
// file dialog and message boxes, and the project window's life from New to
// the program's end.
class TestProjectUi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void menuEntries();
    void newAddOpenAndClose();
    void missingProjectOpensNoWindow();
    void pageChosenAsProjectIsRefused();
    void everyWayOutSaves();
    void documentSavesJoinTheProject();
    void addAndRemoveThroughTheWindow();
    void f9SwitchesBothWays();

private:
    // Runs `action` with the file dialog answered by typing `name` in the
    // sandbox's folder and pressing the action button.
    void chooseInDialog(const QString &name, const std::function<void()> &action)
    {
        Shared().DialogDir = m_box->root();
        Shared().DialogDrive = QStringLiteral("/");
        OnNextModal(
            [name](QWidget *dialog) {
                dialog->findChild<QLineEdit *>("Text1")->setText(name);
                dialog->findChild<QPushButton *>("Command1")->click();
            },
            QStringLiteral("UCDialog"));
        action();
    }
    QString projectPath() const { return m_box->root() + "/site.pvl"; }
    ProjectFile saved() const
    {
        ProjectFile p;
        ReadProjectFile(projectPath(), &p);
        return p;
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
    ProjectUi *m_ui = nullptr;
};

void TestProjectUi::init()
{
    m_box = std::make_unique<Sandbox>();
    Shared() = ProgramValues();
    m_window = std::make_unique<Form1>();
    m_ui = m_window->projects();
}

void TestProjectUi::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestProjectUi::menuEntries()
{
    QStringList entries;
    for (QAction *action : {m_ui->MenuFile_NewProject, m_ui->MenuFile_OpenProject,
                            m_ui->MenuFile_CloseProject, m_ui->MenuFile_ProjectDialog})
        entries << QString("%1 %2 %3 %4")
                       .arg(action->objectName(), action->text(), action->shortcut().toString())
                       .arg(action->isEnabled());
    QCOMPARE(entries, (QStringList{"MenuFile_NewProject New &Project  1",
                                   "MenuFile_OpenProject Op&en Project...  1",
                                   "MenuFile_CloseProject &Close Project  0",
                                   "MenuFile_ProjectDialog Switch to &Project Dialog F9 0"}));
    QVERIFY(!m_ui->projectWindow());
}

void TestProjectUi::newAddOpenAndClose()
{
    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_NewProject->trigger(); });
    QPointer<frmProject> window = m_ui->projectWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("site.pvl"));
    QCOMPARE(saved(), NewProjectFile(m_box->root() + "/"));
    QVERIFY(m_ui->MenuFile_CloseProject->isEnabled() && m_ui->MenuFile_ProjectDialog->isEnabled());
    // Not mixed: the side pane went to the project's directory.
    QCOMPARE(m_window->sidePane()->currentDirectory(), m_box->root());

    // A document saved while the project is open joins it; double-clicking
    // the entry opens it.
    const QString page = m_box->writeFile("index.html", "<p>project page</p>");
    m_ui->AddToOpenProject(m_box->root() + "/", "index.html");
    QCOMPARE(saved().paths, QStringList{page});
    auto *list = window->findChild<QListWidget *>("List2");
    m_window->state().SavedTF = true;
    emit list->itemDoubleClicked(list->item(0));
    QVERIFY(m_window->text()->text().contains("project page"));
    QCOMPARE(m_window->state().FilesName, page);

    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    window->findChild<QAction *>("MenuProject_WhatDoes")->trigger();
    QCOMPARE(title, QStringLiteral("What does a project do?"));
    QVERIFY(text.startsWith("What Does A Project Do?\n\n"));

    // The project window's own Close Project.
    window->findChild<QLineEdit *>("Text1")->setText("My site");
    window->findChild<QAction *>("MenuProject_Close")->trigger();
    QVERIFY(!m_ui->projectWindow());
    QVERIFY(!m_ui->MenuFile_CloseProject->isEnabled());
    QVERIFY(!m_ui->MenuFile_ProjectDialog->isEnabled());
    QCOMPARE(saved().name, QStringLiteral("My site"));
    QTRY_VERIFY(!window); // nothing is left behind

    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_OpenProject->trigger(); });
    window = m_ui->projectWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("My site"));
    // F9 brings back a window that was hidden.
    window->hide();
    m_ui->MenuFile_ProjectDialog->trigger();
    QVERIFY(window->isVisible());
    m_ui->MenuFile_CloseProject->trigger();
    QVERIFY(!m_ui->projectWindow());
    QTRY_VERIFY(!window);
}

void TestProjectUi::missingProjectOpensNoWindow()
{
    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    chooseInDialog("gone.pvl", [this]() { m_ui->MenuFile_OpenProject->trigger(); });
    QCOMPARE(title, QStringLiteral("Project"));
    QVERIFY2(text.contains(m_box->root() + "/gone.pvl"), qPrintable(text));
    QVERIFY(!m_ui->projectWindow());
    QVERIFY(!m_ui->MenuFile_CloseProject->isEnabled());
}

void TestProjectUi::pageChosenAsProjectIsRefused()
{
    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_NewProject->trigger(); });
    QPointer<frmProject> window = m_ui->projectWindow();
    window->findChild<QLineEdit *>("Text1")->setText("My site");
    const QByteArray html = "<html>\r\n<body>\r\n<p>Typed by hand.</p>\r\n</body>\r\n</html>\r\n";
    const QString page = m_box->writeFile("page.html", html);

    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    chooseInDialog("page.html", [this]() { m_ui->MenuFile_OpenProject->trigger(); });
    QCOMPARE(title, QStringLiteral("Project"));
    QCOMPARE(text, page + " is not a Veltrano project file.");
    // The open project stays, as it was.
    QCOMPARE(m_ui->projectWindow(), window.data());
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("site.pvl"));
    QCOMPARE(window->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("My site"));
    QVERIFY(m_ui->MenuFile_CloseProject->isEnabled());
    // Saving and closing the project write its own file, never the page.
    m_ui->AddToOpenProject(m_box->root() + "/", "other.html");
    m_ui->MenuFile_CloseProject->trigger();
    QCOMPARE(saved().name, QStringLiteral("My site"));
    QCOMPARE(saved().paths, QStringList{m_box->root() + "/other.html"});
    QCOMPARE(ReadAll(page), html);
}

void TestProjectUi::everyWayOutSaves()
{
    // The program's end closes every window, the project window with them.
    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_NewProject->trigger(); });
    frmProject *window = m_ui->projectWindow();
    window->findChild<QLineEdit *>("Text1")->setText("Closed with the rest");
    window->close();
    QCOMPARE(saved().name, QStringLiteral("Closed with the rest"));
    QVERIFY(!m_ui->projectWindow());
    QVERIFY(!m_ui->MenuFile_ProjectDialog->isEnabled());

    // Or the main window asks first.
    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_OpenProject->trigger(); });
    m_ui->projectWindow()->findChild<QLineEdit *>("Text1")->setText("Closed at exit");
    m_ui->closeProject();
    QCOMPARE(saved().name, QStringLiteral("Closed at exit"));
    QVERIFY(!m_ui->projectWindow());
    m_ui->closeProject(); // nothing open: nothing happens
}

void TestProjectUi::documentSavesJoinTheProject()
{
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window->StartUp();
    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_NewProject->trigger(); });
    const QString dir = m_box->root() + "/";
    // Save As, then Save: the document joins the project once.
    chooseInDialog("page.html",
                   [this]() { m_window->findChild<QAction *>("MenuFile_SaveAs")->trigger(); });
    m_window->findChild<QAction *>("MenuFile_Save")->trigger();
    QCOMPARE(saved().paths, QStringList{dir + "page.html"});

    // A save made from the question before New counts too.
    m_window->findChild<QAction *>("MenuFile_New")->trigger();
    m_window->text()->replaceSelection("changed");
    QVERIFY(!m_window->state().SavedTF);
    AnswerMessageBox(QMessageBox::Yes);
    chooseInDialog("other.html",
                   [this]() { m_window->findChild<QAction *>("MenuFile_New")->trigger(); });
    QCOMPARE(saved().paths, (QStringList{dir + "page.html", dir + "other.html"}));
    QCOMPARE(saved().displayNames.last(), ProjectDisplayName(dir, "other.html"));

    // Closing the main window closes the project window, which saves it.
    m_ui->projectWindow()->findChild<QLineEdit *>("Text1")->setText("Kept at exit");
    m_window->state().SavedTF = true;
    m_window->show();
    QVERIFY(m_window->close());
    QCOMPARE(saved().name, QStringLiteral("Kept at exit"));
}

void TestProjectUi::addAndRemoveThroughTheWindow()
{
    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_NewProject->trigger(); });
    frmProject *window = m_ui->projectWindow();
    auto *add = window->findChild<QPushButton *>("Command2");
    const QString page = m_box->writeFile("page.html", "<p>x</p>");

    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    chooseInDialog("missing.html", [add]() { add->click(); });
    QCOMPARE(text, QStringLiteral("File not found - missing.html."));
    chooseInDialog("page.html", [add]() { add->click(); });
    QCOMPARE(saved().paths, QStringList{page});
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    chooseInDialog("page.html", [add]() { add->click(); });
    QCOMPARE(text, QStringLiteral("That file already exists in this project."));
    QCOMPARE(saved().paths.size(), 1);

    auto *list = window->findChild<QListWidget *>("List2");
    auto *remove = window->findChild<QPushButton *>("Command1");
    QVERIFY(!remove->isEnabled());
    list->setCurrentRow(0);
    emit list->itemClicked(list->item(0));
    QVERIFY(remove->isEnabled());
    remove->click();
    QVERIFY(saved().paths.isEmpty());
    // The list markers stand next to each other again.
    QVERIFY(ReadAll(projectPath()).contains("[begin list1]\r\n[end list1]\r\n"));
}

// A real F9 press, from whichever window has the focus, goes to the other one.
void TestProjectUi::f9SwitchesBothWays()
{
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window->StartUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    chooseInDialog("site.pvl", [this]() { m_ui->MenuFile_NewProject->trigger(); });
    QPointer<frmProject> project = m_ui->projectWindow();
    QVERIFY(project);
    // The window itself, not a window counted active with its tool window.
    const auto active = []() { return QApplication::activeWindow(); };
    m_window->activateWindow();
    m_window->text()->setFocus();
    QTRY_COMPARE(active(), static_cast<QWidget *>(m_window.get()));
    for (int round = 0; round < 2; ++round) {
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_F9); // to the focus widget
        QTRY_COMPARE(active(), static_cast<QWidget *>(project.data()));
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_F9);
        QTRY_COMPARE(active(), static_cast<QWidget *>(m_window.get()));
    }
}

QTEST_MAIN(TestProjectUi)
#include "test_project_ui.moc"
