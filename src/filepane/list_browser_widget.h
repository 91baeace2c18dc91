#pragma once
#include <QObject>
#include <QString>

class DirListWidget;
class DriveListWidget;
class FileListWidget;

// Keeps a window's drive, directory and file lists on one place: a directory
// chosen in the directory list shows its files and is remembered for its
// drive. The window decides what to say when a drive cannot be shown.
class ListBrowser : public QObject
{
    Q_OBJECT
public:
    ListBrowser(DriveListWidget *drives, DirListWidget *dirs, FileListWidget *files,
                QObject *parent);

    // Shows `directory` on `drive`, or on the drive that holds it when `drive`
    // is empty or does not. A directory that has gone gives way to the
    // nearest one above it that can still be listed.
    void showPlace(const QString &drive, const QString &directory);
    // Shows the remembered directory of `drive`. False, with the drive list
    // back on the drive still shown, when it cannot be read.
    bool changeDrive(const QString &drive);

private:
    DriveListWidget *m_drives;
    DirListWidget *m_dirs;
    FileListWidget *m_files;
    QString m_drive; // the drive the lists show
};
