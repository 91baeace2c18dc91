// The document reader and writer: bytes read into the editor's text and
// written back.
//
// What must hold: the text keeps every byte of the file apart from its line
// ends, which become CR LF; a file whose lines all end the same way is written
// back byte for byte, with one line end added when its last line had none; a
// file with mixed line ends is written back with CR LF; the encoding and the
// character count follow the bytes; reading and writing in pieces, wherever
// the cuts fall, gives what the whole-buffer functions give, and so does a
// survey of the pieces that writes nothing; and the file path (read, atomic
// write) gives what the codec gives.
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/string_text_model.h"
#include "harness.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace
{

struct LineEnds {
    qsizetype crlf = 0, cr = 0, lf = 0;
};

LineEnds CountLineEnds(const QByteArray &bytes)
{
    LineEnds n;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++n.crlf;
            ++i;
        } else if (bytes[i] == '\r') {
            ++n.cr;
        } else if (bytes[i] == '\n') {
            ++n.lf;
        }
    }
    return n;
}

QByteArray WithoutLineEnds(QByteArray bytes)
{
    return bytes.replace('\r', QByteArray()).replace('\n', QByteArray());
}

QByteArray LineEndBytes(LineEnd end)
{
    switch (end) {
    case LineEnd::Lf:
        return "\n";
    case LineEnd::Cr:
        return "\r";
    case LineEnd::CrLf:
        break;
    }
    return "\r\n";
}

// What EncodeDocument is: a final CR LF unless the text ends with one, then
// every CR LF turned into the line end.
QByteArray Encoded(QByteArray text, LineEnd end)
{
    if (!text.endsWith("\r\n")) text.append("\r\n");
    return text.replace("\r\n", LineEndBytes(end));
}

// Pieces of bytes whose sizes come from the bytes themselves: mostly 0 to 3
// bytes (empty pieces and cuts inside CR LF and UTF-8 sequences), now and then
// a long one.
QList<QByteArrayView> Pieces(QByteArrayView bytes)
{
    quint32 state = 2166136261u;
    for (const char c : bytes)
        state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0; at < bytes.size();) {
        state = state * 1664525u + 1013904223u;
        const quint32 r = state >> 8;
        const qsizetype left = bytes.size() - at;
        const qsizetype size = qMin(left, qsizetype(r % 8 == 0 ? r % (left + 1) : r % 4));
        pieces.append(bytes.sliced(at, size));
        at += size;
    }
    return pieces;
}

void CheckPieces(const QByteArray &file, const DecodedDocument &doc)
{
    DocumentDecoder decoder;
    QByteArray text;
    for (const QByteArrayView piece : Pieces(file))
        decoder.feed(piece, &text);
    decoder.finish(&text);
    FUZZ_CHECK(text == doc.text);
    FUZZ_CHECK(decoder.isUtf8() == doc.utf8 && decoder.lineEnd() == doc.lineEnd);
    FUZZ_CHECK(decoder.characters() == doc.characters);
    FUZZ_CHECK(decoder.sawNul() == file.contains('\0'));
    const qsizetype high =
        std::count_if(file.begin(), file.end(), [](char c) { return (c & 0x80) != 0; });
    FUZZ_CHECK(decoder.textSize() == text.size() && decoder.highBytes() == high);

    // A survey of the same pieces (nothing written) tells the same.
    DocumentDecoder survey;
    for (const QByteArrayView piece : Pieces(file))
        survey.feed(piece, nullptr);
    survey.finish(nullptr);
    FUZZ_CHECK(survey.textSize() == text.size() && survey.highBytes() == high);
    FUZZ_CHECK(survey.isUtf8() == doc.utf8 && survey.lineEnd() == doc.lineEnd);
    FUZZ_CHECK(survey.characters() == doc.characters && survey.sawNul() == decoder.sawNul());

    // Any bytes, lone CRs and LFs included, as the text to write.
    for (const QByteArray &source : {doc.text, file}) {
        for (const LineEnd end : {LineEnd::CrLf, LineEnd::Lf, LineEnd::Cr}) {
            const QByteArray expected = Encoded(source, end);
            FUZZ_CHECK(EncodeDocument(source, end) == expected);
            DocumentEncoder encoder(end);
            QByteArray written;
            for (const QByteArrayView piece : Pieces(source))
                encoder.feed(piece, &written);
            encoder.finish(&written);
            FUZZ_CHECK(written == expected);
        }
    }
}

// What a file read in pieces gave.
struct Collected : TextModel::Loader {
    QByteArray bytes;
    bool append(QByteArrayView piece) override
    {
        bytes.append(piece);
        return true;
    }
    void commit(bool, qsizetype) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedDocument doc = DecodeDocument(file);

    // Only CR LF line ends in the text, one after the last line.
    for (qsizetype i = 0; i < doc.text.size(); ++i) {
        if (doc.text[i] == '\r') FUZZ_CHECK(i + 1 < doc.text.size() && doc.text[i + 1] == '\n');
        if (doc.text[i] == '\n') FUZZ_CHECK(i > 0 && doc.text[i - 1] == '\r');
    }
    FUZZ_CHECK(doc.text.isEmpty() == file.isEmpty());
    FUZZ_CHECK(file.isEmpty() || doc.text.endsWith("\r\n"));
    // Nothing but line ends changed, and the lines are the file's lines.
    FUZZ_CHECK(WithoutLineEnds(doc.text) == WithoutLineEnds(file));
    FUZZ_CHECK(SplitLines(doc.text) == SplitLines(file));

    FUZZ_CHECK(doc.utf8 == QByteArrayView(file).isValidUtf8());
    qsizetype characters = doc.text.size();
    if (doc.utf8)
        characters = QString(QStringDecoder(QStringConverter::Utf8,
                                            QStringConverter::Flag::ConvertInitialBom |
                                                QStringConverter::Flag::Stateless)(doc.text))
                         .toUcs4()
                         .size();
    FUZZ_CHECK(doc.characters == characters);

    const LineEnds n = CountLineEnds(file);
    const int kinds = (n.crlf > 0) + (n.cr > 0) + (n.lf > 0);
    const LineEnd expectedEnd = kinds != 1 || n.crlf ? LineEnd::CrLf
                                : n.lf               ? LineEnd::Lf
                                                     : LineEnd::Cr;
    FUZZ_CHECK(doc.lineEnd == expectedEnd);

    const QByteArray written = EncodeDocument(doc.text, doc.lineEnd);
    if (kinds <= 1) {
        const QByteArray end = LineEndBytes(doc.lineEnd);
        const bool ended = file.endsWith('\r') || file.endsWith('\n');
        FUZZ_CHECK(written == (ended ? file : file + end));
    } else {
        FUZZ_CHECK(written == doc.text);
    }
    // Reading what was written changes nothing more (an empty document is
    // written as one empty line).
    const DecodedDocument again = DecodeDocument(written);
    FUZZ_CHECK(again.text == (file.isEmpty() ? QByteArray("\r\n") : doc.text));
    FUZZ_CHECK(again.lineEnd == doc.lineEnd);
    FUZZ_CHECK(again.utf8 == doc.utf8);
    CheckPieces(file, doc);

    // The same through files, as the editor reads and writes them.
    const QString path = WriteFuzzFile(QStringLiteral("document.html"), file);
    Collected read;
    StreamedDocument streamed;
    FUZZ_CHECK(StreamDocumentFile(path, read, &streamed));
    FUZZ_CHECK(read.bytes == doc.text && streamed.lineEnd == doc.lineEnd &&
               streamed.utf8 == doc.utf8 && streamed.characters == doc.characters &&
               streamed.looksLikeText == !file.contains('\0'));
    // Surveyed, then read as UTF-8 or, when it is not, as Latin-1.
    StringTextModel opened;
    StreamedDocument surveyed;
    const std::unique_ptr<TextModel::Loader> loader =
        ReadDocumentFile(path, file.size(), opened, &surveyed, nullptr);
    FUZZ_CHECK(loader != nullptr);
    loader->commit(surveyed.utf8, surveyed.characters);
    QByteArray shown = doc.text;
    if (!doc.utf8) {
        shown.clear();
        AppendAsUtf8(doc.text, TextEncoding::Latin1, &shown);
    }
    FUZZ_CHECK(opened.bytes() == shown && surveyed.utf8 && surveyed.lineEnd == doc.lineEnd);
    FUZZ_CHECK(surveyed.encoding == (doc.utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1));
    FUZZ_CHECK(surveyed.characters == (doc.utf8 ? doc.characters : doc.text.size()));
    StringTextModel model;
    model.setBytes(doc.text, doc.utf8);
    const QString copy = FuzzDir() + QStringLiteral("/written.html");
    FUZZ_CHECK(WriteDocumentFile(copy, model, doc.lineEnd));
    QFile saved(copy);
    FUZZ_CHECK(saved.open(QIODevice::ReadOnly) && saved.readAll() == written);
    return 0;
}
