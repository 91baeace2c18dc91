#include "document/document_file.h"

#include "state/atomic_write.h"

#include <QFile>

#include <sys/stat.h>

#include <cstring>

bool ReadDocumentBytes(const QString &path, QByteArray *bytes, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}

bool ReadDocumentFile(const QString &path, DecodedDocument *doc, QString *error)
{
    QByteArray data;
    if (!ReadDocumentBytes(path, &data, error)) return false;
    *doc = DecodeDocument(data);
    return true;
}

bool LooksLikeText(const QByteArray &bytes)
{
    return std::memchr(bytes.constData(), 0, size_t(bytes.size())) == nullptr;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteBytesAtomically(path, bytes, error);
}

FileStamp StampFile(const QString &path)
{
    FileStamp stamp;
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}
