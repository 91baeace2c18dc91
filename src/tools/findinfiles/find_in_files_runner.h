#pragma once
#include "tools/findinfiles/find_in_files.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

Q_DECLARE_METATYPE(FindProgress)

// Runs one search at a time on a thread of its own. Its matches arrive on the
// runner's thread in batches, a few a second, never one event per match.
// cancel() stops at once as far as the receiver sees: nothing of that search
// arrives afterwards, and its thread ends at its next check (per file and
// per megabyte).
class FindInFilesRunner : public QObject
{
    Q_OBJECT
public:
    explicit FindInFilesRunner(QObject *parent = nullptr);
    ~FindInFilesRunner() override;

    // Cancels a running search first. False (with *error) when the pattern
    // cannot be searched for; nothing runs then.
    bool start(const FindQuery &query, QString *error = nullptr);
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void found(const std::vector<FindHit> &hits, const FindProgress &progress);
    void finished(const FindProgress &progress);

private:
    void stopThread();

    QThread *m_thread = nullptr;
    std::shared_ptr<std::atomic_bool> m_cancel;
    quint64 m_generation = 0;
    bool m_running = false;
    FindProgress m_progress; // as far as the receiver has seen
};
