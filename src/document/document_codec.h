#pragma once
#include <QByteArray>

// Document files are bytes. Reading ends a line at CR LF, a lone CR or a lone
// LF and rebuilds the text with CR LF after every line; the bytes between are
// kept as they are. Text that is valid UTF-8 is shown as UTF-8, anything else
// as Latin-1, so every byte survives the round trip.

enum class LineEnd { CrLf, Lf, Cr };

struct DecodedDocument {
    QByteArray text;                 // CR LF line ends, in the file's encoding
    bool utf8 = true;                // false: the bytes are shown as Latin-1
    LineEnd lineEnd = LineEnd::CrLf; // how the file ended its lines (CR LF when mixed)
    qsizetype characters = 0;        // characters of text
};

DecodedDocument DecodeDocument(const QByteArray &file);

// The bytes to write for a document text: the text, a final CR LF unless it
// already ends with one, and every CR LF turned into lineEnd.
QByteArray EncodeDocument(const QByteArray &text, LineEnd lineEnd);

// Number of characters in bytes of the given encoding.
qsizetype CountCharacters(const QByteArray &bytes, bool utf8);
