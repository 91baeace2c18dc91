#pragma once
#include "tools/findinfiles/file_matcher.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

// A search through many files: a folder with its subfolders, or a given list
// of files (the open project's), each file whose name fits the pattern list
// ("*.htm*;*.css", case ignored; empty: every file).
struct FindQuery {
    QString text;
    FindOptions options;
    QString folder;
    QString filePattern;
    QStringList files; // when not empty, searched instead of the folder
};

struct FindProgress {
    qsizetype filesSearched = 0;
    qsizetype filesSkipped = 0; // too large, not text, unreadable
    qsizetype matches = 0;
    bool limitReached = false; // stopped at kMaxHits
    bool cancelled = false;
};

// Files larger than this are passed over: no page is that large.
constexpr qint64 kMaxSearchedFile = 256LL * 1024 * 1024;
// Matches beyond this are not kept: nobody reads more.
constexpr qsizetype kMaxHits = 100000;

// Every file under `folder` whose name fits `patterns`, files of a folder
// before its subfolders, each sorted by name. Links to folders are not
// followed (they may loop), nor is anything deeper than 64 folders. Stops
// when `visit` returns false or `cancel` is set; false then.
bool WalkFiles(const QString &folder, const QString &patterns, const std::atomic_bool &cancel,
               const std::function<bool(const QString &path)> &visit);

enum class ReadOutcome { Read, NotRegular, TooLarge, Binary, Unreadable, Cancelled };

// Reads a regular file (a link to one included) into *bytes, reusing its
// room. Anything else is never read: a pipe or a device would block or never
// end. A NUL in the first 8 KB marks a file that is not text.
ReadOutcome ReadSearchableFile(const QString &path, QByteArray *bytes,
                               const std::atomic_bool &cancel, qint64 limit = kMaxSearchedFile);

// Runs a whole search on the calling thread. Matches and the progress are
// handed to `deliver` in batches: whenever `flushMs` have passed since the
// last batch, and once at the end (with the final progress).
class FindInFilesJob
{
public:
    using Deliver = std::function<void(std::vector<FindHit> &&hits, const FindProgress &progress)>;

    FindInFilesJob(const FindQuery &query, const std::atomic_bool &cancel);

    bool isValid() const { return m_matcher.isValid(); }
    QString errorString() const { return m_matcher.errorString(); }

    FindProgress run(const Deliver &deliver, int flushMs = 200);

private:
    // False when the search is to stop.
    bool searchFile(const QString &path);
    void flush(bool force);

    FindQuery m_query;
    const std::atomic_bool &m_cancel;
    FileMatcher m_matcher;
    FindProgress m_progress;
    std::vector<FindHit> m_batch;
    QByteArray m_buffer;
    const Deliver *m_deliver = nullptr;
    int m_flushMs = 200;
    QElapsedTimer m_clock;
};
