#include "filepane/list_browser_widget.h"

#include "filepane/dir_list_widget.h"
#include "filepane/directory_listing.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "filepane/volumes.h"

ListBrowser::ListBrowser(DriveListWidget *drives, DirListWidget *dirs, FileListWidget *files,
                         QObject *parent)
    : QObject(parent), m_drives(drives), m_dirs(dirs), m_files(files)
{
    connect(dirs, &DirListWidget::directoryChanged, this, [this](const QString &dir) {
        m_files->setDirectory(dir);
        RememberDriveDirectory(m_dirs->drive(), dir);
    });
}

void ListBrowser::showPlace(const QString &drive, const QString &directory)
{
    const QString dir = NearestListableDirectory(directory);
    QString root = drive;
    if (root.isEmpty() || !IsWithinDirectory(dir, root) || !m_drives->setDrive(root)) {
        root = DriveForPath(dir);
        m_drives->setDrive(root);
    }
    m_drive = root;
    m_dirs->showDrive(root, dir);
    m_files->setDirectory(m_dirs->directory());
    RememberDriveDirectory(m_dirs->drive(), m_dirs->directory());
}

bool ListBrowser::changeDrive(const QString &drive)
{
    if (CheckDirectoryAccess(drive) != DirectoryAccess::Ok ||
        !m_dirs->showDrive(drive, DriveDirectory(drive))) {
        m_drives->setDrive(m_drive);
        return false;
    }
    m_drive = NormalizeDirectory(drive);
    m_drives->setDrive(m_drive);
    return true;
}
