#pragma once
#include <QWidget>

class DirListWidget;
class DriveListWidget;
class FileListWidget;
struct FileListStyle;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The file-system part of the main window's side pane: the title bar `Label3`
// with its close button `Command1`, the drive list `Drive1`, the directory
// list `Dir1`, the file list `File1` of web files, and below them a slot for
// the tag tree. The pane has the fixed width of its design.
class SidePaneWidget : public QWidget
{
    Q_OBJECT
public:
    static const QString FilePattern;
    // Help texts shown for the pane's controls in What's This mode.
    static const QString Command1Help;
    static const QString Dir1Help;
    static const QString File1Help;

    // `currentDrive` is the editor's CurrentDrive: the last drive Dir1 could
    // show. The pane keeps it up to date (from construction on) and returns
    // to it when a drive fails.
    explicit SidePaneWidget(QString &currentDrive, QWidget *parent = nullptr);

    // Puts the tag tree below the file list, taking the rest of the height.
    void setTree(QWidget *tree);

    DriveListWidget *driveList() const { return Drive1; }
    DirListWidget *dirList() const { return Dir1; }
    FileListWidget *fileList() const { return File1; }

    // The place shown, as kept in "vltset06.dat".
    QString currentDrive() const;
    QString currentDirectory() const;
    // Shows `dir` on `drive` (the drive is taken from `dir` when it does not
    // hold it). A directory that can no longer be listed is ignored: the pane
    // stays where it is (false). Either way CurrentDrive becomes the drive
    // shown, as start-up expects.
    bool restorePlace(const QString &drive, const QString &dir);
    // Re-reads the file list (a file may have been saved into its directory).
    void refreshFiles();
    // A plugin's look for the drive, directory and file lists: each setting
    // it gives replaces that setting in all three.
    void applyListStyle(const FileListStyle &style);

    // Shows the chosen drive in Dir1, or reports why it cannot and returns
    // the drive list to CurrentDrive.
    bool Drive1_Change(const QString &drive);

signals:
    // A file of File1 was double-clicked; `dir` has no trailing separator
    // except the root's.
    void fileDoubleClicked(const QString &dir, const QString &name);
    // "X" was clicked outside What's This mode.
    void closeRequested();
    // A drag of the selected file started (a left press on File1); emitted
    // before the drag runs.
    void fileDragStarted(const QString &path);
    // A control of the pane was pressed in What's This mode: show `text` and
    // end the mode. The press did nothing else.
    void whatsThisRequested(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitleBar(QVBoxLayout *layout);
    bool showPlace(const QString &drive, const QString &dir);
    void showDirectory(const QString &dir);
    void File1_MouseDown(Qt::MouseButton button);
    void startFileDrag();

    QString &m_currentDrive;
    QLabel *Label3 = nullptr;
    QPushButton *Command1 = nullptr;
    DriveListWidget *Drive1 = nullptr;
    DirListWidget *Dir1 = nullptr;
    FileListWidget *File1 = nullptr;
    QWidget *m_treeSlot = nullptr;
    QVBoxLayout *m_layout = nullptr;
};
