/*
 * Scans the raw bytes once, before tidy sees them, to find what would make its parse too deep or
 * too slow; no tree is built. FindExcessNesting keeps a running depth of start and end tags while
 * skipping comments and script and style text, and FindOverlongTag walks each start tag's
 * attributes. Both return the byte offset of the '<' that crossed a limit.
 */
#include "tools/pagecheck/parser_limits.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

// The names are in lower case, as Scanner::name gives them; a tag found here never adds a level,
// and its end tag never removes one.
const char *const kNoLevel[] = {
    // void
    "area", "base", "basefont", "br", "col", "embed", "frame", "hr", "img", "input", "isindex",
    "keygen", "link", "meta", "param", "source", "track", "wbr",
    // end tag may be left out
    "body", "colgroup", "dd", "dt", "head", "html", "li", "optgroup", "option", "p", "rb", "rp",
    "rt", "tbody", "td", "tfoot", "th", "thead", "tr"};

bool IsNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

class Scanner
{
public:
    explicit Scanner(QByteArrayView text) : m_text(text) {}

    // No match gives the text's size rather than -1, so callers loop while below size.
    qsizetype find(QByteArrayView what, qsizetype from) const
    {
        const qsizetype at = m_text.indexOf(what, from);
        return at < 0 ? m_text.size() : at;
    }
    // The lower-case name starting at `at`, at most 15 characters of it.
    QByteArray name(qsizetype at) const
    {
        QByteArray name;
        while (at < m_text.size() && IsNameChar(m_text[at]) && name.size() < 16)
            name += char(m_text[at++] | 0x20);
        return name;
    }
    // Past the '>' that ends the tag opened at `at`; whether it ended "/>".
    qsizetype tagEnd(qsizetype at, bool *selfClosed) const
    {
        const qsizetype end = find(">", at);
        *selfClosed = end < m_text.size() && end > at && m_text[end - 1] == '/';
        return end + 1;
    }
    // The "</name" that ends a script or style, in any case.
    qsizetype findEndTag(const QByteArray &name, qsizetype from) const
    {
        for (qsizetype at = find("</", from); at < m_text.size(); at = find("</", at + 2))
            if (this->name(at + 2) == name) return at;
        return m_text.size();
    }
    // Past the end this gives '\0', which no test matches, so lookahead such as at + 3 needs no
    // bounds check.
    char at(qsizetype i) const { return i < m_text.size() ? m_text[i] : '\0'; }
    qsizetype size() const { return m_text.size(); }

private:
    QByteArrayView m_text;
};

bool OpensLevel(const QByteArray &name)
{
    return std::none_of(std::begin(kNoLevel), std::end(kNoLevel),
                        [&](const char *tag) { return name == tag; });
}

} // namespace

qsizetype FindExcessNesting(QByteArrayView text, int limit)
{
    const Scanner s(text);
    int depth = 0;
    qsizetype at = s.find("<", 0);
    while (at < s.size()) {
        const char next = s.at(at + 1);
        if (next == '!' && s.at(at + 2) == '-' && s.at(at + 3) == '-') {
            at = s.find("-->", at + 4);
        } else if (next == '/') {
            // A stray end tag cannot take the depth below zero.
            if (OpensLevel(s.name(at + 2))) depth = std::max(0, depth - 1);
            ++at;
        } else if (IsNameChar(next)) {
            const QByteArray name = s.name(at + 1);
            bool selfClosed = false;
            const qsizetype end = s.tagEnd(at, &selfClosed);
            // The offset returned is that of the '<': with limit 2, "<div><div><div>" returns 10,
            // the third '<'.
            if (!selfClosed && OpensLevel(name) && ++depth > limit) return at;
            if (name == "script" || name == "style")
                at = s.findEndTag(name, end) - 1; // their text holds no tags
            else
                at = end - 1;
        }
        at = s.find("<", at + 1);
    }
    return -1;
}

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Walks the attributes of the tag whose name ends at `at`; false as soon as
// one is over a limit. `at` ends past the tag.
bool AttributesWithin(QByteArrayView text, qsizetype &at, int maxAttributes, int maxName)
{
    const qsizetype size = text.size();
    int count = 0;
    while (at < size) {
        while (at < size && (IsBlank(text[at]) || text[at] == '/'))
            ++at;
        if (at >= size || text[at] == '>') break;
        const qsizetype name = at;
        while (at < size && !IsBlank(text[at]) && text[at] != '=' && text[at] != '>' &&
               text[at] != '/')
            ++at;
        // Every pass moves on at least one byte: a lone '=' gives a name of length 0, which still
        // counts as an attribute.
        if (at - name > maxName || ++count > maxAttributes) return false;
        while (at < size && IsBlank(text[at]))
            ++at;
        if (at >= size || text[at] != '=') continue;
        ++at;
        while (at < size && IsBlank(text[at]))
            ++at;
        if (at < size && (text[at] == '"' || text[at] == '\'')) {
            // An unclosed quote runs to the end of the text, so the tag is taken to end there.
            const qsizetype close = text.indexOf(text[at], at + 1);
            at = close < 0 ? size : close + 1;
        } else {
            while (at < size && !IsBlank(text[at]) && text[at] != '>')
                ++at;
        }
    }
    return true;
}

} // namespace

qsizetype FindOverlongTag(QByteArrayView text, int maxAttributes, int maxName)
{
    for (qsizetype at = text.indexOf('<'); at >= 0 && at + 1 < text.size();
         at = text.indexOf('<', at + 1)) {
        // End tags, comments and declarations have no attributes to count. Comments and script
        // text are not skipped here, so "<a" inside them is walked like a tag.
        if (!IsNameChar(text[at + 1])) continue;
        const qsizetype tag = at;
        ++at;
        while (at < text.size() && IsNameChar(text[at]))
            ++at;
        if (!AttributesWithin(text, at, maxAttributes, maxName)) return tag;
        // The walk stops on the tag's '>' or at the end; stepping back one makes the next search
        // start there.
        --at;
    }
    return -1;
}
