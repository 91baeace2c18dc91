#pragma once
#include "document/document_codec.h"
#include "document/text_model.h"

#include <QString>

// What reading a document in pieces found.
struct StreamedDocument {
    bool utf8 = true;
    LineEnd lineEnd = LineEnd::CrLf;
    qsizetype characters = 0;
    bool looksLikeText = true; // no NUL byte
};

// Reads a document file in pieces into loader, as DecodeDocument would,
// without holding the file and its text at once. False when the file cannot
// be read, when its text would pass kLargestDocument, or when the loader has
// no memory for it; *error then says why, and the loader must be dropped.
bool StreamDocumentFile(const QString &path, TextModel::Loader &loader, StreamedDocument *doc,
                        QString *error = nullptr);

// Writes the document's text with its line ends (EncodeDocument) to path
// through a temporary file, a piece at a time.
bool WriteDocumentFile(const QString &path, const TextModel &text, LineEnd lineEnd,
                       QString *error = nullptr);

// Writes bytes to path through a temporary file, so a failed write (read-only
// file, missing directory, full disk) leaves the old file intact.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// What is known of a file on disk, to notice that another program changed it.
// Its identity counts as well as its size and time: an editor that writes a
// new file and renames it over the old one may leave both unchanged.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch

    bool operator==(const FileStamp &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modifiedNs == other.modifiedNs;
    }
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};

// The stamp of path now; `exists` is false when there is no such file.
FileStamp StampFile(const QString &path);
