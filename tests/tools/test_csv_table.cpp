#include <QtTest>

#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "tools/tables/csv_table.h"

#include <QFile>
#include <unistd.h>

// The CSV importer: how a file becomes lines, fields and a table, and the
// command's checks, answered by a script instead of windows.
class TestCsvTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void markup_data();
    void markup();
    void decoding_data();
    void decoding();
    void readStatus_data();
    void readStatus();
    void unreadableFile();
    void importWithBorder_data();
    void importWithBorder();
    void importReplacesTheSelection();
    void refusedFilesChangeNothing_data();
    void refusedFilesChangeNothing();
    void cancelAsksNothing();
};

namespace
{

// Answers the command's windows and records what it was asked.
struct ScriptedUi : CsvImportUi {
    QString chosenPath;
    QString chosenFile;
    bool borderAnswer = false;

    QList<FileDialogArgs> dialogs;
    QStringList questions;
    QStringList errors;
    QStringList warnings;
    QStringList titles;

    void chooseFile(const FileDialogArgs &args) override
    {
        dialogs << args;
        Shared().ChosenPath = chosenPath;
        Shared().ChosenFile = chosenFile;
    }
    bool askYesNo(const QString &title, const QString &text) override
    {
        titles << title;
        questions << text;
        return borderAnswer;
    }
    void error(const QString &title, const QString &text) override
    {
        titles << title;
        errors << text;
    }
    void warn(const QString &title, const QString &text) override
    {
        titles << title;
        warnings << text;
    }
};

} // namespace

void TestCsvTable::init()
{
    Shared() = ProgramValues();
}

void TestCsvTable::markup_data()
{
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("table");

    QTest::newRow("three one-character fields")
        << "a,b,c"
        << "<table><tr><td>a</td>\r\n<td>b</td>\r\n<td>c</td>\r\n</tr>\r\n</table>";
    QTest::newRow("trailing comma gives an empty third cell")
        << "a,b,"
        << "<table><tr><td>a</td>\r\n<td>b</td>\r\n<td></td>\r\n</tr>\r\n</table>";
    QTest::newRow("leading comma") << ",a"
                                   << "<table><tr><td></td>\r\n<td>a</td>\r\n</tr>\r\n</table>";
    QTest::newRow("two commas in a row")
        << "a,,b"
        << "<table><tr><td>a</td>\r\n<td></td>\r\n<td>b</td>\r\n</tr>\r\n</table>";
    QTest::newRow("a lone comma is two empty cells")
        << ","
        << "<table><tr><td></td>\r\n<td></td>\r\n</tr>\r\n</table>";
    QTest::newRow("no comma is one cell") << "just text"
                                          << "<table><tr><td>just text</td>\r\n</tr>\r\n</table>";
    QTest::newRow("quoted comma still separates, quotes kept")
        << "\"x,y\",z"
        << "<table><tr><td>\"x</td>\r\n<td>y\"</td>\r\n<td>z</td>\r\n</tr>\r\n</table>";
    QTest::newRow("doubled quotes kept") << "\"say \"\"hi\"\"\""
                                         << "<table><tr><td>\"say \"\"hi\"\"\"</td>\r\n</tr>\r\n"
                                            "</table>";
    QTest::newRow("blanks and tabs are text")
        << " a ,\tb"
        << "<table><tr><td> a </td>\r\n<td>\tb</td>\r\n</tr>\r\n</table>";
    QTest::newRow("markup is not escaped") << "<b>&amp;</b>"
                                           << "<table><tr><td><b>&amp;</b></td>\r\n</tr>\r\n"
                                              "</table>";
    QTest::newRow("CR LF lines, last one ended")
        << "a,b\r\nc,d\r\n"
        << "<table><tr><td>a</td>\r\n<td>b</td>\r\n</tr>\r\n"
           "<tr><td>c</td>\r\n<td>d</td>\r\n</tr>\r\n</table>";
    QTest::newRow("CR lines") << "a\rb\r"
                              << "<table><tr><td>a</td>\r\n</tr>\r\n<tr><td>b</td>\r\n</tr>\r\n"
                                 "</table>";
    QTest::newRow("LF lines") << "a\nb\n"
                              << "<table><tr><td>a</td>\r\n</tr>\r\n<tr><td>b</td>\r\n</tr>\r\n"
                                 "</table>";
    QTest::newRow("last line without an end")
        << "a\r\nb"
        << "<table><tr><td>a</td>\r\n</tr>\r\n<tr><td>b</td>\r\n</tr>\r\n</table>";
    QTest::newRow("mixed line ends")
        << "a\r\nb\rc\nd"
        << "<table><tr><td>a</td>\r\n</tr>\r\n<tr><td>b</td>\r\n</tr>\r\n"
           "<tr><td>c</td>\r\n</tr>\r\n<tr><td>d</td>\r\n</tr>\r\n</table>";
    QTest::newRow("LF CR is two line ends")
        << "a\n\rb"
        << "<table><tr><td>a</td>\r\n</tr>\r\n<tr></tr>\r\n<tr><td>b</td>\r\n</tr>\r\n"
           "</table>";
    QTest::newRow("empty line gives a row without cells")
        << "a\r\n\r\nb\r\n"
        << "<table><tr><td>a</td>\r\n</tr>\r\n<tr></tr>\r\n<tr><td>b</td>\r\n</tr>\r\n</table>";
    QTest::newRow("only a line end") << "\r\n"
                                     << "<table><tr></tr>\r\n</table>";
    QTest::newRow("ragged rows keep their own lengths")
        << "a\r\nb,c,d\r\ne,f"
        << "<table><tr><td>a</td>\r\n</tr>\r\n"
           "<tr><td>b</td>\r\n<td>c</td>\r\n<td>d</td>\r\n</tr>\r\n"
           "<tr><td>e</td>\r\n<td>f</td>\r\n</tr>\r\n</table>";
    QTest::newRow("no text, no rows") << ""
                                      << "<table></table>";
}

void TestCsvTable::markup()
{
    QFETCH(QString, csv);
    QFETCH(QString, table);
    QCOMPARE(CsvTableMarkup(csv, false), table);
    QString bordered = table;
    bordered.replace(0, 7, QStringLiteral("<table border=1>"));
    QCOMPARE(CsvTableMarkup(csv, true), bordered);
}

void TestCsvTable::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("a,b") << "a,b";
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9,\xE2\x82\xAC") << QString::fromUtf8("café,€");
    QTest::newRow("Latin-1 when not UTF-8")
        << QByteArray("caf\xE9,\xFF") << QString::fromLatin1("caf\xE9,\xFF");
    QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF"
                                                           "a,b")
                                             << "a,b";
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << "";
    QTest::newRow("mark with Latin-1 text after it")
        << QByteArray("\xEF\xBB\xBF\xE9") << QString::fromLatin1("\xE9");
    QTest::newRow("UTF-16LE with its mark") << QByteArray("\xFF\xFE"
                                                          "a\0,\0\xAC\x20",
                                                          8)
                                            << QString::fromUtf8("a,€");
    QTest::newRow("UTF-16BE with its mark")
        << QByteArray("\xFE\xFF\0a\0,\x20\xAC", 8) << QString::fromUtf8("a,€");
    QTest::newRow("NUL bytes kept") << QByteArray("a\0b", 3) << QString::fromLatin1("a\0b", 3);
}

void TestCsvTable::decoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeCsvBytes(bytes), text);
}

void TestCsvTable::readStatus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written as `name` unless null
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    const int ok = int(CsvReadStatus::Ok);
    QTest::newRow("plain") << "t.csv" << QByteArray("a,b\r\n") << ok << "a,b\r\n";
    QTest::newRow("missing") << "none.csv" << QByteArray() << int(CsvReadStatus::NotFound) << "";
    QTest::newRow("a directory is not a file")
        << "dir" << QByteArray() << int(CsvReadStatus::NotFound) << "";
    QTest::newRow("empty") << "e.csv" << QByteArray("") << int(CsvReadStatus::Empty) << "";
    QTest::newRow("only a byte-order mark is empty")
        << "b.csv" << QByteArray("\xEF\xBB\xBF") << int(CsvReadStatus::Empty) << "";
    QTest::newRow("NUL bytes are not text")
        << "n.csv" << QByteArray("a,\0b", 4) << int(CsvReadStatus::NotText) << "";
    QTest::newRow("UTF-16 without a mark is not text")
        << "u.csv" << QByteArray("a\0,\0", 4) << int(CsvReadStatus::NotText) << "";
    QTest::newRow("UTF-16 with a mark") << "m.csv"
                                        << QByteArray("\xFF\xFE"
                                                      "a\0,\0",
                                                      6)
                                        << ok << "a,";
    QTest::newRow("at the limit") << "l.csv" << QByteArray(CsvImportLimit, ',') << ok
                                  << QString(CsvImportLimit, QLatin1Char(','));
    QTest::newRow("over the limit")
        << "h.csv" << QByteArray(CsvImportLimit + 1, 'x') << int(CsvReadStatus::TooLarge) << "";
}

void TestCsvTable::readStatus()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, text);
    Sandbox box;
    QDir(box.root()).mkdir(QStringLiteral("dir"));
    if (!bytes.isNull()) box.writeFile(name, bytes);
    QString read;
    QCOMPARE(int(ReadCsvFile(box.root() + QLatin1Char('/') + name, &read)), status);
    QCOMPARE(read, text);
}

void TestCsvTable::unreadableFile()
{
    if (geteuid() == 0) QSKIP("the superuser reads every file");
    Sandbox box;
    const QString path = box.writeFile(QStringLiteral("locked.csv"), "a,b");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    QString read;
    QString reason;
    QCOMPARE(ReadCsvFile(path, &read, &reason), CsvReadStatus::Unreadable);
    QVERIFY(!reason.isEmpty());

    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    ScriptedUi ui;
    ui.chosenPath = box.root() + QLatin1Char('/');
    ui.chosenFile = QStringLiteral("locked.csv");
    ImportCsvFile(text, undo, ui);
    QCOMPARE(ui.errors.size(), 1);
    QVERIFY(ui.errors.first().startsWith(QStringLiteral("Unable to read locked.csv: ")));
    QCOMPARE(ui.questions, QStringList());
    QCOMPARE(text.text(), QStringLiteral("keep"));
    QVERIFY(!undo.canUndo());
}

void TestCsvTable::importWithBorder_data()
{
    QTest::addColumn<bool>("border");
    QTest::addColumn<QString>("table");
    QTest::newRow("Yes") << true
                         << "<table border=1><tr><td>1</td>\r\n<td>2</td>\r\n</tr>\r\n</table>";
    QTest::newRow("No") << false << "<table><tr><td>1</td>\r\n<td>2</td>\r\n</tr>\r\n</table>";
}

void TestCsvTable::importWithBorder()
{
    QFETCH(bool, border);
    QFETCH(QString, table);
    Sandbox box;
    box.writeFile(QStringLiteral("data/t.csv"), "1,2\r\n");
    StringTextModel text;
    UndoStore undo(text);
    ScriptedUi ui;
    ui.chosenPath = box.root() + QStringLiteral("/data/");
    ui.chosenFile = QStringLiteral("t.csv");
    ui.borderAnswer = border;
    ImportCsvFile(text, undo, ui);

    QCOMPARE(ui.dialogs.size(), 1);
    const FileDialogArgs &args = ui.dialogs.first();
    QCOMPARE(args.caption, QStringLiteral("Import CSV Table..."));
    QCOMPARE(args.fileName, QStringLiteral("table1.csv"));
    QCOMPARE(args.pattern, QStringLiteral("*.csv"));
    QCOMPARE(args.typeText, QStringLiteral("*.CSV Comma Seperated Value Files"));
    QCOMPARE(args.buttonText, QStringLiteral("Import"));
    QCOMPARE(ui.questions, QStringList{"Do you want a border on the table?"});
    QCOMPARE(ui.titles, QStringList{"Import CSV File"});
    QCOMPARE(ui.errors, QStringList());
    QCOMPARE(text.text(), table);
    QCOMPARE(undo.undoCaption(), QStringLiteral("&Undo Import CSV File"));
    undo.undo();
    QCOMPARE(text.text(), QString());
}

void TestCsvTable::importReplacesTheSelection()
{
    Sandbox box;
    box.writeFile(QStringLiteral("t.csv"), "x");
    StringTextModel text(QStringLiteral("before OLD after"));
    text.setSelection(7, 3);
    UndoStore undo(text);
    ScriptedUi ui;
    ui.chosenPath = box.root() + QLatin1Char('/');
    ui.chosenFile = QStringLiteral("t.csv");
    ImportCsvFile(text, undo, ui);
    const QString table = QStringLiteral("<table><tr><td>x</td>\r\n</tr>\r\n</table>");
    QCOMPARE(text.text(), QStringLiteral("before ") + table + QStringLiteral(" after"));
    QCOMPARE(text.selStart(), 7 + table.size());
    QCOMPARE(text.selLength(), 0);
    undo.undo();
    QCOMPARE(text.text(), QStringLiteral("before OLD after"));
}

void TestCsvTable::refusedFilesChangeNothing_data()
{
    QTest::addColumn<QString>("file"); // as chosen in the dialog
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("warning");
    QTest::newRow("missing") << "none.csv"
                             << "File not found - none.csv."
                             << "";
    QTest::newRow("name left empty") << ""
                                     << "File not found - ."
                                     << "";
    QTest::newRow("a directory") << "sub"
                                 << "File not found - sub."
                                 << "";
    QTest::newRow("case matters on this system") << "T.CSV"
                                                 << "File not found - T.CSV."
                                                 << "";
    QTest::newRow("empty file") << "empty.csv"
                                << ""
                                << "empty.csv is empty, so there is no table to import.";
    QTest::newRow("not text") << "binary.dat"
                              << "binary.dat is not a text file, so there is no table to import."
                              << "";
    QTest::newRow("too large") << "huge.csv"
                               << "huge.csv is too large to import as a table (more than 8 MB)."
                               << "";
}

void TestCsvTable::refusedFilesChangeNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    Sandbox box;
    box.writeFile(QStringLiteral("t.csv"), "a,b");
    box.writeFile(QStringLiteral("empty.csv"), "");
    box.writeFile(QStringLiteral("binary.dat"), QByteArray("\x7F"
                                                           "ELF\0\0\x01",
                                                           7));
    box.writeFile(QStringLiteral("huge.csv"), QByteArray(CsvImportLimit + 1, ','));
    QDir(box.root()).mkdir(QStringLiteral("sub"));

    StringTextModel text(QStringLiteral("keep me"));
    text.setSelection(0, 4);
    UndoStore undo(text);
    ScriptedUi ui;
    ui.chosenPath = box.root() + QLatin1Char('/');
    ui.chosenFile = file;
    ImportCsvFile(text, undo, ui);

    QCOMPARE(ui.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(ui.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(ui.titles, QStringList{"Import CSV File"});
    QCOMPARE(ui.questions, QStringList());
    QCOMPARE(text.text(), QStringLiteral("keep me"));
    QCOMPARE(text.selLength(), 4);
    QVERIFY(!undo.canUndo());
}

void TestCsvTable::cancelAsksNothing()
{
    StringTextModel text(QStringLiteral("keep"));
    UndoStore undo(text);
    ScriptedUi ui; // both results empty: the dialog was cancelled
    ImportCsvFile(text, undo, ui);
    QCOMPARE(ui.dialogs.size(), 1);
    QCOMPARE(ui.titles, QStringList());
    QCOMPARE(text.text(), QStringLiteral("keep"));
    QVERIFY(!undo.canUndo());
}

QTEST_GUILESS_MAIN(TestCsvTable)
#include "test_csv_table.moc"
