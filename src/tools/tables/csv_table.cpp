#include "tools/tables/csv_table.h"

#include "state/editor_state.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace
{

const QString Title = QStringLiteral("Import CSV File");

} // namespace

QString DecodeCsvBytes(const QByteArray &bytes)
{
    // Only the one mark taken off here is dropped: the decoders would drop a
    // second one at the start too, and that one is text. Stateless: a
    // character cut short at the end shows as a replacement character instead
    // of being held back for input that never comes.
    constexpr auto flags =
        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;
    QByteArrayView data(bytes);
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const QByteArrayView mark = encoding == QStringConverter::Utf16LE ? "\xFF\xFE" : "\xFE\xFF";
        if (data.startsWith(mark)) return QStringDecoder(encoding, flags)(data.sliced(2));
    }
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
    if (!data.isValidUtf8()) return QString::fromLatin1(data);
    return QStringDecoder(QStringConverter::Utf8, flags)(data);
}

QStringList CsvLines(const QString &text)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < size) lines << text.mid(start);
    return lines;
}

QStringList CsvFields(const QString &line)
{
    if (line.isEmpty()) return {};
    return line.split(QLatin1Char(','));
}

QString CsvTableMarkup(const QString &text, bool border)
{
    const QString crLf = QStringLiteral("\r\n");
    QString out = border ? QStringLiteral("<table border=1>") : QStringLiteral("<table>");
    for (const QString &line : CsvLines(text)) {
        out += QLatin1String("<tr>");
        for (const QString &field : CsvFields(line))
            out += QLatin1String("<td>") + field + QLatin1String("</td>") + crLf;
        out += QLatin1String("</tr>") + crLf;
    }
    out += QLatin1String("</table>");
    return out;
}

CsvReadStatus ReadCsvFile(const QString &path, QString *text, QString *reason)
{
    const QFileInfo info(path);
    if (!info.isFile()) return CsvReadStatus::NotFound;
    if (info.size() > CsvImportLimit) return CsvReadStatus::TooLarge;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason) *reason = file.errorString();
        return CsvReadStatus::Unreadable;
    }
    // Read up to one byte past the limit: the file may have grown since it
    // was measured, and some files (/proc) report no size at all. Memory is
    // taken for what the file holds, not for the limit.
    QByteArray bytes;
    qint64 want = std::min<qint64>(info.size(), CsvImportLimit) + 1;
    while (bytes.size() <= CsvImportLimit) {
        const QByteArray piece =
            file.read(std::min<qint64>(want, CsvImportLimit + 1 - bytes.size()));
        if (piece.isEmpty()) break;
        bytes += piece;
        want = 64 * 1024;
    }
    if (file.error() != QFileDevice::NoError) {
        if (reason) *reason = file.errorString();
        return CsvReadStatus::Unreadable;
    }
    if (bytes.size() > CsvImportLimit) return CsvReadStatus::TooLarge;
    *text = DecodeCsvBytes(bytes);
    if (text->isEmpty()) return CsvReadStatus::Empty; // a byte-order mark alone too
    if (text->contains(QChar(0))) {
        text->clear();
        return CsvReadStatus::NotText;
    }
    return CsvReadStatus::Ok;
}

void ImportCsvFile(TextModel &text, UndoStore &undo, CsvImportUi &ui)
{
    ui.chooseFile(FileDialogUses::ImportCsv);
    const QString dir = Shared().ChosenPath;
    const QString name = Shared().ChosenFile;
    if (dir.isEmpty() && name.isEmpty()) return;

    // The file is read before the question so that a file that cannot be
    // used is reported before anything is asked or recorded.
    QString csv;
    QString reason;
    const CsvReadStatus status =
        name.isEmpty() ? CsvReadStatus::NotFound : ReadCsvFile(dir + name, &csv, &reason);
    switch (status) {
    case CsvReadStatus::NotFound:
        ui.error(Title, QStringLiteral("File not found - ") + name + QLatin1Char('.'));
        return;
    case CsvReadStatus::Unreadable:
        ui.error(Title, QStringLiteral("Unable to read ") + name + QStringLiteral(": ") + reason +
                            QLatin1Char('.'));
        return;
    case CsvReadStatus::TooLarge:
        ui.error(Title,
                 name + QStringLiteral(" is too large to import as a table (more than %1 MB).")
                            .arg(CsvImportLimit / (1024 * 1024)));
        return;
    case CsvReadStatus::Empty:
        ui.warn(Title, name + QStringLiteral(" is empty, so there is no table to import."));
        return;
    case CsvReadStatus::NotText:
        ui.error(Title,
                 name + QStringLiteral(" is not a text file, so there is no table to import."));
        return;
    case CsvReadStatus::Ok:
        break;
    }

    const bool border = ui.askYesNo(Title, QStringLiteral("Do you want a border on the table?"));
    undo.UndoAvailable(Title);
    text.replaceSelection(CsvTableMarkup(csv, border));
}
