#pragma once
#include "projects/project_host.h"

#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

// The project window: a small tool window at the bottom right of the screen,
// above every other window, showing the open project's details and files.
// It only shows and reports; ProjectController decides what its commands do.
class frmProject : public QWidget, public ProjectDisplay
{
    Q_OBJECT
public:
    explicit frmProject(QWidget *owner = nullptr);

    // Moves the window to the bottom right of its screen. The frame's size is
    // known only once the window shows, so this is called again then.
    void placeOnScreen();

    // ProjectDisplay
    ProjectFile contents() const override;
    void setContents(const ProjectFile &project) override;
    void setTitle(const QString &title) override;
    void appendFile(const QString &path, const QString &displayName) override;
    void removeFile(int row) override;
    int selectedFile() const override;
    void setFileCommandsEnabled(bool enabled) override;
    bool isShown() const override;
    void showAgain() override;
    void activate() override;

signals:
    void addFileClicked();
    void removeClicked();
    void uploadClicked();
    // The selection of the file list changed (by mouse or keys).
    void fileClicked();
    void fileDoubleClicked(int row);
    void switchToEditorTriggered();
    void whatDoesTriggered();
    void closeProjectTriggered();
    // The window is closing, by "&Close Project" or at the program's end.
    void closing();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();

    QMenuBar *m_menuBar;
    QMenu *MenuProject;
    QAction *MenuProject_SwitchToEditor;
    QAction *MenuProject_WhatDoes;
    QAction *MenuProject_Close;
    QLabel *Label1;
    QLineEdit *Text1;
    QLabel *Label2;
    QLineEdit *Text2;
    QLabel *Label3;
    QLineEdit *Text3;
    QCheckBox *Check1;
    QListWidget *List1; // full paths, never shown
    QListWidget *List2; // display names
    QPushButton *Command2;
    QPushButton *Command1;
    QPushButton *Command3;
    QCheckBox *Check2;
};
