#include "document/document_file.h"

#include "document/document_limits.h"
#include "state/atomic_write.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

bool StreamDocumentFile(const QString &path, TextModel::Loader &loader, StreamedDocument *doc,
                        QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    DocumentDecoder decoder;
    // Pieces no larger than the file: a small document takes no 4 MB buffer.
    const qint64 size = file.size();
    const qsizetype pieceBytes = size > 0
                                     ? qsizetype(std::min<qint64>(size + 1, TextModel::kPieceBytes))
                                     : TextModel::kPieceBytes;
    QByteArray piece(pieceBytes, Qt::Uninitialized);
    QByteArray text;
    text.reserve(2 * pieceBytes + 2);
    qint64 total = 0;
    bool atEnd = false;
    while (!atEnd) {
        const qint64 n = file.read(piece.data(), piece.size());
        if (n < 0) {
            if (error) *error = file.errorString();
            return false;
        }
        text.resize(0);
        if (n > 0) {
            decoder.feed(QByteArrayView(piece.constData(), n), &text);
        } else {
            decoder.finish(&text);
            atEnd = true;
        }
        total += text.size();
        if (total > kLargestDocument) {
            if (error)
                *error = QStringLiteral("its text would be larger than the editor can hold once "
                                        "its line ends are made CR LF");
            return false;
        }
        if (!loader.append(text)) {
            if (error) *error = QStringLiteral("there is not enough memory");
            return false;
        }
    }
    doc->utf8 = decoder.isUtf8();
    doc->lineEnd = decoder.lineEnd();
    doc->characters = decoder.characters();
    doc->looksLikeText = !decoder.sawNul();
    return true;
}

bool WriteDocumentFile(const QString &path, const TextModel &text, LineEnd lineEnd, QString *error)
{
    return WriteAtomically(
        path,
        [&](const std::function<bool(QByteArrayView)> &write) {
            DocumentEncoder encoder(lineEnd);
            QByteArray out; // keeps its room from piece to piece
            const bool whole = text.forEachPiece([&](QByteArrayView piece) {
                out.resize(0);
                encoder.feed(piece, &out);
                return write(out);
            });
            if (!whole) return false;
            out.resize(0);
            encoder.finish(&out);
            return write(out);
        },
        error);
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
