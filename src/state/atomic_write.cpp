#include "state/atomic_write.h"

#include <QSaveFile>

bool WriteBytesAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, and on after a short write: the call that writes nothing
    // more fails with the system's reason (a full disk first takes what fits).
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        written = n > 0;
        done += n;
    }
    if (written && file.commit()) return true;
    if (error) {
        *error = file.errorString();
        if (error->isEmpty()) *error = QStringLiteral("Unknown error");
    }
    file.cancelWriting();
    return false;
}
