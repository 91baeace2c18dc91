/*
 * Reads and writes the plain line files of the settings directory: ReadTextLines splits a file
 * into lines, ReadNamedValues cuts each line at its first "=", and WriteTextLines ends every line
 * in CR LF before an atomic replace, so what it writes reads back as the same lines.
 */
#include "state/settings_files.h"

#include "state/atomic_write.h"

#include <QFile>
#include <QFileInfo>

bool ReadTextLines(const QString &path, QStringList *lines)
{
    // Only files: a device named by mistake could be read for ever.
    QFile file(path);
    // On failure *lines is left as it was; it is cleared only once the file is open.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(file.readAll());
    lines->clear();
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines->append(current);
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current.append(c);
        }
    }
    // A final newline adds no empty line: "a\r\n" reads as one line, "a\r\n\r\n" as "a" and "".
    if (!current.isEmpty()) lines->append(current);
    return true;
}

QList<NamedValue> ReadNamedValues(const QString &path)
{
    QStringList lines;
    QList<NamedValue> values;
    if (!ReadTextLines(path, &lines)) return values;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0) values.append({line.left(eq), line.mid(eq + 1)});
    }
    return values;
}

bool WriteTextLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    return WriteBytesAtomically(path, data, error);
}
