/*
 * Runs a SiteCheck on a worker thread and hands its rows to the object's own thread. start()
 * launches the thread, which scans the site's files, checks each page and queues batches through
 * deliver(). A generation number and the m_running flag let the object's thread drop batches from
 * a check that was replaced or cancelled. cancel() reports finished at once, while the worker
 * stops the next time it reads the shared flag; stopThread() waits for the worker before a new
 * check starts or the object is destroyed. The rest builds a project's request and the summary
 * line.
 */
#include "tools/sitecheck/site_check_run.h"

#include "projects/project_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QThread>

#include <algorithm>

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
    // Setting the flag first lets the worker return at its next check instead of running through
    // the whole site.
    if (m_cancel) m_cancel->store(true);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void SiteCheckRun::waitForThread()
{
    if (m_thread) m_thread->wait();
}

void SiteCheckRun::start(const SiteCheckRequest &request)
{
    // cancel() emits finished for the old check before the new one begins.
    if (m_running) cancel();
    stopThread();
    // Batches still queued by the old thread carry the old generation, and deliver() drops them.
    const int generation = ++m_generation;
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_running = true;
    m_totals = SiteCheckTotals();
    // The thread holds its own copy of the flag pointer, so the flag outlives a later start() that
    // replaces m_cancel.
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
        int listed = 0;
        for (const QString &page : pages) {
            // A cancelled run returns without delivering anything, because cancel() has already
            // emitted finished.
            if (cancelled->load()) return;
            const qsizetype before = found.size();
            totals.linksFollowed += check.checkPage(page, &found);
            ++totals.pagesChecked;
            listed += int(found.size() - before);
            // The limit is checked only after a whole page, so the total can pass kMaxSiteProblems
            // by up to one page's rows.
            if (listed >= kMaxSiteProblems) {
                totals.problemLimitReached = true;
                break;
            }
            if (sinceBatch.elapsed() >= kBatchMs) {
                deliver(generation, found, totals, false);
                // deliver() captures the list by value in the queued call, so clearing it here
                // loses nothing.
                found.clear();
                sinceBatch.restart();
            }
        }
        if (cancelled->load()) return;
        // Orphans are known only once every page has been read.
        if (!totals.problemLimitReached) found += check.orphans(pages);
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
            // This runs on the object's thread. A batch with a stale generation, or from a check
            // already cancelled, is ignored.
            if (generation != m_generation || !m_running) return;
            // Kept so that cancel() can report how far the check got.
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
    // Clearing m_running makes deliver() drop anything still queued from this run.
    m_running = false;
    SiteCheckTotals totals = m_totals;
    totals.cancelled = true;
    emit finished(totals);
}

SiteCheckRequest ProjectCheckRequest(const ProjectFile &project)
{
    SiteCheckRequest request;
    for (const QString &path : project.paths)
        if (IsSitePage(path)) request.pages.append(QDir::cleanPath(path));
    const QString local = QDir::cleanPath(project.localDir);
    // Appending "/" in the comparison keeps "/site2/a.html" from counting as under "/site"; a
    // local folder of "/" is used as it is.
    const bool allUnderLocal =
        !project.localDir.isEmpty() && QFileInfo(local).isDir() &&
        std::all_of(request.pages.cbegin(), request.pages.cend(), [&](const QString &page) {
            return page.startsWith(local == QLatin1String("/") ? local : local + QLatin1Char('/'));
        });
    // With no pages, the root is the local folder, and the worker then checks every page it finds
    // there.
    if (allUnderLocal || request.pages.isEmpty()) {
        request.root = local;
        return request;
    }
    // The longest folder every page starts with.
    QStringList common = QFileInfo(request.pages.first()).path().split(QLatin1Char('/'));
    for (const QString &page : request.pages) {
        const QStringList parts = QFileInfo(page).path().split(QLatin1Char('/'));
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same])
            ++same;
        common = common.mid(0, same);
    }
    request.root = common.join(QLatin1Char('/'));
    // Pages that share only the leading "" join to an empty string, so the root falls back to "/".
    if (request.root.isEmpty()) request.root = QStringLiteral("/");
    return request;
}

QString GroupedNumber(int n)
{
    // The program's texts are English whatever the system's locale.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

namespace
{

QString Counted(int n, const char *one, const char *many)
{
    // Only 1 takes the singular, so 0 reads as "0 pages".
    return QStringLiteral("%1 %2").arg(GroupedNumber(n), QLatin1String(n == 1 ? one : many));
}

} // namespace

QString SiteCheckSummary(const SiteCheckTotals &totals, const SiteProblemCounts &counts)
{
    QStringList found;
    static const std::array<std::pair<const char *, const char *>, 5> names = {{
        {"missing file", "missing files"},
        {"link differing only by case", "links differing only by case"},
        {"picture without alt", "pictures without alt"},
        {"page not linked", "pages not linked"},
        {"page not fully checked", "pages not fully checked"},
    }};
    // names follows the order of SiteProblemKind, which is also how counts is indexed; kinds with
    // no rows are left out.
    for (size_t kind = 0; kind < names.size(); ++kind)
        if (counts[kind] > 0) found << Counted(counts[kind], names[kind].first, names[kind].second);
    const QString pages =
        totals.cancelled
            ? QStringLiteral("Cancelled after %1 of %2")
                  .arg(GroupedNumber(totals.pagesChecked),
                       Counted(totals.pagesTotal, "page", "pages"))
            : QStringLiteral("Checked %1").arg(Counted(totals.pagesChecked, "page", "pages"));
    // For example: "Checked 6 pages, 12 links: 1 missing file, 2 pictures without alt."
    QString text = QStringLiteral("%1, %2: %3.")
                       .arg(pages, Counted(totals.linksFollowed, "link", "links"),
                            found.isEmpty() ? QStringLiteral("no problems found")
                                            : found.join(QLatin1String(", ")));
    if (totals.problemLimitReached)
        text += QStringLiteral(" Stopped at %1 problems: the rest of the site was not checked.")
                    .arg(GroupedNumber(kMaxSiteProblems));
    if (totals.truncated)
        text += QStringLiteral(" The site has more than %1 files and folders; only the first "
                               "were looked at.")
                    .arg(GroupedNumber(kSiteCheckMaxEntries));
    return text;
}
