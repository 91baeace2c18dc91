#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The "drives" of the drive lists are the mounted volumes a user may browse.
// A drive is named by its root path ("/", "/media/usb"); that text is what
// the drive lists accept and what DialogDrive keeps.

struct Volume {
    QString rootPath;
    QString name; // volume label, may be empty

    // Text of the drive list entry: the root path, with the label in brackets.
    QString label() const;
    bool operator==(const Volume &other) const
    {
        return rootPath == other.rootPath && name == other.name;
    }
};

// False for kernel and runtime file systems (proc, sysfs, cgroup, ...) and
// for mounts below /proc, /sys, /dev and /run (except /run/media, where
// removable media appear), which hold nothing a user edits.
bool IsUserVolume(const QString &rootPath, const QByteArray &fileSystemType);

// The ready, valid user volumes: "/" first (always present), then the others
// by root path.
QList<Volume> ListVolumes();

// The drive a path lies on: the longest root of `driveRoots` containing it,
// "/" when none does.
QString DriveForPath(const QString &path, const QStringList &driveRoots);
QString DriveForPath(const QString &path); // against ListVolumes()

// Each drive remembers the directory last shown on it for the whole run, so
// that going back to a drive returns there.
void RememberDriveDirectory(const QString &drive, const QString &dir);
// The remembered directory of `drive` while it still lies on the drive and
// can be listed; the drive's root otherwise.
QString DriveDirectory(const QString &drive);
