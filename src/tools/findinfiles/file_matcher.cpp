#include "tools/findinfiles/file_matcher.h"

#include <algorithm>
#include <optional>

namespace
{

constexpr qsizetype kCancelStep = 1024 * 1024;
// How much of a long line is kept before its match.
constexpr qsizetype kLead = 60;

bool isWordByte(unsigned char b)
{
    return (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' ||
           b >= 0x80;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

bool isContinuation(char b)
{
    return (static_cast<unsigned char>(b) & 0xC0) == 0x80;
}

bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

QString decode(const char *data, qsizetype size, bool utf8)
{
    return utf8 ? QString::fromUtf8(data, size) : QString::fromLatin1(data, size);
}

// Where the line holding a position starts and which line it is, moving only
// forwards through the file.
class LineTracker
{
public:
    explicit LineTracker(QByteArrayView bytes) : m_data(bytes.data()), m_size(bytes.size()) {}

    void advanceTo(qsizetype offset)
    {
        // CR LF counts at its LF, a lone CR at itself.
        qsizetype ends = 0;
        const qsizetype stop = std::min(offset, m_size - 1);
        for (qsizetype p = m_scanned; p < stop; ++p)
            ends += (m_data[p] == '\n') | ((m_data[p] == '\r') & (m_data[p + 1] != '\n'));
        for (qsizetype p = std::max(stop, m_scanned); p < offset; ++p)
            ends += m_data[p] == '\n' || m_data[p] == '\r';
        if (ends > 0) {
            m_line += ends;
            qsizetype start = offset;
            while (start > m_scanned && m_data[start - 1] != '\n' && m_data[start - 1] != '\r')
                --start;
            m_lineStart = start;
        }
        m_scanned = std::max(m_scanned, offset);
    }
    qsizetype line() const { return m_line; }
    qsizetype lineStart() const { return m_lineStart; }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_scanned = 0;
    qsizetype m_line = 0;
    qsizetype m_lineStart = 0;
};

// Characters from a line's start, counted on from the last match of the
// same line so that a long line with many matches is counted once.
class ColumnCounter
{
public:
    ColumnCounter(const char *data, bool utf8) : m_data(data), m_utf8(utf8) {}
    qsizetype columnOf(qsizetype lineStart, qsizetype offset)
    {
        if (lineStart != m_lineStart || offset < m_offset) {
            m_lineStart = m_offset = lineStart;
            m_column = 0;
        }
        m_column += characters(m_offset, offset);
        m_offset = offset;
        return m_column;
    }
    qsizetype characters(qsizetype from, qsizetype to) const
    {
        if (!m_utf8) return to - from;
        qsizetype n = 0;
        for (qsizetype p = from; p < to; ++p)
            n += !isContinuation(m_data[p]);
        return n;
    }

private:
    const char *m_data;
    bool m_utf8;
    qsizetype m_lineStart = -1;
    qsizetype m_offset = 0;
    qsizetype m_column = 0;
};

const QString kEllipsis = QStringLiteral("\u2026");

// The shown line: the match between what is kept of the line around it, with
// an ellipsis where the line was cut.
void setShownText(FindHit &hit, const QString &before, const QString &match, const QString &after,
                  bool cutBefore, bool cutAfter)
{
    hit.text = (cutBefore ? kEllipsis : QString()) + before;
    hit.markStart = int(hit.text.size());
    hit.markLength = int(match.size());
    hit.text += match + after;
    if (cutAfter) hit.text += kEllipsis;
    hit.text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

// The shown part of a match's line in a file read as bytes: cut at whole
// characters around the match when the line is long.
void setPlainShownText(FindHit &hit, QByteArrayView bytes, qsizetype lineStart,
                       const ByteSpan &match, bool utf8)
{
    const char *data = bytes.data();
    qsizetype from = std::max(lineStart, match.start - kLead);
    while (utf8 && from > lineStart && isContinuation(data[from]))
        ++from;
    // The line's end (its CR or LF, or the file's end), looked for no further
    // than the longest line shown.
    const qsizetype limit = std::min(bytes.size(), from + FileMatcher::kShownLine + 1);
    qsizetype to = match.start;
    while (to < limit && data[to] != '\n' && data[to] != '\r')
        ++to;
    const bool cutAfter = to - from > FileMatcher::kShownLine;
    if (cutAfter) {
        to = from + FileMatcher::kShownLine;
        while (utf8 && to > match.start + 1 && isContinuation(data[to]))
            --to;
    }
    const qsizetype markEnd = std::min(match.end, to);
    setShownText(hit, decode(data + from, match.start - from, utf8),
                 decode(data + match.start, markEnd - match.start, utf8),
                 decode(data + markEnd, to - markEnd, utf8), from > lineStart, cutAfter);
}

// The column, length and shown line of a match at [at, stop) of a decoded
// line. Columns count characters, not UTF-16 units: a surrogate pair is one.
void setDecodedHit(FindHit &hit, const QString &text, qsizetype at, qsizetype stop)
{
    const auto lowSurrogates = [&text](qsizetype from, qsizetype to) {
        return std::count_if(text.cbegin() + from, text.cbegin() + to,
                             [](QChar c) { return c.isLowSurrogate(); });
    };
    hit.column = int(at - lowSurrogates(0, at));
    hit.length = int(stop - at - lowSurrogates(at, stop));
    qsizetype from = std::max<qsizetype>(0, at - kLead);
    if (from > 0 && text[from].isLowSurrogate()) ++from;
    qsizetype to = std::min(text.size(), from + FileMatcher::kShownLine);
    if (to < text.size() && text[to].isLowSurrogate()) --to;
    const qsizetype markEnd = std::min(stop, to);
    setShownText(hit, text.mid(from, at - from), text.mid(at, markEnd - at),
                 text.mid(markEnd, to - markEnd), from > 0, to < text.size());
}

} // namespace

FileMatcher::FileMatcher(const QString &pattern, const FindOptions &options)
    : m_pattern(pattern), m_options(options)
{
    if (m_options.regex) {
        QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
        if (!m_options.matchCase) flags |= QRegularExpression::CaseInsensitiveOption;
        m_regex.setPattern(pattern);
        m_regex.setPatternOptions(flags);
        if (m_regex.isValid()) m_regex.optimize();
        return;
    }
    // Plain text is looked for line by line as the bar does: never across a line end.
    if (pattern.contains(QLatin1Char('\n')) || pattern.contains(QLatin1Char('\r'))) return;
    m_utf8 = BytePattern(pattern, m_options.matchCase, true);
    // An ASCII pattern's bytes are the same in both encodings.
    if (!isAscii(pattern)) m_latin1 = BytePattern(pattern, m_options.matchCase, false);
}

bool FileMatcher::isValid() const
{
    if (m_pattern.isEmpty()) return false;
    return m_options.regex ? m_regex.isValid() : m_utf8.canMatch() || m_latin1.canMatch();
}

QString FileMatcher::errorString() const
{
    if (m_pattern.isEmpty()) return QStringLiteral("Nothing to find");
    if (m_options.regex) return m_regex.errorString();
    return QStringLiteral("The text cannot be found in any file");
}

bool FileMatcher::search(QByteArrayView bytes, const QString &path, const std::atomic_bool &cancel,
                         const Sink &found) const
{
    if (!isValid()) return true;
    if (m_options.regex) return searchRegex(bytes, bytes.isValidUtf8(), path, cancel, found);
    if (isAscii(m_pattern)) return searchPlain(bytes, true, path, cancel, found);
    const bool utf8 = bytes.isValidUtf8();
    return searchPlain(bytes, utf8, path, cancel, found);
}

bool FileMatcher::searchPlain(QByteArrayView bytes, bool utf8, const QString &path,
                              const std::atomic_bool &cancel, const Sink &found) const
{
    // For an ASCII pattern `utf8` is only a guess until the first match.
    std::optional<bool> known;
    if (!isAscii(m_pattern)) known = utf8;
    const BytePattern &pattern = utf8 ? m_utf8 : m_latin1;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    BytePattern::Filter accept;
    if (m_options.wholeWord)
        accept = [data, size](const ByteSpan &span) {
            return (span.start == 0 || !isWordByte(data[span.start - 1])) &&
                   (span.end >= size || !isWordByte(data[span.end]));
        };
    LineTracker lines(bytes);
    std::optional<ColumnCounter> columns;
    for (qsizetype from = 0; from < size;) {
        if (cancel.load(std::memory_order_relaxed)) return false;
        const qsizetype to = std::min(size, from + kCancelStep);
        const ByteSpan match = pattern.first(bytes, from, to, accept);
        if (!match.found()) {
            from = to;
            continue;
        }
        if (!known) known = bytes.isValidUtf8();
        if (!columns) columns.emplace(data, *known);
        lines.advanceTo(match.start);
        const qsizetype lineStart = lines.lineStart();
        FindHit hit;
        hit.path = path;
        hit.line = int(std::min<qsizetype>(lines.line(), INT_MAX));
        hit.column = int(std::min<qsizetype>(columns->columnOf(lineStart, match.start), INT_MAX));
        hit.length = int(columns->characters(match.start, match.end));
        setPlainShownText(hit, bytes, lineStart, match, *known);
        if (!found(std::move(hit))) return false;
        from = match.end;
    }
    return true;
}

bool FileMatcher::searchRegex(QByteArrayView bytes, bool utf8, const QString &path,
                              const std::atomic_bool &cancel, const Sink &found) const
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype line = 0;
    qsizetype checked = 0;
    for (qsizetype start = 0; start <= size;) {
        if (start - checked >= kCancelStep) {
            if (cancel.load(std::memory_order_relaxed)) return false;
            checked = start;
        }
        qsizetype end = start;
        while (end < size && data[end] != '\n' && data[end] != '\r')
            ++end;
        if (end > start) {
            const QString text = decode(data + start, end - start, utf8);
            QRegularExpressionMatchIterator it = m_regex.globalMatch(text);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const qsizetype at = m.capturedStart(), stop = m.capturedEnd();
                if (stop == at) continue;
                if (m_options.wholeWord && ((at > 0 && isWordChar(text[at - 1])) ||
                                            (stop < text.size() && isWordChar(text[stop]))))
                    continue;
                FindHit hit;
                hit.path = path;
                hit.line = int(std::min<qsizetype>(line, INT_MAX));
                setDecodedHit(hit, text, at, stop);
                if (!found(std::move(hit))) return false;
            }
        }
        if (end >= size) break;
        end += (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ? 2 : 1;
        start = end;
        ++line;
    }
    return true;
}
