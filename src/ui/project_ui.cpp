#include "ui/project_ui.h"

#include "filepane/side_pane_widget.h"
#include "projects/project_window.h"
#include "state/editor_state.h"
#include "ui/main_window.h"
#include "ui/net_ui.h"
#include "netwindows/net_windows.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QMessageBox>

ProjectUi::ProjectUi(Form1 &window)
    : QObject(&window), m_window(window), m_controller(window.state(), *this)
{
    MenuFile_NewProject = NamedAction(this, "MenuFile_NewProject", QStringLiteral("New &Project"));
    MenuFile_OpenProject =
        NamedAction(this, "MenuFile_OpenProject", QStringLiteral("Op&en Project..."));
    MenuFile_CloseProject =
        NamedAction(this, "MenuFile_CloseProject", QStringLiteral("&Close Project"));
    MenuFile_ProjectDialog =
        NamedAction(this, "MenuFile_ProjectDialog", QStringLiteral("Switch to &Project Dialog"));
    MenuFile_ProjectDialog->setShortcut(QKeySequence(Qt::Key_F9));
    // The project window is a tool window of the main window, and Qt keeps a
    // main window's window-wide keys live while its tool window is active:
    // F9 would then be both "Switch to Editor" and this entry, and neither
    // would run. Live only while the focus is in the main window itself.
    MenuFile_ProjectDialog->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    window.addAction(MenuFile_ProjectDialog);
    setProjectOpen(false);

    connect(MenuFile_NewProject, &QAction::triggered, this,
            [this]() { m_controller.NewProject(); });
    connect(MenuFile_OpenProject, &QAction::triggered, this,
            [this]() { m_controller.OpenProject(); });
    connect(MenuFile_CloseProject, &QAction::triggered, this,
            [this]() { m_controller.CloseProject(); });
    connect(MenuFile_ProjectDialog, &QAction::triggered, this,
            [this]() { m_controller.SwitchToProject(); });
}

void ProjectUi::AddToOpenProject(const QString &dir, const QString &name)
{
    m_controller.AddToOpenProject(dir, name);
}

void ProjectUi::closeProject()
{
    if (m_controller.isOpen()) m_controller.CloseProject();
}

frmProject *ProjectUi::projectWindow() const
{
    return m_projectWindow.data();
}

QWidget *ProjectUi::owner() const
{
    if (m_projectWindow && m_projectWindow->isActiveWindow()) return m_projectWindow.data();
    return &m_window;
}

void ProjectUi::chooseFile(const FileDialogArgs &args)
{
    ShowFileDialog(args, owner());
}

bool ProjectUi::askYesNo(const QString &title, const QString &text)
{
    return ShowPlainMessage(owner(), QMessageBox::Question, title, text,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ProjectUi::information(const QString &title, const QString &text)
{
    ShowPlainMessage(owner(), QMessageBox::Information, title, text, QMessageBox::Ok);
}

void ProjectUi::warn(const QString &title, const QString &text)
{
    ShowPlainMessage(owner(), QMessageBox::Warning, title, text, QMessageBox::Ok);
}

void ProjectUi::error(const QString &title, const QString &text)
{
    ShowPlainMessage(owner(), QMessageBox::Critical, title, text, QMessageBox::Ok);
}

ProjectDisplay *ProjectUi::createProjectWindow()
{
    auto *window = new frmProject(&m_window);
    m_projectWindow = window;
    ProjectController &c = m_controller;
    connect(window, &frmProject::addFileClicked, this, [&c]() { c.AddFile(); });
    connect(window, &frmProject::removeClicked, this, [&c]() { c.RemoveFile(); });
    connect(window, &frmProject::uploadClicked, this, [&c]() { c.UploadSelectedFile(); });
    connect(window, &frmProject::fileClicked, this, [&c]() { c.FileClicked(); });
    connect(window, &frmProject::fileDoubleClicked, this,
            [&c](int row) { c.FileDoubleClicked(row); });
    connect(window, &frmProject::switchToEditorTriggered, this, [&c]() { c.SwitchToEditor(); });
    connect(window, &frmProject::whatDoesTriggered, this, [&c]() { c.WhatDoes(); });
    connect(window, &frmProject::closeProjectTriggered, this, [&c]() { c.CloseProject(); });
    // However the window closes (the program's end closes every window), the
    // project is saved.
    connect(window, &frmProject::closing, this, [&c]() { c.CloseProject(); });
    window->placeOnScreen();
    window->show();
    window->placeOnScreen();
    return window;
}

void ProjectUi::destroyProjectWindow()
{
    frmProject *window = m_projectWindow.data();
    if (!window) return;
    m_projectWindow = nullptr;
    disconnect(window, nullptr, this, nullptr);
    window->hide();
    // Later: this may run inside the window's own close event.
    window->deleteLater();
}

void ProjectUi::setProjectOpen(bool open)
{
    MenuFile_CloseProject->setEnabled(open);
    MenuFile_ProjectDialog->setEnabled(open);
}

void ProjectUi::focusMainWindow()
{
    m_window.raise();
    m_window.activateWindow();
}

void ProjectUi::showDirectory(const QString &dir)
{
    if (SidePaneWidget *pane = m_window.sidePane()) pane->restorePlace(QString(), dir);
}

bool ProjectUi::confirmNoSave(const QString &title)
{
    return m_window.document().ConfirmNoSave(title);
}

bool ProjectUi::openDocument(const QString &path)
{
    return m_window.document().OpenASCII(QString(), path);
}

void ProjectUi::focusText()
{
    m_window.focusText();
}

void ProjectUi::uploadFile(const QString &path)
{
    if (NetWindows *windows = LoadNetWindows(owner(), QStringLiteral("Upload (FTP)")))
        windows->showUpload(path, owner(), Shared());
}
