#include <QtTest>

#include "document/document_codec.h"
#include "document/document_file.h"
#include "sandbox.h"
#include "state/atomic_write.h"

#include <algorithm>

#include <unistd.h>

Q_DECLARE_METATYPE(LineEnd)

class TestDocumentCodec : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void decodeInPieces_data();
    void decodeInPieces();
    void encodeInPieces_data();
    void encodeInPieces();
    void failedWriteKeepsOldFile();
    void writeInPieces();
};

namespace
{

// Bytes of a literal, NUL bytes included.
template <qsizetype N> QByteArray Bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

// The bytes whole, cut at every position (with an empty piece in the cut),
// and in 1-byte pieces.
QList<QList<QByteArrayView>> Cuts(QByteArrayView bytes)
{
    QList<QList<QByteArrayView>> cuts = {{bytes}};
    for (qsizetype i = 0; i <= bytes.size(); ++i)
        cuts.append({bytes.first(i), QByteArrayView(), bytes.sliced(i)});
    QList<QByteArrayView> bytewise;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytewise.append(bytes.sliced(i, 1));
    cuts.append(bytewise);
    return cuts;
}

QByteArray Repeated(const QByteArray &bytes, int times)
{
    QByteArray out;
    for (int i = 0; i < times; ++i)
        out += bytes;
    return out;
}

qsizetype HighBytes(const QByteArray &bytes)
{
    return std::count_if(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
}

QByteArray Describe(const QList<QByteArrayView> &pieces)
{
    QByteArrayList hex;
    for (const QByteArrayView piece : pieces)
        hex.append(piece.toByteArray().toHex());
    return hex.join('|');
}

} // namespace

void TestDocumentCodec::decode_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<qsizetype>("characters");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n") << LineEnd::CrLf
                          << true << qsizetype(6);
    QTest::newRow("lf") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n") << LineEnd::Lf << true
                        << qsizetype(6);
    QTest::newRow("cr") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n") << LineEnd::Cr << true
                        << qsizetype(6);
    QTest::newRow("mixed") << QByteArray("a\nb\r\nc\rd") << QByteArray("a\r\nb\r\nc\r\nd\r\n")
                           << LineEnd::CrLf << true << qsizetype(12);
    QTest::newRow("no final line end")
        << QByteArray("abc") << QByteArray("abc\r\n") << LineEnd::CrLf << true << qsizetype(5);
    QTest::newRow("empty") << QByteArray() << QByteArray() << LineEnd::CrLf << true << qsizetype(0);
    QTest::newRow("blank lines") << QByteArray("\n\n") << QByteArray("\r\n\r\n") << LineEnd::Lf
                                 << true << qsizetype(4);
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9\n") << QByteArray("caf\xc3\xa9\r\n")
                           << LineEnd::Lf << true << qsizetype(6);
    QTest::newRow("latin-1") << QByteArray("caf\xe9\n") << QByteArray("caf\xe9\r\n") << LineEnd::Lf
                             << false << qsizetype(6);
    QTest::newRow("nul byte") << QByteArray("a\0b\r\n", 5) << QByteArray("a\0b\r\n", 5)
                              << LineEnd::CrLf << true << qsizetype(5);
}

void TestDocumentCodec::decode()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QFETCH(LineEnd, lineEnd);
    QFETCH(bool, utf8);
    QFETCH(qsizetype, characters);
    const DecodedDocument doc = DecodeDocument(file);
    QCOMPARE(doc.text, text);
    QCOMPARE(doc.lineEnd, lineEnd);
    QCOMPARE(doc.utf8, utf8);
    QCOMPARE(doc.characters, characters);
}

// Reading and writing back gives the file's own bytes, except that a missing
// final line end is added (once: a second cycle changes nothing).
void TestDocumentCodec::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("crlf") << QByteArray("<p>\r\n</p>\r\n") << QByteArray("<p>\r\n</p>\r\n");
    QTest::newRow("lf") << QByteArray("<p>\n</p>\n") << QByteArray("<p>\n</p>\n");
    QTest::newRow("cr") << QByteArray("<p>\r</p>\r") << QByteArray("<p>\r</p>\r");
    QTest::newRow("lf without final") << QByteArray("<p>\n</p>") << QByteArray("<p>\n</p>\n");
    QTest::newRow("mixed becomes crlf") << QByteArray("a\nb\r\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("not utf-8") << QByteArray("\xff\xfe caf\xe9 \x80\n")
                               << QByteArray("\xff\xfe caf\xe9 \x80\n");
    QTest::newRow("utf-8 bom") << QByteArray("\xef\xbb\xbf<p>\r\n")
                               << QByteArray("\xef\xbb\xbf<p>\r\n");
    QTest::newRow("empty") << QByteArray() << QByteArray("\r\n");
}

void TestDocumentCodec::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, saved);
    const DecodedDocument doc = DecodeDocument(file);
    const QByteArray once = EncodeDocument(doc.text, doc.lineEnd);
    QCOMPARE(once, saved);
    const DecodedDocument again = DecodeDocument(once);
    QCOMPARE(EncodeDocument(again.text, again.lineEnd), saved);
}

// Pieces give what the whole file gives, wherever the cuts fall: inside CR LF,
// after a lone CR at the very end, inside a UTF-8 sequence or an invalid one.
void TestDocumentCodec::decodeInPieces_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("crlf") << Bytes("a\r\n\r\nb\r\n") << Bytes("a\r\n\r\nb\r\n") << LineEnd::CrLf
                          << true;
    QTest::newRow("cr, lone at the end")
        << Bytes("a\rb\r") << Bytes("a\r\nb\r\n") << LineEnd::Cr << true;
    QTest::newRow("only a cr") << Bytes("\r") << Bytes("\r\n") << LineEnd::Cr << true;
    QTest::newRow("lf") << Bytes("\n\na\n") << Bytes("\r\n\r\na\r\n") << LineEnd::Lf << true;
    QTest::newRow("cr before crlf")
        << Bytes("a\r\r\nb") << Bytes("a\r\n\r\nb\r\n") << LineEnd::CrLf << true;
    QTest::newRow("lf cr") << Bytes("a\n\rb") << Bytes("a\r\n\r\nb\r\n") << LineEnd::CrLf << true;
    QTest::newRow("mixed") << Bytes("a\nb\r\nc\rd\r") << Bytes("a\r\nb\r\nc\r\nd\r\n")
                           << LineEnd::CrLf << true;
    QTest::newRow("2-byte") << Bytes("\xc3\xa9\r\n\xc3\xa9") << Bytes("\xc3\xa9\r\n\xc3\xa9\r\n")
                            << LineEnd::CrLf << true;
    QTest::newRow("3-byte") << Bytes("a\xe2\x82\xac\xe2\x82\xac")
                            << Bytes("a\xe2\x82\xac\xe2\x82\xac\r\n") << LineEnd::CrLf << true;
    QTest::newRow("4-byte") << Bytes("\xf0\x9f\x98\x80\n\xf4\x8f\xbf\xbf")
                            << Bytes("\xf0\x9f\x98\x80\r\n\xf4\x8f\xbf\xbf\r\n") << LineEnd::Lf
                            << true;
    QTest::newRow("sequence cut by a letter")
        << Bytes("\xe2\x82z\n") << Bytes("\xe2\x82z\r\n") << LineEnd::Lf << false;
    QTest::newRow("sequence cut by a line end")
        << Bytes("\xf0\x9f\x98\r\n") << Bytes("\xf0\x9f\x98\r\n") << LineEnd::CrLf << false;
    QTest::newRow("sequence cut by the end")
        << Bytes("ab\xf0\x9f\x98") << Bytes("ab\xf0\x9f\x98\r\n") << LineEnd::CrLf << false;
    QTest::newRow("stray continuation")
        << Bytes("a\x80z\xc3\xa9") << Bytes("a\x80z\xc3\xa9\r\n") << LineEnd::CrLf << false;
    QTest::newRow("overlong") << Bytes("\xe0\x80\xaf\n") << Bytes("\xe0\x80\xaf\r\n") << LineEnd::Lf
                              << false;
    QTest::newRow("surrogate") << Bytes("\xed\xa0\x80\n") << Bytes("\xed\xa0\x80\r\n")
                               << LineEnd::Lf << false;
    QTest::newRow("above U+10FFFF")
        << Bytes("\xf4\x90\x80\x80") << Bytes("\xf4\x90\x80\x80\r\n") << LineEnd::CrLf << false;
    QTest::newRow("latin-1") << Bytes("caf\xe9\r") << Bytes("caf\xe9\r\n") << LineEnd::Cr << false;
    QTest::newRow("nul") << Bytes("a\0\r\nb") << Bytes("a\0\r\nb\r\n") << LineEnd::CrLf << true;
    QTest::newRow("empty") << QByteArray() << QByteArray() << LineEnd::CrLf << true;
    // Long enough for whole blocks of the byte census: line ends and
    // sequences fall on every offset, or (16-byte lines) on the same ones
    // often enough to fill its counters.
    const QByteArray crlf = Repeated("ab\r\n\xc3\xa9xyz\r\n", 700);
    QTest::newRow("long crlf") << crlf << crlf << LineEnd::CrLf << true;
    QTest::newRow("long 16-byte lines")
        << Repeated("<p>\xc3\xa9t\xc3\xa9!!!</p>\n", 300)
        << Repeated("<p>\xc3\xa9t\xc3\xa9!!!</p>\r\n", 300) << LineEnd::Lf << true;
    QTest::newRow("long lf") << Repeated("ab\n\xe2\x82\xac\n", 700)
                             << Repeated("ab\r\n\xe2\x82\xac\r\n", 700) << LineEnd::Lf << true;
    QTest::newRow("long mixed") << Repeated("a\r\rb\n\r\nc\r", 500)
                                << Repeated("a\r\n\r\nb\r\n\r\nc\r\n", 500) << LineEnd::CrLf
                                << true;
    QTest::newRow("long latin-1") << Repeated("caf\xe9\r\n", 900) << Repeated("caf\xe9\r\n", 900)
                                  << LineEnd::CrLf << false;
}

void TestDocumentCodec::decodeInPieces()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, text);
    QFETCH(LineEnd, lineEnd);
    QFETCH(bool, utf8);
    const qsizetype characters = utf8 ? QString::fromUtf8(text).toUcs4().size() : text.size();
    const DecodedDocument whole = DecodeDocument(file);
    QCOMPARE(whole.text, text);
    QCOMPARE(whole.lineEnd, lineEnd);
    QCOMPARE(whole.utf8, utf8);
    QCOMPARE(whole.characters, characters);
    for (const QList<QByteArrayView> &pieces : Cuts(file)) {
        DocumentDecoder decoder;
        QByteArray out("kept");
        for (const QByteArrayView piece : pieces)
            decoder.feed(piece, &out);
        decoder.finish(&out);
        const QByteArray where = Describe(pieces);
        QVERIFY2(out == "kept" + text, where);
        QVERIFY2(decoder.lineEnd() == lineEnd, where);
        QVERIFY2(decoder.isUtf8() == utf8, where);
        QVERIFY2(decoder.characters() == characters, where);
        QVERIFY2(decoder.sawNul() == file.contains('\0'), where);
        QVERIFY2(decoder.textSize() == text.size(), where);
        QVERIFY2(decoder.highBytes() == HighBytes(file), where);
        // A survey of the same pieces tells the same without the text.
        DocumentDecoder survey;
        for (const QByteArrayView piece : pieces)
            survey.feed(piece, nullptr);
        survey.finish(nullptr);
        QVERIFY2(survey.textSize() == text.size(), where);
        QVERIFY2(survey.lineEnd() == lineEnd, where);
        QVERIFY2(survey.isUtf8() == utf8, where);
        QVERIFY2(survey.characters() == characters, where);
        QVERIFY2(survey.sawNul() == file.contains('\0'), where);
        QVERIFY2(survey.highBytes() == HighBytes(file), where);
    }
}

// A text that does not end with CR LF gets one before CR LF becomes the line
// end, so a final lone CR is followed by a line end.
void TestDocumentCodec::encodeInPieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<LineEnd>("lineEnd");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("crlf") << Bytes("a\r\nb") << LineEnd::CrLf << Bytes("a\r\nb\r\n");
    QTest::newRow("crlf, ended") << Bytes("a\r\n") << LineEnd::CrLf << Bytes("a\r\n");
    QTest::newRow("crlf, lone cr") << Bytes("a\r") << LineEnd::CrLf << Bytes("a\r\r\n");
    QTest::newRow("lf") << Bytes("a\r\n\r\nb\r\n") << LineEnd::Lf << Bytes("a\n\nb\n");
    QTest::newRow("lf, lone cr") << Bytes("a\r") << LineEnd::Lf << Bytes("a\r\n");
    QTest::newRow("cr, lone cr") << Bytes("a\r") << LineEnd::Cr << Bytes("a\r\r");
    QTest::newRow("cr, cr before crlf") << Bytes("\r\r\n\n") << LineEnd::Cr << Bytes("\r\r\n\r");
    QTest::newRow("cr, lone lf") << Bytes("a\nb\r\n") << LineEnd::Cr << Bytes("a\nb\r");
    QTest::newRow("lf, nul") << Bytes("\0\r\n\0") << LineEnd::Lf << Bytes("\0\n\0\n");
    QTest::newRow("empty") << QByteArray() << LineEnd::Lf << Bytes("\n");
}

void TestDocumentCodec::encodeInPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(LineEnd, lineEnd);
    QFETCH(QByteArray, file);
    QCOMPARE(EncodeDocument(text, lineEnd), file);
    for (const QList<QByteArrayView> &pieces : Cuts(text)) {
        DocumentEncoder encoder(lineEnd);
        QByteArray out("kept");
        for (const QByteArrayView piece : pieces)
            encoder.feed(piece, &out);
        encoder.finish(&out);
        QVERIFY2(out == "kept" + file, Describe(pieces));
    }
}

void TestDocumentCodec::failedWriteKeepsOldFile()
{
    Sandbox box;
    QString reason;
    QVERIFY(!WriteFileAtomically(box.root() + QStringLiteral("/missing/dir/x.html"), "x", &reason));
    QVERIFY(!reason.isEmpty());
    const QString notADir = box.writeFile(QStringLiteral("plain"), "x");
    QVERIFY(!WriteFileAtomically(notADir + QStringLiteral("/x.html"), "x", &reason));
    QCOMPARE(ReadAll(notADir), QByteArray("x"));

    if (::geteuid() == 0) QSKIP("root writes read-only files");
    const QString path = box.writeFile(QStringLiteral("page.html"), "old\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    QVERIFY(!WriteFileAtomically(path, "new\r\n", &reason));
    QCOMPARE(ReadAll(path), QByteArray("old\r\n"));
}

// The pieces land in order; a producer that gives up leaves the old file.
void TestDocumentCodec::writeInPieces()
{
    Sandbox box;
    const QString path = box.writeFile(QStringLiteral("page.html"), "old");
    const auto pieces = [](const std::function<bool(QByteArrayView)> &write) {
        return write("<p>") && write(QByteArrayView()) && write("</p>");
    };
    QVERIFY(WriteAtomically(path, pieces));
    QCOMPARE(ReadAll(path), QByteArray("<p></p>"));

    QString reason;
    const auto givesUp = [](const std::function<bool(QByteArrayView)> &write) {
        write("new");
        return false;
    };
    QVERIFY(!WriteAtomically(path, givesUp, &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(ReadAll(path), QByteArray("<p></p>"));
}

QTEST_GUILESS_MAIN(TestDocumentCodec)
#include "test_document_codec.moc"
