#include "filepane/directory_listing.h"

#include "filepane/file_patterns.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>

namespace
{

void SortByNameIgnoringCase(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

std::optional<QStringList> ListEntries(const QString &dir, QDir::Filters kind)
{
    if (CheckDirectoryAccess(dir) != DirectoryAccess::Ok) return std::nullopt;
    QStringList names = QDir(dir).entryList(kind | QDir::NoDotAndDotDot, QDir::Unsorted);
    SortByNameIgnoringCase(names);
    return names;
}

} // namespace

DirectoryAccess CheckDirectoryAccess(const QString &dir)
{
    if (dir.isEmpty()) return DirectoryAccess::Unavailable;
    DIR *handle = ::opendir(QFile::encodeName(dir).constData());
    if (handle) {
        ::closedir(handle);
        return DirectoryAccess::Ok;
    }
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case ESTALE:
        return DirectoryAccess::Unavailable;
    default:
        return DirectoryAccess::Unreadable;
    }
}

QString NormalizeDirectory(const QString &dir)
{
    return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

bool IsWithinDirectory(const QString &dir, const QString &top)
{
    const QString d = NormalizeDirectory(dir);
    const QString t = NormalizeDirectory(top);
    if (d == t || t == QLatin1String("/")) return true;
    return d.startsWith(t + QLatin1Char('/'));
}

QStringList DirectoryChain(const QString &top, const QString &dir)
{
    const QString d = NormalizeDirectory(dir);
    QString t = NormalizeDirectory(top);
    if (!IsWithinDirectory(d, t)) t = QStringLiteral("/");
    QStringList chain{t};
    const QString rest = d.mid(t.size());
    QString path = t;
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        path = path == QLatin1String("/") ? path + part : path + QLatin1Char('/') + part;
        chain << path;
    }
    return chain;
}

QString NearestListableDirectory(const QString &dir)
{
    QString d = NormalizeDirectory(dir.isEmpty() ? QStringLiteral("/") : dir);
    while (d != QLatin1String("/") && CheckDirectoryAccess(d) != DirectoryAccess::Ok)
        d = QFileInfo(d).path();
    return d;
}

std::optional<QStringList> ListSubdirectories(const QString &dir)
{
    return ListEntries(dir, QDir::Dirs);
}

std::optional<QStringList> ListMatchingFiles(const QString &dir, const QString &patterns)
{
    std::optional<QStringList> names = ListEntries(dir, QDir::Files);
    if (!names) return names;
    QStringList matching;
    for (const QString &name : *names) {
        if (MatchesPatternList(name, patterns)) matching << name;
    }
    return matching;
}
