#pragma once
#include "tools/sitecheck/site_check.h"

#include <QObject>

#include <array>
#include <atomic>
#include <memory>

class QThread;

// What to check: the site under `root`, either the pages listed (a
// project's) or, when the list is empty, every page found under it.
struct SiteCheckRequest {
    QString root;
    QStringList pages;
};

struct SiteCheckTotals {
    int pagesChecked = 0;
    int pagesTotal = 0;
    int linksFollowed = 0;
    bool cancelled = false;
    // The folder walk stopped at its limit: links past it were looked up on
    // disk, and pages past it not checked.
    bool truncated = false;
    // The check stopped at kMaxSiteProblems rows.
    bool problemLimitReached = false;
};

// Runs a site check on a thread of its own. Results come back on the
// object's thread in batches (a few per second at most, whatever the number
// of links), each with the progress so far.
class SiteCheckRun : public QObject
{
    Q_OBJECT
public:
    explicit SiteCheckRun(QObject *parent = nullptr);
    // Cancels a check still running and waits for its thread.
    ~SiteCheckRun() override;

    // Starts a check; one still running is cancelled first.
    void start(const SiteCheckRequest &request);
    // Stops the check: nothing more is reported from it but `finished`,
    // emitted before this returns, with `cancelled` set. Its thread ends
    // after the page at hand.
    void cancel();
    bool isRunning() const { return m_running; }
    // Blocks until the check's thread has ended, its results queued but not
    // yet delivered.
    void waitForThread();

signals:
    void batch(const QList<SiteProblem> &problems, int pagesChecked, int pagesTotal);
    void finished(const SiteCheckTotals &totals);

private:
    void deliver(int generation, const QList<SiteProblem> &problems, const SiteCheckTotals &totals,
                 bool last);
    void stopThread();

    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    int m_generation = 0;
    bool m_running = false;
    SiteCheckTotals m_totals; // as delivered so far
};

Q_DECLARE_METATYPE(SiteCheckTotals)

struct ProjectFile;

// A project's check: its pages (.htm, .html, .php, .css among its files),
// on the site rooted at its local folder when every page lies under it,
// else at the folder the pages share.
SiteCheckRequest ProjectCheckRequest(const ProjectFile &project);

// 12345 as "12,345".
QString GroupedNumber(int n);

// How many rows of each kind a check gave, by SiteProblemKind.
using SiteProblemCounts = std::array<int, 5>;
// The line under the list: "Checked 6 pages, 12 links: 3 missing files,
// 1 case difference, ..." (or "no problems found"), with what a cancelled
// or cut-short check did not do.
QString SiteCheckSummary(const SiteCheckTotals &totals, const SiteProblemCounts &counts);
