/*
 * Finds link values in an HTML page or a style sheet without building a tree. Scanner walks the
 * raw bytes and records each value as a view into the page, with its byte offset. Place then sorts
 * the values by offset and works out lines and columns in a single pass. Because values are views
 * into the caller's buffer, the page must stay alive until Place has copied them into strings. At
 * most kMaxLinksPerPage values are kept per page, and reaching that cap marks the result
 * truncated.
 */
#include "tools/sitecheck/page_links.h"

#include <algorithm>
#include <cstring>

namespace
{

// A value found at a byte offset; lines and columns are worked out once the
// page has been read, in one pass over it.
struct Found {
    // Byte offset in the whole page of the value's first byte, or of the "<" for a picture without
    // alt.
    qsizetype offset;
    // Points into the scanned text; it is empty for an <img> with no src attribute.
    QByteArrayView value;
    bool picture; // an <img> without alt
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c;
}

// b must already be lower case, since only a is folded: EqualsNoCase(x, "Href") never matches.
bool EqualsNoCase(QByteArrayView a, const char *b)
{
    const qsizetype n = qsizetype(std::strlen(b));
    if (a.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i)
        if (Lower(a[i]) != b[i]) return false;
    return true;
}

// Offset of `needle` (lower case) in `text` from `from`, ignoring case; the
// text's size when absent.
qsizetype FindNoCase(QByteArrayView text, const char *needle, qsizetype from)
{
    const qsizetype n = qsizetype(std::strlen(needle));
    for (qsizetype i = from; i + n <= text.size(); ++i) {
        if (Lower(text[i]) != needle[0]) continue;
        if (EqualsNoCase(text.sliced(i, n), needle)) return i;
    }
    return text.size();
}

qsizetype FindOrEnd(QByteArrayView text, QByteArrayView needle, qsizetype from)
{
    const qsizetype at = text.indexOf(needle, from);
    return at < 0 ? text.size() : at;
}

// The attributes that name a file to load or to go to, per tag.
bool IsLinkAttribute(QByteArrayView tag, QByteArrayView attr)
{
    struct Pair {
        const char *tag;
        const char *attr;
    };
    static const Pair pairs[] = {
        {"a", "href"},     {"link", "href"},   {"area", "href"},    {"img", "src"},
        {"script", "src"}, {"iframe", "src"},  {"frame", "src"},    {"source", "src"},
        {"embed", "src"},  {"object", "data"}, {"video", "poster"}, {"video", "src"},
        {"audio", "src"},  {"track", "src"},   {"form", "action"},  {"input", "src"},
    };
    for (const Pair &p : pairs)
        if (EqualsNoCase(tag, p.tag) && EqualsNoCase(attr, p.attr)) return true;
    return false;
}

class Scanner
{
public:
    explicit Scanner(QByteArrayView text) : m_text(text) {}

    void html();
    // url() and @import within [from, to).
    void css(qsizetype from, qsizetype to);
    QList<Found> &found() { return m_found; }

private:
    qsizetype tag(qsizetype at);
    void srcset(QByteArrayView value, qsizetype offset);
    bool full() const { return m_found.size() >= kMaxLinksPerPage; }
    void add(qsizetype offset, QByteArrayView value, bool picture = false)
    {
        // Values past the cap are dropped here without a word; Place sees the list's size and
        // reports the truncation.
        if (!full()) m_found.append({offset, value, picture});
    }

    QByteArrayView m_text;
    QList<Found> m_found;
};

void Scanner::html()
{
    const qsizetype n = m_text.size();
    qsizetype i = 0;
    while (i < n && !full()) {
        i = FindOrEnd(m_text, "<", i);
        if (i >= n) break;
        const QByteArrayView rest = m_text.sliced(i);
        if (rest.startsWith("<!--")) {
            // If the comment is never closed, FindOrEnd returns n and the +3 lands past n, which
            // ends the loop.
            i = FindOrEnd(m_text, "-->", i + 4) + 3;
        } else if (rest.startsWith("<?")) {
            i = FindOrEnd(m_text, "?>", i + 2) + 2;
        } else if (rest.startsWith("<!") || rest.startsWith("</")) {
            i = FindOrEnd(m_text, ">", i + 2) + 1;
        } else if (rest.size() > 1 && IsLetter(rest[1])) {
            i = tag(i);
        } else {
            ++i;
        }
    }
}

// Reads the tag starting at `at` and returns where reading goes on: after
// the tag, or after the end of a <script> or <style> element.
qsizetype Scanner::tag(qsizetype at)
{
    const qsizetype n = m_text.size();
    qsizetype i = at + 1;
    while (i < n && !IsSpace(m_text[i]) && m_text[i] != '>' && m_text[i] != '/')
        ++i;
    // The tag name runs up to a blank, ">" or "/", so "<br/>" gives "br".
    const QByteArrayView name = m_text.sliced(at + 1, i - at - 1);
    const bool picture = EqualsNoCase(name, "img");
    bool hasAlt = false;
    QByteArrayView pictureSrc;
    while (i < n && m_text[i] != '>') {
        if (IsSpace(m_text[i]) || m_text[i] == '/') {
            ++i;
            continue;
        }
        const qsizetype nameStart = i;
        while (i < n && !IsSpace(m_text[i]) && m_text[i] != '>' && m_text[i] != '=' &&
               !(m_text[i] == '/' && i + 1 < n && m_text[i + 1] == '>'))
            ++i;
        const QByteArrayView attr = m_text.sliced(nameStart, i - nameStart);
        while (i < n && IsSpace(m_text[i]))
            ++i;
        // An attribute with no value, such as a bare alt, still counts as alt text being present;
        // the loop then goes on at the next attribute.
        if (i >= n || m_text[i] != '=') {
            if (picture && EqualsNoCase(attr, "alt")) hasAlt = true;
            continue;
        }
        ++i;
        while (i < n && IsSpace(m_text[i]))
            ++i;
        qsizetype valueStart = i, valueEnd;
        if (i < n && (m_text[i] == '"' || m_text[i] == '\'')) {
            const char quote = m_text[i];
            valueStart = i + 1;
            // An unclosed quote runs the value to the end of the page, and i is clamped to n so
            // the loop ends.
            valueEnd = FindOrEnd(m_text, QByteArrayView(&quote, 1), valueStart);
            i = std::min(valueEnd + 1, n);
        } else {
            // An unquoted value ends at a blank or ">", so href=a.html> gives "a.html".
            while (i < n && !IsSpace(m_text[i]) && m_text[i] != '>')
                ++i;
            valueEnd = i;
        }
        const QByteArrayView value = m_text.sliced(valueStart, valueEnd - valueStart);
        if (picture && EqualsNoCase(attr, "alt")) hasAlt = true;
        if (IsLinkAttribute(name, attr)) {
            add(valueStart, value);
            // The last link attribute of an <img> becomes the value shown for it when alt is
            // missing.
            if (picture) pictureSrc = value;
        } else if (EqualsNoCase(attr, "srcset")) {
            srcset(value, valueStart);
        } else if (EqualsNoCase(attr, "style")) {
            css(valueStart, valueEnd);
        }
    }
    if (picture && !hasAlt) add(at, pictureSrc, true);
    const qsizetype after = std::min(i + 1, n);
    // Script contents are not scanned. Reading resumes at "</script", which html() then skips as
    // an end tag; if there is none, the rest of the page is skipped.
    if (EqualsNoCase(name, "script")) return FindNoCase(m_text, "</script", after);
    if (EqualsNoCase(name, "style")) {
        const qsizetype end = FindNoCase(m_text, "</style", after);
        // The text of a <style> element is read as CSS, from just after its opening tag up to its
        // end tag.
        css(after, end);
        return end;
    }
    return after;
}

// "a.png 1x, b.png 2x": each candidate's address.
void Scanner::srcset(QByteArrayView value, qsizetype offset)
{
    qsizetype i = 0;
    while (i < value.size()) {
        while (i < value.size() && (IsSpace(value[i]) || value[i] == ','))
            ++i;
        const qsizetype start = i;
        while (i < value.size() && !IsSpace(value[i]))
            ++i;
        QByteArrayView url = value.sliced(start, i - start);
        // A comma ends an address only when a blank follows it.
        if (url.endsWith(',')) url.chop(1);
        // Adding start to offset places the candidate within the page rather than within the
        // attribute value.
        if (!url.isEmpty()) add(offset + start, url);
        // Skipping to the next comma passes over the descriptor. In "a.png 1x, b.png 2x" this
        // drops "1x", so a.png (offset 0) and b.png (offset 10) are added.
        while (i < value.size() && value[i] != ',')
            ++i;
    }
}

void Scanner::css(qsizetype from, qsizetype to)
{
    qsizetype i = from;
    while (i < to && !full()) {
        const char c = m_text[i];
        if (c == '/' && i + 1 < to && m_text[i + 1] == '*') {
            // Searching only within first(to) keeps an unclosed comment from running past the
            // range; the +2 then takes i past to and ends the loop.
            i = FindOrEnd(m_text.first(to), "*/", i + 2) + 2;
            continue;
        }
        qsizetype valueStart = -1;
        // The bounds check comes before the slice, so "url(" is matched only where four bytes
        // remain in range.
        if ((c == 'u' || c == 'U') && i + 4 <= to && EqualsNoCase(m_text.sliced(i, 4), "url(")) {
            valueStart = i + 4;
        } else if (c == '@' && i + 7 <= to && EqualsNoCase(m_text.sliced(i, 7), "@import")) {
            valueStart = i + 7;
            while (valueStart < to && IsSpace(m_text[valueStart]))
                ++valueStart;
            // "@import url(...)" is found as url() next.
            if (valueStart < to && m_text[valueStart] != '"' && m_text[valueStart] != '\'') {
                i = valueStart;
                continue;
            }
        } else {
            ++i;
            continue;
        }
        while (valueStart < to && IsSpace(m_text[valueStart]))
            ++valueStart;
        qsizetype valueEnd;
        if (valueStart < to && (m_text[valueStart] == '"' || m_text[valueStart] == '\'')) {
            const char quote = m_text[valueStart++];
            valueEnd = valueStart;
            // A quoted value ends at its closing quote or, if unclosed, at the line's end or the
            // range's end; the quote is stepped over.
            while (valueEnd < to && m_text[valueEnd] != quote && m_text[valueEnd] != '\n')
                ++valueEnd;
            i = valueEnd + 1;
        } else {
            valueEnd = valueStart;
            // An unquoted url() value ends at ")" or the line's end, and trailing blanks are then
            // dropped: "url( a.png )" gives "a.png".
            while (valueEnd < to && m_text[valueEnd] != ')' && m_text[valueEnd] != '\n')
                ++valueEnd;
            i = valueEnd + 1;
            while (valueEnd > valueStart && IsSpace(m_text[valueEnd - 1]))
                --valueEnd;
        }
        add(valueStart, m_text.sliced(valueStart, valueEnd - valueStart));
    }
}

// Lines and columns for the found values, in the order of the page.
PageScan Place(QByteArrayView text, QList<Found> &found)
{
    // Reaching the cap means values may have been dropped, since add() stops at exactly
    // kMaxLinksPerPage.
    const bool truncated = found.size() >= kMaxLinksPerPage;
    // Values arrive out of order, because a picture without alt is added at its "<" after its src.
    // The stable sort keeps values with equal offsets in the order they were found.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found &a, const Found &b) { return a.offset < b.offset; });
    // Columns count characters only when the whole page is valid UTF-8; otherwise each byte is one
    // Latin-1 character, matching decode.
    const bool utf8 = text.isValidUtf8();
    auto decode = [utf8](QByteArrayView v) {
        return utf8 ? QString::fromUtf8(v) : QString::fromLatin1(v);
    };
    PageScan scan;
    scan.truncated = truncated;
    int line = 0, column = 0;
    qsizetype at = 0;
    for (const Found &f : found) {
        // at only moves forward, so placing every value costs a single pass over the page.
        for (; at < f.offset; ++at) {
            const char c = text[at];
            // "\r\n" counts as one line break, at its "\n"; a lone "\r" counts as a break on its
            // own.
            if (c == '\n' || (c == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'))) {
                ++line;
                column = 0;
            } else if (c != '\r' && (!utf8 || (uchar(c) & 0xC0) != 0x80)) {
                ++column;
            }
        }
        PageLink link{decode(f.value), line, column};
        (f.picture ? scan.picturesWithoutAlt : scan.links).append(link);
    }
    return scan;
}

} // namespace

PageScan ScanHtmlPage(QByteArrayView page)
{
    Scanner scanner(page);
    scanner.html();
    PageScan scan = Place(page, scanner.found());
    // Only links are filtered here; pictures without alt keep their value even when it holds
    // server code.
    scan.links.removeIf([](const PageLink &l) { return l.value.contains(QLatin1String("<?")); });
    return scan;
}

PageScan ScanStyleSheet(QByteArrayView sheet)
{
    Scanner scanner(sheet);
    // A style sheet is read as CSS from start to end, with no tags.
    scanner.css(0, sheet.size());
    return Place(sheet, scanner.found());
}
