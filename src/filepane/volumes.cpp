/*
 * Turns the mounted file systems into the drive lists' drives and maps paths onto them.
 * ListVolumes filters QStorageInfo's mounts through IsUserVolume and an access check, keeps "/"
 * first and sorts the rest. DriveForPath picks the longest root that contains a path. A
 * process-wide hash keeps each drive's last directory for DriveDirectory.
 */
#include "filepane/volumes.h"

#include "filepane/directory_listing.h"

#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace
{

QHash<QString, QString> &RememberedDirectories()
{
    static QHash<QString, QString> directories;
    return directories;
}

// Whole path components are compared: "/run/media/x" counts as below "/run", but "/runner" does
// not.
bool IsBelow(const QString &path, const QString &top)
{
    return path == top || path.startsWith(top + QLatin1Char('/'));
}

} // namespace

QString Volume::label() const
{
    if (name.isEmpty()) return rootPath;
    return rootPath + QStringLiteral("  [") + name + QLatin1Char(']');
}

bool IsUserVolume(const QString &rootPath, const QByteArray &fileSystemType)
{
    // Mounts of these types are skipped whatever their path.
    static const QSet<QByteArray> pseudo{
        "proc",      "sysfs",       "devtmpfs", "devpts",  "cgroup",   "cgroup2",    "securityfs",
        "debugfs",   "tracefs",     "configfs", "fusectl", "mqueue",   "hugetlbfs",  "pstore",
        "bpf",       "binfmt_misc", "autofs",   "nsfs",    "efivarfs", "rpc_pipefs", "nfsd",
        "selinuxfs", "rootfs",      "ramfs",    "squashfs"};
    if (pseudo.contains(fileSystemType)) return false;
    const QString root = NormalizeDirectory(rootPath);
    // /run/media is tested before the hidden list because it lies below /run, which is hidden.
    if (IsBelow(root, QStringLiteral("/run/media"))) return true;
    for (const char *hidden : {"/proc", "/sys", "/dev", "/run", "/snap"}) {
        if (IsBelow(root, QLatin1String(hidden))) return false;
    }
    return true;
}

QList<Volume> ListVolumes()
{
    // "/" is seeded with an empty name, so it heads the list even when mountedVolumes leaves it
    // out or reports it as not ready.
    QList<Volume> volumes{{QStringLiteral("/"), QString()}};
    const QList<QStorageInfo> mounted = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &info : mounted) {
        if (!info.isValid() || !info.isReady()) continue;
        const QString root = NormalizeDirectory(info.rootPath());
        if (root == QLatin1String("/")) {
            volumes[0].name = info.name();
            continue;
        }
        if (!IsUserVolume(root, info.fileSystemType())) continue;
        // A bind mount of a single file (containers do this) is no drive.
        if (CheckDirectoryAccess(root) == DirectoryAccess::Unavailable) continue;
        // When the same root is mounted more than once, only the first entry is kept.
        const bool seen = std::any_of(volumes.cbegin(), volumes.cend(),
                                      [&](const Volume &v) { return v.rootPath == root; });
        if (!seen) volumes.append({root, info.name()});
    }
    // Sorting starts after index 0, so "/" stays first; the rest sort by text, e.g. "/media/a"
    // before "/mnt/b".
    std::sort(volumes.begin() + 1, volumes.end(),
              [](const Volume &a, const Volume &b) { return a.rootPath < b.rootPath; });
    return volumes;
}

QString DriveForPath(const QString &path, const QStringList &driveRoots)
{
    const QString p = NormalizeDirectory(path);
    QString best = QStringLiteral("/");
    for (const QString &root : driveRoots) {
        const QString r = NormalizeDirectory(root);
        // The longest root wins. For /media/usb/site with roots "/" and "/media/usb", "/media/usb"
        // replaces "/" because its 10 characters beat 1.
        if (r.size() > best.size() && IsBelow(p, r)) best = r;
    }
    return best;
}

QString DriveForPath(const QString &path)
{
    QStringList roots;
    for (const Volume &v : ListVolumes())
        roots << v.rootPath;
    return DriveForPath(path, roots);
}

void RememberDriveDirectory(const QString &drive, const QString &dir)
{
    RememberedDirectories().insert(NormalizeDirectory(drive), NormalizeDirectory(dir));
}

// A remembered directory that is stale, off the drive, or no longer listable falls back to the
// drive's root.
QString DriveDirectory(const QString &drive)
{
    const QString root = NormalizeDirectory(drive);
    const QString dir = RememberedDirectories().value(root);
    if (!dir.isEmpty() && IsWithinDirectory(dir, root) &&
        CheckDirectoryAccess(dir) == DirectoryAccess::Ok)
        return dir;
    return root;
}
