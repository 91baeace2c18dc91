#pragma once
#include <QByteArray>
#include <QByteArrayView>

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

// DecodeDocument for a file read in pieces: feed() each piece in order, then
// finish(). The text comes out as it goes (a CR at a piece's end is held back
// until the next piece shows whether LF follows); concatenated, the outputs
// equal DecodeDocument(file).text, and the getters then equal its fields.
// With a null `out` nothing is written and every getter still comes out the
// same: a survey of the file, to size the text's room before reading it.
class DocumentDecoder
{
public:
    void feed(QByteArrayView piece, QByteArray *out); // appends to *out
    void finish(QByteArray *out);                     // appends the rest and the final CR LF
    bool isUtf8() const { return m_utf8; }            // valid after finish()
    LineEnd lineEnd() const;                          // valid after finish()
    qsizetype characters() const;                     // valid after finish()
    qsizetype textSize() const { return m_textSize; } // bytes of text so far
    // Bytes 0x80 and above so far: read as Latin-1, each becomes two bytes of UTF-8.
    qsizetype highBytes() const { return m_highBytes; }
    bool sawNul() const { return m_sawNul; } // a NUL byte anywhere so far (a file that is not text)

private:
    void scan(QByteArrayView piece, bool high);
    void checkUtf8(QByteArrayView piece);
    void convert(QByteArray *out, const char *from, const char *to);
    void put(QByteArray *out, const char *bytes, qsizetype size);

    qsizetype m_textSize = 0;
    qsizetype m_continuations = 0; // UTF-8 continuation bytes, which start no character
    qsizetype m_highBytes = 0;
    char m_lastOut = 0;
    char m_carry[4] = {}; // a UTF-8 sequence cut by the end of a piece
    qsizetype m_carrySize = 0;
    bool m_pendingCr = false;
    bool m_utf8 = true;
    bool m_sawNul = false;
    bool m_sawCrLf = false, m_sawCr = false, m_sawLf = false;
};

// EncodeDocument for a text handed over in pieces; concatenated outputs equal
// EncodeDocument(text, lineEnd).
class DocumentEncoder
{
public:
    explicit DocumentEncoder(LineEnd lineEnd);
    void feed(QByteArrayView piece, QByteArray *out);
    void finish(QByteArray *out);

private:
    QByteArrayView m_end;
    char m_last[2] = {}; // the text's last two bytes
    bool m_pendingCr = false;
};

// Number of characters in bytes of the given encoding.
qsizetype CountCharacters(const QByteArray &bytes, bool utf8);
