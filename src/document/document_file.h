#pragma once
#include "document/document_codec.h"
#include "document/text_encoding.h"
#include "document/text_model.h"

#include <QString>

#include <memory>
#include <optional>

// What reading a document in pieces found.
struct StreamedDocument {
    bool utf8 = true;                           // the text handed to the loader is UTF-8
    TextEncoding encoding = TextEncoding::Utf8; // the file's
    LineEnd lineEnd = LineEnd::CrLf;
    qsizetype characters = 0;
    bool looksLikeText = true; // no NUL byte
    bool repaired = false;     // read as UTF-8, it was not: U+FFFD stands for bytes
};

// Reads a document file in pieces into loader, as DecodeDocument would,
// without holding the file and its text at once. Without `as`, the bytes
// are handed over as they are, UTF-8 or not (doc->utf8 tells); with it, the
// file is read in that encoding and handed over as UTF-8. False when the
// file cannot be read, when its text would pass kLargestDocument, or when
// the loader has no memory for it; *error then says why, and the loader
// must be dropped.
bool StreamDocumentFile(const QString &path, TextModel::Loader &loader, StreamedDocument *doc,
                        QString *error = nullptr, std::optional<TextEncoding> as = std::nullopt);

// The file at path as a new text for `model`, ready to commit: UTF-8 files
// as they are, others as Latin-1 (or in the encoding `as` names). Null, with
// *error set, when it cannot be read. The file is surveyed first (the size of
// its text, UTF-8 or not) while the text's room is made, then read into it.
std::unique_ptr<TextModel::Loader> ReadDocumentFile(const QString &path, qint64 size,
                                                    TextModel &model, StreamedDocument *doc,
                                                    QString *error,
                                                    std::optional<TextEncoding> as = std::nullopt);

// Writes the document's text with its line ends (EncodeDocument) to path
// through a temporary file, a piece at a time, in `encoding`. When the text
// holds a character the encoding has none for, nothing is written, false is
// returned and *unencodable names the character.
bool WriteDocumentFile(const QString &path, const TextModel &text, LineEnd lineEnd,
                       QString *error = nullptr, TextEncoding encoding = TextEncoding::Utf8,
                       char32_t *unencodable = nullptr);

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
