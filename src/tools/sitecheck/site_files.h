#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

// The largest page read; a bigger one is listed as not checked.
inline constexpr qint64 kSiteCheckMaxPageBytes = 64 * 1024 * 1024;
// How many entries of a folder tree are looked at, so that a site chosen at
// the top of a large disk ends instead of walking it all.
inline constexpr int kSiteCheckMaxEntries = 500000;

// True for the files whose links are checked: .htm, .html, .php, .css.
bool IsSitePage(const QString &path);
bool IsStyleSheet(const QString &path);
// The site's own start page at its root: index.htm, index.html, default.htm.
bool IsSiteIndex(const QString &path, const QString &siteRoot);

// The files and folders found under a site's root, to tell a link's target
// apart: there, there under another case of letters, or missing.
class SiteFiles
{
public:
    // Walks `root` without following symbolic links to folders, up to
    // kSiteCheckMaxEntries entries; stops early (partial) when *cancel is set.
    static SiteFiles scan(const QString &root, const std::atomic<bool> *cancel = nullptr);

    void addFile(const QString &path);
    void addFolder(const QString &path);

    enum class Match { Exact, OtherCase, Missing };
    // `path` absolute and cleaned. Paths the walk did not reach (outside the
    // root, under a linked folder, past the limit) are looked up on disk,
    // where only an exact match counts. *actual: the name found.
    Match find(const QString &path, QString *actual = nullptr) const;

    bool isFolder(const QString &path) const;

    // The pages among the files, sorted.
    QStringList pages() const;
    bool truncated() const { return m_truncated; }

private:
    QSet<QString> m_files;
    QSet<QString> m_folders;
    QHash<QString, QString> m_byLowerCase; // lower-cased path -> path
    bool m_truncated = false;
};
