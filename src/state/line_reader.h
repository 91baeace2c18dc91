#pragma once
#include <QFile>
#include <QString>

#include <optional>

// A text file the user names (a plugin, a profile) as its readers see it:
// lines ending at CR LF, a lone CR or a lone LF, compared exactly as read. The file is UTF-8 when
// the whole of it is valid UTF-8, otherwise Latin-1, so no byte is lost. Lines are read as they are
// needed, so a huge file costs no more memory than its longest line. A file that cannot be opened,
// or is not a regular file, reads as empty.
class LineReader
{
public:
    // The file is read kChunkSize bytes at a time (tests choose smaller
    // chunks to cut lines and characters at their ends).
    static constexpr qint64 kChunkSize = 64 * 1024;
    explicit LineReader(const QString &path, qint64 chunkSize = kChunkSize);

    bool isOpen() const { return m_file.isOpen(); }
    // No line is left: the file is exhausted and nothing was handed back.
    bool atEnd() const;
    // The next line; "" once the file is exhausted (a block cut short by the
    // end of the file reads its missing lines as empty).
    QString next();
    // The next item as one delimited field (a plugin's caption): leading blanks skipped; text in
    // double quotes is taken whole, commas included; otherwise the field ends
    // at the first comma. What follows the comma is read as the next line.
    QString nextField();

private:
    bool fill();
    QByteArray readChunk();
    bool detectUtf8();

    QFile m_file;
    qint64 m_chunkSize;
    bool m_utf8 = true;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_exhausted = true;
    std::optional<QString> m_pending;
};
