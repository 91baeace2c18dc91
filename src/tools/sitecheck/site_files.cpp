/*
 * Classifies site files by suffix, and collects a site's file and folder paths in one walk so that
 * link targets can be looked up without touching the disk each time. scan fills the exact-name
 * sets and a lower-cased index together through addFile and addFolder. find tries the exact sets,
 * then the disk, then the index. pages lists the checkable files from the same sets.
 */
#include "tools/sitecheck/site_files.h"

#include <QDirIterator>
#include <QFileInfo>

namespace
{

bool HasSuffix(const QString &path, std::initializer_list<const char *> suffixes)
{
    // The match ignores case, so "PAGE.HTM" counts as a page.
    for (const char *s : suffixes)
        if (path.endsWith(QLatin1String(s), Qt::CaseInsensitive)) return true;
    return false;
}

} // namespace

bool IsSitePage(const QString &path)
{
    return HasSuffix(path, {".htm", ".html", ".php", ".css"});
}

bool IsStyleSheet(const QString &path)
{
    return HasSuffix(path, {".css"});
}

bool IsSiteIndex(const QString &path, const QString &siteRoot)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return false;
    QString folder = path.left(slash);
    QString root = siteRoot;
    // Trailing slashes are dropped but a lone "/" is kept. So "/site/" and "/site" compare alike,
    // and a site at "/" still matches the "/" that a file directly under it yields below.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    if (folder.isEmpty()) folder = QStringLiteral("/");
    if (folder != root) return false;
    const QString name = path.mid(slash + 1);
    // Names compare with case, so "Index.html" is not an index.
    return name == QLatin1String("index.htm") || name == QLatin1String("index.html") ||
           name == QLatin1String("default.htm");
}

SiteFiles SiteFiles::scan(const QString &root, const std::atomic<bool> *cancel)
{
    SiteFiles files;
    files.addFolder(root);
    // No FollowSymlinks: a link to a folder is listed but not entered, so a
    // loop of links or a link to "/" cannot run the walk away.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    int seen = 0;
    while (it.hasNext()) {
        // The count rises before next(), so at most kSiteCheckMaxEntries entries are read; a
        // cancel also marks the result truncated.
        if (++seen > kSiteCheckMaxEntries || (cancel && cancel->load())) {
            files.m_truncated = true;
            break;
        }
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir())
            files.addFolder(path);
        else
            files.addFile(path);
    }
    return files;
}

void SiteFiles::addFile(const QString &path)
{
    m_files.insert(path);
    // QHash::insert replaces an existing key, so when two paths differ only in case the
    // lower-cased key keeps the one added last.
    m_byLowerCase.insert(path.toLower(), path);
}

void SiteFiles::addFolder(const QString &path)
{
    m_folders.insert(path);
    m_byLowerCase.insert(path.toLower(), path);
}

SiteFiles::Match SiteFiles::find(const QString &path, QString *actual) const
{
    if (m_files.contains(path) || m_folders.contains(path) || QFileInfo::exists(path)) {
        if (actual) *actual = path;
        return Match::Exact;
    }
    const auto other = m_byLowerCase.constFind(path.toLower());
    if (other != m_byLowerCase.constEnd()) {
        if (actual) *actual = *other;
        return Match::OtherCase;
    }
    return Match::Missing;
}

bool SiteFiles::isFolder(const QString &path) const
{
    return m_folders.contains(path) || (!m_files.contains(path) && QFileInfo(path).isDir());
}

QStringList SiteFiles::pages() const
{
    QStringList pages;
    for (const QString &file : m_files)
        if (IsSitePage(file)) pages.append(file);
    // A QSet has no order; sorting gives the check a fixed page order.
    pages.sort();
    return pages;
}
