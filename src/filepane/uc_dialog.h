#pragma once
#include "document/document_ui.h"
#include "widgets/ui_helpers.h" // PlaceAboveScreenCentre, for the dialogs placed as this one is

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class DriveListWidget;
class DirListWidget;
class FileListWidget;
class ListBrowser;

// The program's own file dialog. Every command that needs a file name calls
// ShowFileDialog and then reads Shared().ChosenPath and Shared().ChosenFile;
// both empty means Cancel. The dialog reopens where it last closed
// (Shared().DialogDrive / DialogDir).

// A drive of the drive list (its root path) and a directory on it.
struct FileDialogPlace {
    QString drive;
    QString directory;
};

// Where the first file dialog of a run opens. The main window registers its
// side pane's drive and directory here; without a provider the dialog opens
// in the user's home directory.
void SetFileDialogHome(std::function<FileDialogPlace()> provider);

// Called whenever a file dialog closes, however it closes, so that the main
// window can refresh its file list and show a file just saved there.
void SetFileDialogClosedHook(std::function<void()> hook);

// Why the name box's text cannot be used, "" when it can. Only wildcards and
// the path separator are refused; the name may be empty and need not exist.
QString FileNameRefusal(const QString &name);

// ChosenPath for a directory: the directory with exactly one trailing "/".
QString ChosenPathFor(const QString &directory);

// Shows the dialog modally over `owner` and returns when it has closed; the
// result is left in Shared().ChosenPath and Shared().ChosenFile.
void ShowFileDialog(const QString &caption, const QString &fileName, const QString &pattern,
                    const QString &typeText, const QString &buttonText, QWidget *owner);
void ShowFileDialog(const FileDialogArgs &args, QWidget *owner);

class UCDialog : public QDialog
{
    Q_OBJECT
public:
    // Opens at the last place shown (or the home place on first use).
    explicit UCDialog(QWidget *owner = nullptr);

    void setFileName(const QString &name);
    void setPattern(const QString &patterns);
    void setTypeText(const QString &text);
    // Caption of the action button, without the "&" that is added.
    void setButtonText(const QString &text);

    // Shows the drive with root `drive`. When it cannot be read, the "Drive"
    // error box appears and the lists stay where they were; returns false.
    bool changeDrive(const QString &drive);

    // Action button (also Enter): refuses wildcards and paths in the name box,
    // otherwise records the result and closes.
    void accept() override;
    // Cancel (also Esc): records the place, clears the result, closes.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPlace(const FileDialogPlace &place);
    void recordPlace();

    QLabel *Label1;
    DriveListWidget *Drive1;
    DirListWidget *Dir1;
    FileListWidget *File1;
    QLineEdit *Text1;
    QLabel *Label2;
    QLineEdit *Text2;
    QPushButton *Command1;
    QPushButton *Command2;
    ListBrowser *m_browser;
};
