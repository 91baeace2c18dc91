#include <QtTest>

#include "document/document_codec.h"
#include "document/document_file.h"
#include "sandbox.h"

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
    void failedWriteKeepsOldFile();
};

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

QTEST_GUILESS_MAIN(TestDocumentCodec)
#include "test_document_codec.moc"
