#pragma once
#include "document/document_ui.h"
#include "document/text_model.h"
#include "document/undo_store.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// CSV files turned into HTML tables.
//
// File layout as the importer reads it: lines end at CR LF, a lone CR or a
// lone LF (the line end is not part of the line, and a last line end does not
// start another line). Each line splits at every comma into fields; nothing
// else is special: quotes, blanks and tabs are field text, a comma inside
// quotes still separates, and an empty line has no fields. Bytes that are
// valid UTF-8 are read as UTF-8, anything else as Latin-1, so every byte
// shows as some character; a leading UTF-8 byte-order mark is dropped, and a
// UTF-16 one (as spreadsheets write "Unicode text") selects UTF-16. A file
// that still holds NUL characters is not text and is refused: the editing
// pane would cut the table short at the first of them.

// Files above this size are refused rather than turned into a document many
// times their size.
constexpr qint64 CsvImportLimit = 8 * 1024 * 1024;

QString DecodeCsvBytes(const QByteArray &bytes);
QStringList CsvLines(const QString &text);
QStringList CsvFields(const QString &line);

// The importer's table: "<table border=1>" or "<table>", then per line
// "<tr>", per field "<td>" field "</td>" CR LF, then "</tr>" CR LF; the
// closing "</table>" has no line end after it.
QString CsvTableMarkup(const QString &text, bool border);

enum class CsvReadStatus { Ok, NotFound, Unreadable, TooLarge, Empty, NotText };

// Reads the whole file at `path` into *text. *reason is the system's word on
// an Unreadable file.
CsvReadStatus ReadCsvFile(const QString &path, QString *text, QString *reason = nullptr);

// What the import command needs from the windows around it; the real ones
// are in csv_import_dialog.h, tests answer with a script.
class CsvImportUi
{
public:
    virtual ~CsvImportUi() = default;
    // Shows the program's file dialog; the result is left in
    // Shared().ChosenPath and Shared().ChosenFile.
    virtual void chooseFile(const FileDialogArgs &args) = 0;
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    virtual void error(const QString &title, const QString &text) = 0;
    virtual void warn(const QString &title, const QString &text) = 0;
};

namespace FileDialogUses
{
inline const FileDialogArgs ImportCsv{
    QStringLiteral("Import CSV Table..."), QStringLiteral("table1.csv"), QStringLiteral("*.csv"),
    QStringLiteral("*.CSV Comma Seperated Value Files"), QStringLiteral("Import")};
} // namespace FileDialogUses

// "Import CSV File As Table...": asks for a file, checks it, asks about a
// border, records the undo copy and replaces the selection with the table.
// The text and the undo copy are left alone unless a table is inserted.
void ImportCsvFile(TextModel &text, UndoStore &undo, CsvImportUi &ui);
