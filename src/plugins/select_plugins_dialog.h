#pragma once
#include <QDialog>
#include <QString>

class QGroupBox;
class QListWidget;
class QPushButton;
class DriveListWidget;
class DirListWidget;
class FileListWidget;
class ListBrowser;

// The window that edits the start-up plugin list (see startup_plugins.h):
// plugin files are browsed on the left and added to the list on the right.
// There is no Cancel: OK, Enter and Esc all save the list and close.
class SelectPlugins : public QDialog
{
    Q_OBJECT
public:
    // The lists start in `startDirectory` (the side pane's directory), or in
    // the home directory when it is empty.
    explicit SelectPlugins(const QString &startDirectory, QWidget *owner = nullptr);

    // Saves the non-empty entries; a failed save is reported and the window
    // closes all the same.
    void accept() override;
    void reject() override { accept(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addPlugin();
    void removePlugin();

    QGroupBox *PluginsDialog;
    DriveListWidget *Drive1;
    DirListWidget *Dir1;
    FileListWidget *File1;
    QPushButton *Command1;
    QPushButton *Command2;
    QGroupBox *Frame2;
    QListWidget *List1;
    QPushButton *Command3;
    ListBrowser *m_browser;
};

// Shows the window modally over `owner` and returns once the list is saved.
void ShowSelectPlugins(const QString &startDirectory, QWidget *owner);
