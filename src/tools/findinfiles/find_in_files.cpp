/*
 * Walks a folder tree, or takes a given list of files, and reads each regular file whole into one
 * reused buffer, which a FileMatcher then searches. Matches collect in a batch, and flush() hands
 * the batch and the counts to the caller's deliver function once flushMs have passed, and always
 * once at the end. FindInFilesJob::run ties WalkFiles and ReadSearchableFile together. run must
 * set m_deliver before anything flushes, since searchFile and flush both call through it. The
 * cancel flag is looked at for each folder, each file and each read step.
 */
#include "tools/findinfiles/find_in_files.h"

#include "filepane/file_patterns.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Depth 0 is the folder itself. A folder 64 levels down still has its files listed, but its
// subfolders are not entered.
constexpr int kMaxDepth = 64;
// The NUL probe only looks at this many leading bytes.
constexpr qsizetype kBinaryProbe = 8 * 1024;
// Each read asks for at most a megabyte, so the cancel flag is looked at between steps.
constexpr qsizetype kReadStep = 1024 * 1024;

// A folder's files go to visit before any subfolder is entered, and both come in name order. A
// false from visit, or the cancel flag, unwinds the whole recursion at once.
bool walk(const QString &folder, const QStringList &patterns, int depth,
          const std::atomic_bool &cancel, const std::function<bool(const QString &)> &visit)
{
    if (cancel.load(std::memory_order_relaxed)) return false;
    const QDir dir(folder);
    // Regular files and links to them; pipes, devices and broken links are
    // "system" entries and stay out.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        // An empty pattern list takes every file; otherwise any one wildcard that fits the bare
        // name is enough.
        const bool fits = patterns.isEmpty() ||
                          std::any_of(patterns.cbegin(), patterns.cend(),
                                      [&](const QString &p) { return MatchesWildcard(name, p); });
        if (fits && !visit(dir.filePath(name))) return false;
    }
    if (depth >= kMaxDepth) return true;
    // NoSymLinks keeps links to folders out, so a link back up the tree cannot make the walk loop.
    for (const QString &name : dir.entryList(
             QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
        if (!walk(dir.filePath(name), patterns, depth + 1, cancel, visit)) return false;
    return true;
}

// Closes the descriptor when it leaves scope, so every early return in ReadSearchableFile closes
// the file. Copying is deleted so no two handles close the same descriptor; fd() is negative when
// the open failed.
class FileHandle
{
public:
    explicit FileHandle(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(),
                      O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
    {
    }
    ~FileHandle()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Reads up to `size` bytes at `at`; the bytes read, -1 on an error.
qsizetype readSome(int fd, char *at, qsizetype size)
{
    for (;;) {
        const ssize_t n = ::read(fd, at, size_t(size));
        // Only a read cut off by a signal is tried again. End of file (0) and any other error go
        // straight back to the caller.
        if (n >= 0 || errno != EINTR) return n;
    }
}

} // namespace

bool WalkFiles(const QString &folder, const QString &patterns, const std::atomic_bool &cancel,
               const std::function<bool(const QString &path)> &visit)
{
    // A missing folder, or a path that is not a folder, visits nothing and still counts as a walk
    // that ran to its end.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return true;
    return walk(QDir::cleanPath(folder), SplitPatternList(patterns), 0, cancel, visit);
}

ReadOutcome ReadSearchableFile(const QString &path, QByteArray *bytes,
                               const std::atomic_bool &cancel, qint64 limit)
{
    // Opened without waiting (a pipe would block) and checked on the handle
    // itself, so nothing put in the file's place after a check is read.
    const FileHandle file(path);
    if (file.fd() < 0) return ReadOutcome::Unreadable;
    struct stat info {
    };
    if (::fstat(file.fd(), &info) != 0) return ReadOutcome::Unreadable;
    if (!S_ISREG(info.st_mode)) return ReadOutcome::NotRegular;
    // The size is checked before any room is taken, so a large file costs no memory.
    if (info.st_size > limit) return ReadOutcome::TooLarge;
    // A file growing meanwhile is read as far as it was long.
    const qsizetype size = qsizetype(info.st_size);
    try {
        bytes->resize(size);
    } catch (const std::bad_alloc &) {
        return ReadOutcome::TooLarge; // no room for it now
    }
    qsizetype done = 0;
    while (done < size) {
        if (cancel.load(std::memory_order_relaxed)) return ReadOutcome::Cancelled;
        const qsizetype n =
            readSome(file.fd(), bytes->data() + done, std::min(kReadStep, size - done));
        if (n < 0) return ReadOutcome::Unreadable;
        if (n == 0) break; // cut short meanwhile
        // Only a step that starts inside the first 8 KB searches the head for a NUL. With
        // one-megabyte reads, only the first read searches 8192 bytes. With a short 3000-byte
        // read, the next read searches 6000 bytes, then 8192.
        const bool probed = done < kBinaryProbe;
        done += n;
        if (probed && memchr(bytes->constData(), 0, size_t(std::min(done, kBinaryProbe))))
            return ReadOutcome::Binary;
    }
    // Trims the buffer to what was read when the file got shorter during the read.
    bytes->resize(done);
    return ReadOutcome::Read;
}

FindInFilesJob::FindInFilesJob(const FindQuery &query, const std::atomic_bool &cancel)
    : m_query(query), m_cancel(cancel), m_matcher(query.text, query.options)
{
}

FindProgress FindInFilesJob::run(const Deliver &deliver, int flushMs)
{
    // m_deliver points at the caller's function only while run lasts.
    m_deliver = &deliver;
    m_flushMs = flushMs;
    m_clock.start();
    const auto visit = [this](const QString &path) { return searchFile(path); };
    // An invalid pattern searches nothing, yet a final batch with zeroed counts is still
    // delivered.
    if (isValid()) {
        if (m_query.files.isEmpty()) {
            WalkFiles(m_query.folder, m_query.filePattern, m_cancel, visit);
        } else {
            // A given list is searched in its own order. A path given twice is searched once, and
            // a name that does not fit the pattern list is passed over.
            QSet<QString> seen;
            for (const QString &path : m_query.files) {
                if (seen.contains(path) ||
                    !MatchesPatternList(QFileInfo(path).fileName(), m_query.filePattern))
                    continue;
                seen.insert(path);
                if (!visit(path)) break;
            }
        }
    }
    // Read from the flag after the loop, so a cancel set during the last file still shows.
    m_progress.cancelled = m_cancel.load();
    flush(true);
    m_deliver = nullptr;
    return m_progress;
}

bool FindInFilesJob::searchFile(const QString &path)
{
    if (m_cancel.load(std::memory_order_relaxed)) return false;
    const ReadOutcome read = ReadSearchableFile(path, &m_buffer, m_cancel);
    // Being cancelled is not counted as a skip. Every other outcome but Read counts as a skip, and
    // the search goes on.
    if (read == ReadOutcome::Cancelled) return false;
    if (read != ReadOutcome::Read) {
        ++m_progress.filesSkipped;
        flush(false);
        return true;
    }
    // Reaching kMaxHits makes the sink return false. search then returns false, and so this file
    // and the whole walk stop.
    const bool complete = m_matcher.search(m_buffer, path, m_cancel, [this](FindHit &&hit) {
        m_batch.push_back(std::move(hit));
        ++m_progress.matches;
        if (m_progress.matches >= kMaxHits) {
            m_progress.limitReached = true;
            return false;
        }
        // Every 1024 hits a flush is tried, which only goes out once flushMs have passed.
        if ((m_batch.size() & 1023) == 0) flush(false);
        return true;
    });
    // A file cut off by the hit limit still counts as searched; one cut off by cancelling does
    // not.
    if (complete || m_progress.limitReached) ++m_progress.filesSearched;
    // A very large file's room is not kept for the small ones after it.
    if (m_buffer.capacity() > 16 * kReadStep) m_buffer = QByteArray();
    flush(false);
    return complete;
}

void FindInFilesJob::flush(bool force)
{
    // The batch is moved out and reset, so each hit is delivered once.
    if (!force && m_clock.elapsed() < m_flushMs) return;
    m_clock.restart();
    (*m_deliver)(std::move(m_batch), m_progress);
    m_batch = {};
}
