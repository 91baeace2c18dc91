#include <QtTest>

#include "document/document_file.h"
#include "document/string_text_model.h"
#include "sandbox.h"

#include <algorithm>

// Reading a document file into a text: the text's room is asked for before
// reading, as large as the text turns out (line ends made CR LF, Latin-1
// made UTF-8), with never two texts held at once; a file that stops being
// UTF-8 while it is read is read again as Latin-1; a text that runs out of
// memory ends the reading with nothing committed.
class TestDocumentFile : public QObject
{
    Q_OBJECT
private slots:
    void roomFitsTheText_data();
    void roomFitsTheText();
    void fileThatStopsBeingUtf8();
    void textOutOfMemory();
};

namespace
{

constexpr qsizetype kMb = 1024 * 1024;

// A text model that records the loaders reading asks of it.
class RecordingModel : public StringTextModel
{
public:
    struct Load {
        qsizetype expected = 0;
        qsizetype appended = 0;
        bool committed = false;
    };
    QList<Load> loads;
    int live = 0, mostLive = 0;
    qsizetype refuseBeyond = -1; // a loader holds no more bytes than this (-1: any)
    std::function<void()> beforeLoad;

    std::unique_ptr<Loader> startLoad(qsizetype expectedBytes) override
    {
        if (beforeLoad) beforeLoad();
        loads.append(Load{expectedBytes});
        return std::make_unique<Recorder>(*this, loads.size() - 1);
    }

private:
    class Recorder : public Loader
    {
    public:
        Recorder(RecordingModel &model, qsizetype index) : m_model(model), m_index(index)
        {
            m_model.mostLive = std::max(m_model.mostLive, ++m_model.live);
        }
        ~Recorder() override { --m_model.live; }
        bool append(QByteArrayView bytes) override
        {
            if (m_model.refuseBeyond >= 0 && m_bytes.size() + bytes.size() > m_model.refuseBeyond)
                return false;
            m_bytes.append(bytes);
            m_model.loads[m_index].appended = m_bytes.size();
            return true;
        }
        void commit(bool utf8, qsizetype) override
        {
            m_model.loads[m_index].committed = true;
            m_model.replaceDocument(m_bytes, utf8);
        }

    private:
        RecordingModel &m_model;
        qsizetype m_index;
        QByteArray m_bytes;
    };
};

// Lines of about `bytes` bytes ending in `end`, holding `special` now and then.
QByteArray Lines(qsizetype bytes, const QByteArray &end, const QByteArray &special = "text")
{
    QByteArray out;
    for (int i = 0; out.size() < bytes; ++i)
        out += "<p>Line " + QByteArray::number(i) + ' ' + (i % 7 ? "of" : special) + "</p>" + end;
    return out;
}

QByteArray Latin1AsUtf8(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).toUtf8();
}

} // namespace

void TestDocumentFile::roomFitsTheText_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("latin1");
    const QByteArray euro = "\xE2\x82\xAC";
    QTest::newRow("small, CR LF, last line unended") << QByteArray("a\r\nb") << false;
    QTest::newRow("small, LF") << QByteArray("a\nb\n") << false;
    QTest::newRow("small, Latin-1") << QByteArray("caf\xE9\n") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("3 MB, CR LF") << Lines(3 * kMb, "\r\n", euro) << false;
    QTest::newRow("3 MB, LF") << Lines(3 * kMb, "\n", euro) << false;
    QTest::newRow("3 MB, CR") << Lines(3 * kMb, "\r") << false;
    QTest::newRow("3 MB, Latin-1") << Lines(3 * kMb, "\n", "caf\xE9") << true;
    // The start of the file foretells the rest wrongly.
    QTest::newRow("CR LF, then 2 MB of LF") << Lines(kMb, "\r\n") + Lines(2 * kMb, "\n") << false;
    QTest::newRow("LF, then a 4 MB CR LF line")
        << Lines(kMb, "\n") + QByteArray(4 * kMb, 'x') + "\r\n"
        << false;
    QTest::newRow("UTF-8 but for the last byte") << Lines(3 * kMb, "\n", euro) + "\xE9" << true;
}

// One text for the file, given room for all of it and not much more before
// a byte is read into it: it never has to grow (a copy of the whole) nor
// hold room it will not use. A second text is only asked for once the first
// is gone.
void TestDocumentFile::roomFitsTheText()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, latin1);
    Sandbox box;
    const QString path = box.writeFile(QStringLiteral("page.html"), file);
    RecordingModel model;
    StreamedDocument doc;
    QString error;
    std::unique_ptr<TextModel::Loader> loader =
        ReadDocumentFile(path, file.size(), model, &doc, &error);
    QVERIFY2(loader, qPrintable(error));
    loader->commit(doc.utf8, doc.characters);
    loader.reset();

    const QByteArray decoded = DecodeDocument(file).text;
    const QByteArray text = latin1 ? Latin1AsUtf8(decoded) : decoded;
    QVERIFY(model.bytes() == text);
    QCOMPARE(doc.encoding, latin1 ? TextEncoding::Latin1 : TextEncoding::Utf8);
    QCOMPARE(doc.characters, QString::fromUtf8(text).toUcs4().size());
    QVERIFY(!model.loads.isEmpty() && model.loads.last().committed);
    const RecordingModel::Load &used = model.loads.last();
    QCOMPARE(used.appended, text.size());
    QVERIFY2(
        used.expected >= used.appended && used.expected - used.appended <= used.expected / 32,
        qPrintable(
            QStringLiteral("room for %1 bytes, text of %2").arg(used.expected).arg(used.appended)));
    // A first text given up before a byte went in.
    for (qsizetype i = 0; i + 1 < model.loads.size(); ++i)
        QCOMPARE(model.loads[i].appended, qsizetype(0));
    QCOMPARE(model.mostLive, 1);
}

// Valid UTF-8 when it is looked at, Latin-1 by the time it is read: the text
// is read again as Latin-1, so every byte still shows.
void TestDocumentFile::fileThatStopsBeingUtf8()
{
    Sandbox box;
    const QString path = box.writeFile(QStringLiteral("page.html"), "caf\xC3\xA9\r\n");
    RecordingModel model;
    model.beforeLoad = [&] {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("caf\xE9!\r\n") == 7);
        model.beforeLoad = nullptr;
    };
    StreamedDocument doc;
    QString error;
    std::unique_ptr<TextModel::Loader> loader = ReadDocumentFile(path, 7, model, &doc, &error);
    QVERIFY2(loader, qPrintable(error));
    loader->commit(doc.utf8, doc.characters);
    QCOMPARE(model.bytes(), QByteArray("caf\xC3\xA9!\r\n"));
    QCOMPARE(doc.encoding, TextEncoding::Latin1);
    QCOMPARE(doc.characters, qsizetype(7));
    QCOMPARE(model.mostLive, 1);
}

// A text that takes no more bytes halfway through: the reading stops (its
// thread with it), says why, and nothing reaches the model.
void TestDocumentFile::textOutOfMemory()
{
    Sandbox box;
    const QByteArray file = Lines(5 * kMb, "\n");
    const QString path = box.writeFile(QStringLiteral("page.html"), file);
    RecordingModel model;
    model.setBytes("<p>mine</p>\r\n", true);
    model.refuseBeyond = 2 * kMb;
    StreamedDocument doc;
    QString error;
    QVERIFY(!ReadDocumentFile(path, file.size(), model, &doc, &error));
    QCOMPARE(error, QStringLiteral("there is not enough memory"));
    QCOMPARE(model.bytes(), QByteArray("<p>mine</p>\r\n"));
    QVERIFY(std::none_of(model.loads.begin(), model.loads.end(),
                         [](const RecordingModel::Load &load) { return load.committed; }));
    QCOMPARE(model.live, 0);
}

QTEST_MAIN(TestDocumentFile)
#include "test_document_file.moc"
