#pragma once
#include "tools/sitecheck/site_check.h"

#include <QObject>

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
