#include "tools/pagecheck/tidy_places.h"

#include <algorithm>
#include <climits>

namespace
{

// Walks the text forwards only, a line and then a character at a time.
class PlaceWalker
{
public:
    PlaceWalker(QByteArrayView text, bool utf8) : m_text(text), m_utf8(utf8) {}

    // Moves to the start of `line`, or of the last line when there are fewer.
    void toLine(int line)
    {
        while (m_line < line && skipToNextLine()) {
        }
    }
    // The character (from 1) where tidy's column `column` of the current
    // line falls.
    int toColumn(int column)
    {
        while (m_tidyColumn < column && m_at < m_text.size() && !atLineEnd()) {
            const char c = m_text[m_at];
            const int width = c == '\t' ? kTidyTabSize - (m_tidyColumn - 1) % kTidyTabSize : 1;
            if (m_tidyColumn + width > column) break; // inside a tab: the tab itself
            m_tidyColumn += width;
            m_at += characterBytes();
            ++m_character;
        }
        return m_character;
    }
    int line() const { return m_line; }

private:
    bool atLineEnd() const { return m_text[m_at] == '\n' || m_text[m_at] == '\r'; }
    qsizetype characterBytes() const
    {
        qsizetype n = 1;
        // A UTF-8 character is its lead byte and the continuation bytes after it.
        while (m_utf8 && m_at + n < m_text.size() && (uchar(m_text[m_at + n]) & 0xC0) == 0x80)
            ++n;
        return n;
    }
    bool skipToNextLine()
    {
        qsizetype at = m_at;
        while (at < m_text.size() && m_text[at] != '\n' && m_text[at] != '\r')
            ++at;
        if (at == m_text.size()) return false;
        at += (m_text[at] == '\r' && at + 1 < m_text.size() && m_text[at + 1] == '\n') ? 2 : 1;
        m_at = at;
        ++m_line;
        m_tidyColumn = 1;
        m_character = 1;
        return true;
    }

    QByteArrayView m_text;
    bool m_utf8;
    qsizetype m_at = 0; // byte of the current character
    int m_line = 1;
    int m_tidyColumn = 1;
    int m_character = 1;
};

} // namespace

void MapTidyPlaces(QByteArrayView text, bool utf8, QVector<PageProblem> &problems)
{
    PlaceWalker walker(text, utf8);
    for (PageProblem &problem : problems) {
        if (problem.line < 1) {
            problem.line = 1;
            problem.column = 1;
        }
        walker.toLine(problem.line);
        if (walker.line() < problem.line) problem.column = INT_MAX; // past the end: its end
        problem.line = walker.line();
        problem.column = walker.toColumn(problem.column);
    }
}

std::pair<int, int> PlaceOfByte(QByteArrayView text, bool utf8, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if ((text[i] == '\n' || text[i] == '\r') && !crlf) {
            ++line;
            lineStart = i + 1;
        }
    }
    int column = 1;
    for (qsizetype i = lineStart; i < offset; ++i)
        if (!utf8 || (uchar(text[i]) & 0xC0) != 0x80) ++column;
    return {line, column};
}
