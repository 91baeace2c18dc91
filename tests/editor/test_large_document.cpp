#include <QtTest>

#include "document/document_controller.h"
#include "document/document_limits.h"
#include "document/undo_store.h"
#include "sandbox.h"
#include "state/paths.h"
#include "ui/application.h"
#include "editor/text_area.h"

#include <deque>

// Documents over the colouring limit: read in pieces into a document without
// style bytes, saved in pieces, undone by difference, refused before reading
// when they cannot be held.
class TestLargeDocument : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void roundTrip_data();
    void roundTrip();
    void undoAndRedoOnALargeText();
    void colouringGivesTheTextStyleBytes();
    void notTextDeclinedKeepsTheDocument();
    void refusedBeforeReading_data();
    void refusedBeforeReading();
    void tooLargeFileIsRefused();
};

namespace
{

// Records errors and answers warnings from a script (No when it runs out).
class RecordingUi : public DocumentUi
{
public:
    QStringList errors;
    std::deque<bool> warnings;

    bool promptForSave() const override { return false; }
    Answer askSaveChanges(const QString &, const QString &) override { return Answer::No; }
    Answer askOverwrite(const QString &, const QString &) override { return Answer::Cancel; }
    void chooseFile(const FileDialogArgs &, const QString &) override {}
    void warn(const QString &title, const QString &text) override { errors << title + ": " + text; }
    void error(const QString &title, const QString &text) override
    {
        errors << title + ": " + text;
    }
    void setCaption(const QString &) override {}
    void focusText() override {}
    void documentSaved(const QString &, const QString &) override {}
    bool askReload(const QString &, const QString &, bool) override { return false; }
    bool askSaveAsUtf8(const QString &, const QString &) override { return false; }
    bool askWarning(const QString &, const QString &) override
    {
        if (warnings.empty()) return false;
        const bool answer = warnings.front();
        warnings.pop_front();
        return answer;
    }
};

constexpr qsizetype kLarge = TextArea::kColouringLimit + 5 * 1024 * 1024;

// About `bytes` bytes of lines ending in `end`, holding `special` now and then.
QByteArray LargeFile(qsizetype bytes, const QByteArray &end, const QByteArray &special)
{
    QByteArray line = "<p>Line of text " + special + " with <b>markup</b> in it.</p>" + end;
    QByteArray out;
    out.reserve(bytes + line.size());
    while (out.size() < bytes)
        out += line;
    return out;
}

struct Fixture {
    Sandbox sandbox;
    EditorState state;
    TextArea text;
    RecordingUi ui;
    DocumentController controller{state, text, ui};
    bool open(const QString &name)
    {
        return controller.OpenASCII(sandbox.root() + QLatin1Char('/'), name);
    }
};

} // namespace

void TestLargeDocument::roundTrip_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QByteArray>("special");
    QTest::addColumn<bool>("utf8");
    QTest::newRow("CR LF, UTF-8") << QByteArray("\r\n") << QByteArray("caf\xC3\xA9") << true;
    QTest::newRow("LF, not UTF-8") << QByteArray("\n") << QByteArray("caf\xE9 \xFF") << false;
    QTest::newRow("CR, UTF-8") << QByteArray("\r") << QByteArray("\xE2\x82\xAC") << true;
}

// Bytes out equal bytes in, through a document without style bytes, and the
// character count matches the text.
void TestLargeDocument::roundTrip()
{
    QFETCH(QByteArray, end);
    QFETCH(QByteArray, special);
    QFETCH(bool, utf8);
    Fixture f;
    const QByteArray file = LargeFile(kLarge, end, special);
    f.sandbox.writeFile(QStringLiteral("big.html"), file);
    QVERIFY(f.open(QStringLiteral("big.html")));
    QVERIFY(f.ui.errors.isEmpty());
    QVERIFY(!f.text.hasStyleBytes());
    QVERIFY(!f.text.colouring());
    QCOMPARE(f.controller.encoding(), utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1);
    QCOMPARE(f.state.SavedTF, true);
    // The text area holds UTF-8 whatever the file's encoding.
    const QByteArray text = f.text.bytes();
    QCOMPARE(f.text.length(), CountCharacters(text, true));
    QByteArray expected = DecodeDocument(file).text;
    if (!utf8) {
        QByteArray converted;
        AppendAsUtf8(expected, TextEncoding::Latin1, &converted);
        expected = converted;
    }
    QCOMPARE(text, expected);
    QVERIFY(f.controller.iFileSave());
    QVERIFY(ReadAll(f.sandbox.root() + QStringLiteral("/big.html")) == file);
}

// Undo and Redo put back exactly the text before and after a generator's
// change, with the character count and the caret.
void TestLargeDocument::undoAndRedoOnALargeText()
{
    Fixture f;
    f.sandbox.writeFile(QStringLiteral("big.html"),
                        LargeFile(kLarge, "\r\n", QByteArray("\xC3\xA9")));
    QVERIFY(f.open(QStringLiteral("big.html")));
    const QByteArray before = f.text.bytes();
    const qsizetype characters = f.text.length();
    UndoStore undo(f.text);
    f.text.setSelection(characters / 2, 10);
    const QString selected = f.text.selectedText();
    undo.UndoAvailable(QStringLiteral("Bold"));
    f.text.replaceSelection(QStringLiteral("<b>") + selected + QStringLiteral("</b>\xE9"));
    const QByteArray after = f.text.bytes();
    QCOMPARE(f.text.length(), characters + 8);

    undo.undo();
    QVERIFY(f.text.bytes() == before);
    QCOMPARE(f.text.length(), characters);
    QCOMPARE(f.text.selStart(), characters / 2);
    undo.redo();
    QVERIFY(f.text.bytes() == after);
    QCOMPARE(f.text.length(), characters + 8);
    undo.undo();
    QVERIFY(f.text.bytes() == before);
}

// Switched on by the user, colouring moves the text into a document with
// style bytes; the text, the caret and the saved state stay.
void TestLargeDocument::colouringGivesTheTextStyleBytes()
{
    Fixture f;
    f.sandbox.writeFile(QStringLiteral("big.html"), LargeFile(kLarge, "\r\n", "x"));
    QVERIFY(f.open(QStringLiteral("big.html")));
    const QByteArray before = f.text.bytes();
    f.text.setSelection(1000, 5);
    int changes = 0;
    f.text.addChangeListener([&changes]() { ++changes; });
    f.text.setColouring(true);
    QVERIFY(f.text.hasStyleBytes());
    QVERIFY(f.text.colouring());
    QVERIFY(f.text.bytes() == before);
    QCOMPARE(f.text.selStart(), qsizetype(1000));
    QCOMPARE(f.text.selLength(), qsizetype(5));
    QCOMPARE(changes, 0);
    QVERIFY(f.state.SavedTF);
    // A small document afterwards is coloured in a document of its own.
    f.text.setBytes("<p>small</p>\r\n", true);
    QVERIFY(f.text.hasStyleBytes());
    QCOMPARE(f.text.bytes(), QByteArray("<p>small</p>\r\n"));
}

// A large file that is not text, declined at the question, leaves the
// document shown as it was.
void TestLargeDocument::notTextDeclinedKeepsTheDocument()
{
    Fixture f;
    f.text.setBytes("<p>mine</p>\r\n", true);
    QByteArray binary = LargeFile(kLarge, "\n", "x");
    binary[kLarge / 2] = '\0';
    f.sandbox.writeFile(QStringLiteral("picture.bin"), binary);
    f.ui.warnings = {false};
    QVERIFY(!f.open(QStringLiteral("picture.bin")));
    QCOMPARE(f.text.bytes(), QByteArray("<p>mine</p>\r\n"));
    QCOMPARE(f.text.length(), qsizetype(13));
    f.ui.warnings = {true};
    QVERIFY(f.open(QStringLiteral("picture.bin")));
    QCOMPARE(f.text.bytes().size(), DecodeDocument(binary).text.size());
}

void TestLargeDocument::refusedBeforeReading_data()
{
    const qint64 mb = 1024 * 1024;
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<QString>("reason");
    QTest::newRow("small, little memory") << 10 * mb << 1 * mb << QString();
    QTest::newRow("1 GB, plenty") << 1024 * mb << 20000 * mb << QString();
    QTest::newRow("1 GB, memory unknown") << 1024 * mb << qint64(-1) << QString();
    QTest::newRow("1 GB, 1 GB free") << 1024 * mb << 1024 * mb << "needs about 1,536 MB";
    QTest::newRow("largest") << kLargestDocument << 20000 * mb << QString();
    QTest::newRow("one byte more") << kLargestDocument + 1 << 20000 * mb << "too large";
}

void TestLargeDocument::refusedBeforeReading()
{
    QFETCH(qint64, size);
    QFETCH(qint64, available);
    QFETCH(QString, reason);
    const QString why = WhyNotOpen(QStringLiteral("big.html"), size, available);
    if (reason.isEmpty()) {
        QVERIFY2(why.isEmpty(), qPrintable(why));
    } else {
        QVERIFY2(why.startsWith(QStringLiteral("big.html ")) && why.contains(reason),
                 qPrintable(why));
    }
}

// A file over the largest size (sparse, so the test costs no disk) is
// refused with its name before any byte is read; the document stays.
void TestLargeDocument::tooLargeFileIsRefused()
{
    Fixture f;
    f.text.setBytes("<p>mine</p>\r\n", true);
    f.state.SavedTF = false;
    const QString path = f.sandbox.writeFile(QStringLiteral("huge.html"), "<p>");
    QFile file(path);
    QVERIFY(file.resize(kLargestDocument + 1));
    QVERIFY(!f.open(QStringLiteral("huge.html")));
    QCOMPARE(f.ui.errors.size(), 1);
    QVERIFY2(f.ui.errors.first().contains(QStringLiteral("huge.html is too large to open")),
             qPrintable(f.ui.errors.first()));
    QCOMPARE(f.text.bytes(), QByteArray("<p>mine</p>\r\n"));
    QVERIFY(!f.state.SavedTF);
}

QTEST_MAIN(TestLargeDocument)
#include "test_large_document.moc"
