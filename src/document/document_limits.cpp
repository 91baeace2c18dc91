/*
 * Decides whether a file of a given size may be opened and words the refusal. The limits are the
 * largest document allowed and the memory Linux reports as available in /proc/meminfo. An empty
 * result from WhyNotOpen means the file may be opened.
 */
#include "document/document_limits.h"

#include <QFile>

namespace
{

constexpr qint64 kMiB = 1024 * 1024;

QString megabytes(qint64 bytes)
{
    // Rounds up to whole MiB, so 1 byte shows as 1 MB and 0 as 0 MB.
    return QStringLiteral("%L1 MB").arg((bytes + kMiB - 1) / kMiB);
}

} // namespace

qint64 AvailableMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return -1;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (!line.startsWith("MemAvailable:")) continue;
        bool ok = false;
        // Skips the 13-character label; the first word left is the figure in kB.
        const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}

// For a 400 MiB file: 400 + 100 + 256 = 756 MiB.
qint64 MemoryToOpen(qint64 fileSize)
{
    // An eighth of room, an eighth for line ends and the line index, and
    // 256 MB for everything else.
    return fileSize + fileSize / 4 + 256 * kMiB;
}

QString WhyNotOpen(const QString &name, qint64 fileSize, qint64 memoryAvailable)
{
    if (fileSize > kLargestDocument)
        return name + QStringLiteral(" is too large to open (%1). The editor opens documents of "
                                     "up to %2.")
                          .arg(megabytes(fileSize), megabytes(kLargestDocument));
    // A small file never stands in the way.
    const qint64 needed = MemoryToOpen(fileSize);
    // An unknown (negative) memory figure skips this check.
    if (fileSize > 64 * kMiB && memoryAvailable >= 0 && needed > memoryAvailable)
        return name + QStringLiteral(" cannot be opened: it needs about %1 of memory, and only %2 "
                                     "are free. Close other programs and try again.")
                          .arg(megabytes(needed), megabytes(memoryAvailable));
    return QString();
}
