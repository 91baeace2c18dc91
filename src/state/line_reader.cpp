#include "state/line_reader.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

LineReader::LineReader(const QString &path, qint64 chunkSize)
    : m_file(path), m_chunkSize(std::max<qint64>(1, chunkSize))
{
    // Devices and pipes could be read for ever; only files are read.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly)) return;
    m_utf8 = detectUtf8();
    m_exhausted = !m_file.seek(0) || !fill();
    // A mark cut by the end of the first chunk is whole before it is looked for.
    while (!m_exhausted && m_buffer.size() < 3) {
        const QByteArray more = readChunk();
        if (more.isEmpty()) break;
        m_buffer += more;
    }
    // A byte-order mark is passed over at the start of the file only;
    // anywhere else it is a character of the line.
    if (m_utf8 && m_buffer.startsWith("\xEF\xBB\xBF")) m_pos = 3;
}

bool LineReader::detectUtf8()
{
    // Checked chunk by chunk; a character split by a chunk's end is carried
    // over to the next.
    QByteArray carry;
    while (!m_file.atEnd()) {
        QByteArray chunk = readChunk();
        if (chunk.isEmpty()) break;
        chunk.prepend(carry);
        qsizetype cut = chunk.size();
        for (qsizetype i = chunk.size() - 1; i >= 0 && i >= chunk.size() - 4; --i) {
            const uchar c = uchar(chunk[i]);
            if ((c & 0xC0) == 0x80) continue;
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (i + length > chunk.size()) cut = i;
            break;
        }
        carry = chunk.mid(cut);
        if (!QByteArrayView(chunk).first(cut).isValidUtf8()) return false;
    }
    return QByteArrayView(carry).isValidUtf8();
}

// No more memory than the rest of the file needs: a plugin of a few lines
// does not take a 64 KiB buffer for each read. Files that report no size
// (/proc) are read a whole chunk at a time.
QByteArray LineReader::readChunk()
{
    const qint64 size = m_file.size();
    if (size <= 0) return m_file.read(m_chunkSize);
    // One byte at least: the file may have grown since.
    return m_file.read(std::clamp<qint64>(size - m_file.pos(), 1, m_chunkSize));
}

bool LineReader::fill()
{
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    const QByteArray chunk = readChunk();
    if (chunk.isEmpty()) return !m_buffer.isEmpty();
    m_buffer += chunk;
    return true;
}

bool LineReader::atEnd() const
{
    return !m_pending && m_exhausted;
}

QString LineReader::next()
{
    if (m_pending) {
        QString line = *m_pending;
        m_pending.reset();
        return line;
    }
    if (m_exhausted) return QString();
    QByteArray line;
    for (;;) {
        // Through the const data: the array's own operator[] would check
        // for sharing at every byte.
        const char *data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype end = m_pos;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        line += QByteArrayView(m_buffer).sliced(m_pos, end - m_pos);
        m_pos = end;
        if (end == m_buffer.size()) {
            if (fill()) continue;
            m_exhausted = true; // the last line had no line end
            break;
        }
        const bool cr = m_buffer[end] == '\r';
        ++m_pos;
        // A CR may be followed by its LF in the next chunk.
        if (cr && m_pos == m_buffer.size()) fill();
        if (cr && m_pos < m_buffer.size() && m_buffer[m_pos] == '\n') ++m_pos;
        if (m_pos == m_buffer.size() && !fill()) m_exhausted = true;
        break;
    }
    if (!m_utf8) return QString::fromLatin1(line);
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom)(line);
}

QString LineReader::nextField()
{
    const QString line = next();
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    QString field;
    qsizetype rest = -1; // where the text read as the next line starts
    if (i < line.size() && line.at(i) == QLatin1Char('"')) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), i + 1);
        field = line.mid(i + 1, close < 0 ? -1 : close - i - 1);
        // After the closing quote the field ends at a comma or the line's end.
        const qsizetype comma = close < 0 ? -1 : line.indexOf(QLatin1Char(','), close);
        if (comma >= 0) rest = comma + 1;
    } else {
        const qsizetype comma = line.indexOf(QLatin1Char(','), i);
        field = line.mid(i, comma < 0 ? -1 : comma - i);
        if (comma >= 0) rest = comma + 1;
    }
    if (rest >= 0) m_pending = line.mid(rest);
    return field;
}
