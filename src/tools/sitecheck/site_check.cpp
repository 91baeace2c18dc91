/*
 * Checks the local links of pages against the site's files. checkText scans a page, resolves each
 * local link under the site root, looks it up in m_files and appends a row for each problem. It
 * also records every file a link reaches, so that orphans() can later report pages nothing links
 * to. checkPage reads a page from disk and hands it to checkText. orphans() gives a true answer
 * only once every page has been checked, since the linked set grows as pages are read.
 */
#include "tools/sitecheck/site_check.h"

#include "tools/sitecheck/link_target.h"
#include "tools/sitecheck/page_links.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <tuple>

QString ProblemKindName(SiteProblemKind kind)
{
    switch (kind) {
    case SiteProblemKind::MissingFile:
        return QStringLiteral("Missing file");
    case SiteProblemKind::CaseMismatch:
        return QStringLiteral("Case differs");
    case SiteProblemKind::NoAlt:
        return QStringLiteral("Picture without alt");
    case SiteProblemKind::Orphan:
        return QStringLiteral("Not linked");
    case SiteProblemKind::NotChecked:
        return QStringLiteral("Not checked");
    }
    // Reached only for a value outside the enum's named kinds.
    return QString();
}

QString ProblemMessage(const SiteProblem &problem, const QString &siteRoot)
{
    switch (problem.kind) {
    case SiteProblemKind::MissingFile:
        return QStringLiteral("Missing file: %1").arg(problem.link);
    case SiteProblemKind::CaseMismatch:
        return QStringLiteral("%1 differs only by case from %2")
            .arg(problem.link, QDir(siteRoot).relativeFilePath(problem.detail));
    case SiteProblemKind::NoAlt:
        return QStringLiteral("Picture without alt: %1").arg(problem.link);
    case SiteProblemKind::Orphan:
        return QStringLiteral("No other page links to this page");
    case SiteProblemKind::NotChecked:
        return problem.detail;
    }
    return QString();
}

SiteCheck::SiteCheck(QString siteRoot, SiteFiles files)
    : m_root(QDir::cleanPath(siteRoot)), m_files(std::move(files))
{
}

int SiteCheck::checkPage(const QString &page, QList<SiteProblem> *out)
{
    auto notChecked = [&](const QString &why) {
        out->append({page, 0, 0, SiteProblemKind::NotChecked, QString(), why});
        return 0;
    };
    // isFile() first: opening a pipe would wait for a writer.
    const QFileInfo info(page);
    if (!info.isFile()) return notChecked(QStringLiteral("not a regular file"));
    if (info.size() > kSiteCheckMaxPageBytes)
        return notChecked(
            QStringLiteral("Not checked: larger than %1 MB").arg(kSiteCheckMaxPageBytes >> 20));
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly))
        return notChecked(QStringLiteral("Not checked: %1").arg(file.errorString()));
    // read() rather than readAll(): the file may have grown since.
    const QByteArray text = file.read(kSiteCheckMaxPageBytes);
    return checkText(page, text, out);
}

int SiteCheck::checkText(const QString &page, QByteArrayView text, QList<SiteProblem> *out)
{
    const PageScan scan = IsStyleSheet(page) ? ScanStyleSheet(text) : ScanHtmlPage(text);
    const QString pageDir = QFileInfo(page).path();
    // Rows of earlier pages already in *out stay untouched; only rows from first onward belong to
    // this page.
    const qsizetype first = out->size();
    int followed = 0;
    for (const PageLink &link : scan.links) {
        const std::optional<QString> local = LocalLinkPath(link.value);
        if (!local) continue;
        ++followed;
        const QString target = ResolveLinkPath(pageDir, m_root, *local);
        QString actual;
        const SiteFiles::Match match = m_files.find(target, &actual);
        // A page that links to itself does not count as linked from elsewhere.
        if (match != SiteFiles::Match::Missing && actual != page) noteLinked(actual);
        // A Missing match gives a MissingFile row. An OtherCase match gives a CaseMismatch row
        // whose detail is the path m_files found. Other matches add no row.
        if (match == SiteFiles::Match::Missing)
            out->append({page, link.line, link.column, SiteProblemKind::MissingFile, link.value,
                         QString()});
        else if (match == SiteFiles::Match::OtherCase)
            out->append(
                {page, link.line, link.column, SiteProblemKind::CaseMismatch, link.value, actual});
    }
    // Pictures are appended after the links, and the sort below interleaves the two by position.
    for (const PageLink &picture : scan.picturesWithoutAlt)
        out->append(
            {page, picture.line, picture.column, SiteProblemKind::NoAlt, picture.value, QString()});
    // In the order of the page, as it is read.
    std::stable_sort(out->begin() + first, out->end(),
                     [](const SiteProblem &a, const SiteProblem &b) {
                         return std::tie(a.line, a.column) < std::tie(b.line, b.column);
                     });
    // The cap is applied after the sort, so the rows kept are the first ones in the page. For
    // example, 1,200 rows are cut to 1,000, and one NotChecked row is added, giving 1,001.
    if (out->size() - first > kMaxProblemsPerPage) {
        out->resize(first + kMaxProblemsPerPage);
        out->append({page, 0, 0, SiteProblemKind::NotChecked, QString(),
                     QStringLiteral("More than %1 problems: the rest are not listed")
                         .arg(kMaxProblemsPerPage)});
    }
    // This row is added after the cut, so it is listed even when the cap was hit.
    if (scan.truncated)
        out->append(
            {page, 0, 0, SiteProblemKind::NotChecked, QString(),
             QStringLiteral("Only the first %1 links were followed").arg(kMaxLinksPerPage)});
    // Links with a scheme, links to another host and links within the page are not counted.
    return followed;
}

void SiteCheck::noteLinked(const QString &target)
{
    // target is the actual path from m_files, so a link differing only by case marks the file as
    // it is named on disk.
    m_linkedFromElsewhere.insert(target);
    // A link to a folder is served its start page.
    if (m_files.isFolder(target))
        for (const char *name : {"index.htm", "index.html", "index.php", "default.htm"})
            m_linkedFromElsewhere.insert(target + QLatin1Char('/') + QLatin1String(name));
}

QList<SiteProblem> SiteCheck::orphans(const QStringList &pages) const
{
    QList<SiteProblem> found;
    // Pages that IsSiteIndex accepts for m_root are never listed, however unlinked they are.
    for (const QString &page : pages)
        if (!m_linkedFromElsewhere.contains(page) && !IsSiteIndex(page, m_root))
            found.append({page, 0, 0, SiteProblemKind::Orphan, QString(), QString()});
    return found;
}
