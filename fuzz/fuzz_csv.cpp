// The CSV importer: decoding, lines and fields, the table markup and the file
// checks.
//
// The first input byte chooses the border (bit 0x01) and whether the file is
// also read from disk (bit 0x80: the file check sets aside a buffer of the
// whole size limit, 8 MB, which under AddressSanitizer costs more than all
// the rest); the rest is the file.
//
// What must hold: UTF-8 or Latin-1 text keeps every byte (a UTF-8 byte-order
// mark aside), UTF-16 text has a character for every two bytes; the lines are
// the text's lines and the fields of a line join back into it; the table holds one row per line and
// one cell per field, each field as it was, in the documented layout; the file check refuses an
// empty text and a text with NUL characters, and otherwise hands on the decoded text.
#include "harness.h"
#include "tools/tables/csv_table.h"

namespace
{

// Consumes `expected` at `at` in `markup`.
bool Take(const QString &markup, qsizetype &at, const QString &expected)
{
    if (QStringView(markup).mid(at, expected.size()) != expected) return false;
    at += expected.size();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const bool border = data[0] & 1;
    const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const QString text = DecodeCsvBytes(file);
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
        // One UTF-16 unit (or a replacement) for every two bytes after the
        // mark; an odd byte at the end shows as a replacement or not at all.
        const qsizetype units = (file.size() - 2) / 2;
        FUZZ_CHECK(text.size() == units || text.size() == units + (file.size() % 2));
    } else {
        const QByteArray body = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
        if (QByteArrayView(body).isValidUtf8())
            FUZZ_CHECK(text.toUtf8() == body);
        else
            FUZZ_CHECK(text.toLatin1() == body && text.size() == body.size());
    }

    const QStringList lines = CsvLines(text);
    QString joined = text;
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), '\n');
    if (joined.endsWith(QLatin1Char('\n'))) joined.chop(1);
    FUZZ_CHECK(lines.join(QLatin1Char('\n')) == joined);
    FUZZ_CHECK(lines.isEmpty() == text.isEmpty());

    const QString markup = CsvTableMarkup(text, border);
    qsizetype at = 0;
    FUZZ_CHECK(
        Take(markup, at, border ? QStringLiteral("<table border=1>") : QStringLiteral("<table>")));
    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        const QStringList fields = CsvFields(line);
        FUZZ_CHECK(fields.join(QLatin1Char(',')) == line);
        FUZZ_CHECK(fields.isEmpty() == line.isEmpty());
        FUZZ_CHECK(Take(markup, at, QStringLiteral("<tr>")));
        for (const QString &field : fields)
            FUZZ_CHECK(
                Take(markup, at, QStringLiteral("<td>") + field + QStringLiteral("</td>\r\n")));
        FUZZ_CHECK(Take(markup, at, QStringLiteral("</tr>\r\n")));
    }
    FUZZ_CHECK(Take(markup, at, QStringLiteral("</table>")) && at == markup.size());

    if (!(data[0] & 0x80)) return 0;
    const QString path = WriteFuzzFile(QStringLiteral("table1.csv"), file);
    QString read;
    const CsvReadStatus status = ReadCsvFile(path, &read);
    if (text.isEmpty())
        FUZZ_CHECK(status == CsvReadStatus::Empty);
    else if (text.contains(QChar(0)))
        FUZZ_CHECK(status == CsvReadStatus::NotText && read.isEmpty());
    else
        FUZZ_CHECK(status == CsvReadStatus::Ok && read == text);
    return 0;
}
