#include "tools/sitecheck/site_check_run.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace
{

// How often a running check reports.
constexpr int kBatchMs = 100;

} // namespace

SiteCheckRun::SiteCheckRun(QObject *parent) : QObject(parent) {}

SiteCheckRun::~SiteCheckRun()
{
    stopThread();
}

void SiteCheckRun::stopThread()
{
    if (!m_thread) return;
    if (m_cancel) m_cancel->store(true);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void SiteCheckRun::start(const SiteCheckRequest &request)
{
    if (m_running) cancel();
    stopThread();
    const int generation = ++m_generation;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_running = true;
    m_totals = SiteCheckTotals();
    auto cancelled = m_cancel;
    m_thread = QThread::create([this, request, generation, cancelled]() {
        const QString root = QDir::cleanPath(request.root);
        SiteCheck check(root, SiteFiles::scan(root, cancelled.get()));
        QStringList pages;
        for (const QString &page : request.pages)
            pages.append(QDir::cleanPath(page));
        if (pages.isEmpty()) pages = check.files().pages();
        SiteCheckTotals totals;
        totals.pagesTotal = pages.size();
        totals.truncated = check.files().truncated();
        QList<SiteProblem> found;
        QElapsedTimer sinceBatch;
        sinceBatch.start();
        for (const QString &page : pages) {
            if (cancelled->load()) return;
            totals.linksFollowed += check.checkPage(page, &found);
            ++totals.pagesChecked;
            if (sinceBatch.elapsed() >= kBatchMs) {
                deliver(generation, found, totals, false);
                found.clear();
                sinceBatch.restart();
            }
        }
        if (cancelled->load()) return;
        found += check.orphans(pages);
        deliver(generation, found, totals, true);
    });
    m_thread->start();
}

// Called on the check's thread: hands the batch to the object's thread.
void SiteCheckRun::deliver(int generation, const QList<SiteProblem> &problems,
                           const SiteCheckTotals &totals, bool last)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, problems, totals, last]() {
            if (generation != m_generation || !m_running) return;
            m_totals = totals;
            emit batch(problems, totals.pagesChecked, totals.pagesTotal);
            if (!last) return;
            m_running = false;
            emit finished(totals);
        },
        Qt::QueuedConnection);
}

void SiteCheckRun::cancel()
{
    if (!m_running) return;
    m_cancel->store(true);
    m_running = false;
    SiteCheckTotals totals = m_totals;
    totals.cancelled = true;
    emit finished(totals);
}
