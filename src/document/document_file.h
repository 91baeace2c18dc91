#pragma once
#include "document/document_codec.h"

#include <QString>

// Reads a whole file. False when it cannot be opened or read; *error then
// holds the system's reason.
bool ReadDocumentBytes(const QString &path, QByteArray *bytes, QString *error = nullptr);

// Reads a whole document file (see ReadDocumentBytes).
bool ReadDocumentFile(const QString &path, DecodedDocument *doc, QString *error = nullptr);

// False when bytes hold a NUL byte, which no text file has: a picture, an
// archive, a program.
bool LooksLikeText(const QByteArray &bytes);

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
