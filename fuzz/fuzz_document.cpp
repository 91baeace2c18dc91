// The document reader and writer: bytes read into the editor's text and
// written back.
//
// What must hold: the text keeps every byte of the file apart from its line
// ends, which become CR LF; a file whose lines all end the same way is written
// back byte for byte, with one line end added when its last line had none; a
// file with mixed line ends is written back with CR LF; the encoding and the
// character count follow the bytes; and the file path (read, atomic write)
// gives what the codec gives.
#include "document/document_codec.h"
#include "document/document_file.h"
#include "harness.h"

#include <QByteArrayView>
#include <QStringDecoder>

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

    // The same through files.
    const QString path = WriteFuzzFile(QStringLiteral("document.html"), file);
    DecodedDocument read;
    FUZZ_CHECK(ReadDocumentFile(path, &read));
    FUZZ_CHECK(read.text == doc.text && read.lineEnd == doc.lineEnd && read.utf8 == doc.utf8 &&
               read.characters == doc.characters);
    const QString copy = FuzzDir() + QStringLiteral("/written.html");
    FUZZ_CHECK(WriteFileAtomically(copy, written));
    FUZZ_CHECK(ReadDocumentFile(copy, &read));
    FUZZ_CHECK(read.text == again.text);
    return 0;
}
