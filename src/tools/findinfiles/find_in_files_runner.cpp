/*
 * Runs one FindInFilesJob at a time on a QThread of its own and brings its batches back to this
 * object's thread as queued calls. Each start gets a fresh cancel flag and a new generation
 * number. A queued call whose generation no longer equals m_generation is dropped, which is how
 * cancel() cuts a search off at once. stopThread joins the old thread before a new one is made.
 */
#include "tools/findinfiles/find_in_files_runner.h"

#include <QThread>

FindInFilesRunner::FindInFilesRunner(QObject *parent) : QObject(parent) {}

FindInFilesRunner::~FindInFilesRunner()
{
    stopThread();
}

void FindInFilesRunner::stopThread()
{
    if (!m_thread) return;
    // Waiting for the thread means a new search never runs beside an old one.
    m_cancel->store(true);
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

bool FindInFilesRunner::start(const FindQuery &query, QString *error)
{
    cancel();
    // A cancelled search ends at its next check, a megabyte at most away.
    stopThread();
    // The flag and the job are shared with the thread's lambda, so they live until the thread
    // ends, even after m_cancel is replaced.
    auto cancelFlag = std::make_shared<std::atomic_bool>(false);
    auto job = std::make_shared<FindInFilesJob>(query, *cancelFlag);
    // An invalid job leaves m_cancel, m_running and the generation as they were.
    if (!job->isValid()) {
        if (error) *error = job->errorString();
        return false;
    }
    m_cancel = cancelFlag;
    m_running = true;
    m_progress = FindProgress();
    const quint64 generation = ++m_generation;
    // The thread never outlives this object (see the destructor), and what it
    // posts is dropped with it; a cancelled search's posts are dropped by
    // their generation.
    m_thread = QThread::create([this, job, cancelFlag, generation]() {
        const FindProgress last =
            job->run([this, generation](std::vector<FindHit> &&hits, const FindProgress &progress) {
                auto batch = std::make_shared<std::vector<FindHit>>(std::move(hits));
                QMetaObject::invokeMethod(
                    this,
                    [this, batch, progress, generation]() {
                        if (m_generation != generation) return;
                        m_progress = progress;
                        emit found(*batch, progress);
                    },
                    Qt::QueuedConnection);
            });
        QMetaObject::invokeMethod(
            this,
            [this, last, generation]() {
                if (m_generation != generation) return;
                m_running = false;
                emit finished(last);
            },
            Qt::QueuedConnection);
    });
    m_thread->start();
    return true;
}

void FindInFilesRunner::cancel()
{
    if (!m_running) return;
    m_cancel->store(true);
    // The new generation makes every batch and end the old thread still posts drop on arrival.
    // finished goes out here with the progress the receiver has seen.
    ++m_generation;
    m_running = false;
    m_progress.cancelled = true;
    emit finished(m_progress);
}
