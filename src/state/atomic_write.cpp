#include "state/atomic_write.h"

#include <QSaveFile>

namespace
{

// Goes on after a short write: on the unbuffered file the call that writes
// nothing more fails with the system's reason (a full disk first takes what
// fits).
bool writeAll(QSaveFile &file, QByteArrayView bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

} // namespace

bool WriteAtomically(
    const QString &path,
    const std::function<bool(const std::function<bool(QByteArrayView)> &write)> &produce,
    QString *error)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (written) {
        bool failed = false;
        const std::function<bool(QByteArrayView)> write = [&](QByteArrayView piece) {
            failed = failed || !writeAll(file, piece);
            return !failed;
        };
        written = produce(write) && !failed;
    }
    if (written && file.commit()) return true;
    if (error) {
        *error = file.errorString();
        if (error->isEmpty()) *error = QStringLiteral("Unknown error");
    }
    file.cancelWriting();
    return false;
}

bool WriteBytesAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteAtomically(
        path, [&bytes](const std::function<bool(QByteArrayView)> &write) { return write(bytes); },
        error);
}
