#pragma once
#include "tools/sitecheck/site_files.h"

#include <QList>
#include <QSet>
#include <QString>

// The most rows one page gives; a page over it says so in a last row.
inline constexpr int kMaxProblemsPerPage = 1000;
// The most rows of a whole check: it stops there.
inline constexpr int kMaxSiteProblems = 100000;

enum class SiteProblemKind { MissingFile, CaseMismatch, NoAlt, Orphan, NotChecked };

// One row of the check's list. `page` is the full path; line and column from
// 0; `link` as written in the page; `detail` the file a case-only mismatch
// found, or for NotChecked the whole sentence: why a page was not checked,
// or not fully.
struct SiteProblem {
    QString page;
    int line = 0;
    int column = 0;
    SiteProblemKind kind = SiteProblemKind::MissingFile;
    QString link;
    QString detail;
};

// "Missing file", "Case differs", "Picture without alt", "Not linked",
// "Not checked".
QString ProblemKindName(SiteProblemKind kind);
// The sentence shown for the problem, e.g. "Missing file: img/a.png".
QString ProblemMessage(const SiteProblem &problem, const QString &siteRoot);

// Checks a site's pages one at a time, then tells which of them no other
// page links to. Widget-free and single-threaded: the caller decides where
// it runs.
class SiteCheck
{
public:
    SiteCheck(QString siteRoot, SiteFiles files);

    // Reads `page` (regular files up to kSiteCheckMaxPageBytes) and appends
    // its problems to *out; returns the number of local links followed.
    int checkPage(const QString &page, QList<SiteProblem> *out);
    // Problems of a page's text already in memory.
    int checkText(const QString &page, QByteArrayView text, QList<SiteProblem> *out);
    // Among `pages`, those no other checked page links to, but the site's
    // index.
    QList<SiteProblem> orphans(const QStringList &pages) const;

    const QString &siteRoot() const { return m_root; }
    const SiteFiles &files() const { return m_files; }

private:
    void noteLinked(const QString &target);

    QString m_root;
    SiteFiles m_files;
    QSet<QString> m_linkedFromElsewhere;
};
