/*
 * Scans a byte view forward, one tag per next() call, with m_at as the cursor kept between calls.
 * next finds each '<' and hands comments, declarations and PHP or ASP blocks to skipOpaque, and
 * tag starts to readTag. readTag fills an HtmlTag and moves m_at past its '>'. For an opening
 * script or style tag it also sets m_rawEnd, so the following next() jumps straight to the
 * matching end tag. When anything opaque runs to the end of the data, m_opaque is set and the scan
 * stops there.
 */
#include "markup/html_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameChar(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Gives -1 when `what` does not occur from `from` on.
qsizetype find(QByteArrayView data, qsizetype from, const char *what)
{
    const qsizetype at = data.indexOf(QByteArrayView(what), from);
    return at;
}

// The end tag of a raw-text element, ignoring case: "</script".
qsizetype findEndTag(QByteArrayView data, qsizetype from, QByteArrayView name)
{
    // Each "</" that is not the wanted end tag is passed with ++at, and the search resumes after
    // it.
    for (qsizetype at = from;; ++at) {
        at = data.indexOf("</", at);
        if (at < 0) return -1;
        const qsizetype nameAt = at + 2;
        // Any later "</" lies further on and has even less room, so no match can follow.
        if (nameAt + name.size() > data.size()) return -1;
        // The byte after the name must not continue a name, so "</scripts" does not end a script
        // element.
        if (SameTagName(data.sliced(nameAt, name.size()), name) &&
            (nameAt + name.size() == data.size() || !isNameChar(data[nameAt + name.size()])))
            return at;
    }
}

} // namespace

bool SameTagName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool IsVoidElement(QByteArrayView name)
{
    static constexpr std::array<const char *, 18> kVoid = {
        "area", "base",  "br",     "col",   "embed", "hr",       "img",   "input",   "link",
        "meta", "param", "source", "track", "wbr",   "basefont", "frame", "isindex", "keygen"};
    // Checked for every tag of a long stretch: lower case once, then compare.
    char lowered[8];
    // Every listed name has two to eight letters ("br" up to "basefont"), so longer or shorter
    // names cannot match, and eight bytes hold any candidate.
    if (name.size() < 2 || name.size() > qsizetype(sizeof lowered)) return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        lowered[i] = lower(name[i]);
    for (const char *v : kVoid)
        if (std::strlen(v) == size_t(name.size()) &&
            std::memcmp(v, lowered, size_t(name.size())) == 0)
            return true;
    return false;
}

// Moves past a comment, declaration, CDATA section, PHP or ASP block that
// starts at m_at; false when it runs to the end of the data.
bool HtmlScanner::skipOpaque()
{
    const QByteArrayView rest = m_data.sliced(m_at);
    const char *close = ">";
    // By default the opener "<!", "<?" or "<%" is skipped. The longer openers below override this,
    // so a comment is not closed by the first '>' as a declaration would be.
    qsizetype from = m_at + 2;
    if (rest.startsWith("<!--")) {
        close = "-->";
        from = m_at + 4;
    } else if (rest.startsWith("<![CDATA[")) {
        close = "]]>";
        from = m_at + 9;
    } else if (rest.startsWith("<?")) {
        close = "?>";
    } else if (rest.startsWith("<%")) {
        close = "%>";
    }
    // Searching starts after the opener, so in "<!-->" the opener's own dashes cannot close the
    // comment.
    const qsizetype end = find(m_data, from, close);
    if (end < 0) {
        m_opaque = true;
        m_at = m_data.size();
        return false;
    }
    m_at = end + qsizetype(std::strlen(close));
    return true;
}

bool HtmlScanner::next(HtmlTag *tag)
{
    const qsizetype size = m_data.size();
    while (m_at < size) {
        // The raw-text end is used once and then cleared. The cursor then moves to the end tag's
        // '<', so this same pass reads it as a closing tag.
        if (!m_rawEnd.isEmpty()) {
            const qsizetype end = findEndTag(m_data, m_at, m_rawEnd);
            m_rawEnd = QByteArrayView();
            if (end < 0) {
                m_opaque = true;
                m_at = size;
                return false;
            }
            m_at = end;
        }
        const void *hit = std::memchr(m_data.data() + m_at, '<', size_t(size - m_at));
        if (!hit) break;
        const qsizetype at = static_cast<const char *>(hit) - m_data.data();
        m_at = at;
        // A '<' that is the last byte gets '\0', so it is treated as text.
        const char c = at + 1 < size ? m_data[at + 1] : '\0';
        if (c == '!' || c == '?' || c == '%') {
            if (!skipOpaque()) return false;
            continue;
        }
        // A "</" at the very end of the data also counts, and is read as a closing tag with an
        // empty name.
        if (isLetter(c) || (c == '/' && (at + 2 == size || isLetter(m_data[at + 2]))))
            return readTag(at, tag);
        // Any other '<', such as "< " or "<3", is text; scanning resumes one byte on.
        m_at = at + 1;
    }
    m_at = size;
    return false;
}

bool HtmlScanner::readTag(qsizetype at, HtmlTag *tag)
{
    const qsizetype size = m_data.size();
    *tag = HtmlTag();
    tag->start = at;
    tag->closing = m_data[at + 1] == '/';
    qsizetype i = at + (tag->closing ? 2 : 1);
    tag->nameStart = i;
    while (i < size && isNameChar(m_data[i]))
        ++i;
    tag->nameLength = i - tag->nameStart;
    // To the '>' that is not in a quoted value.
    while (i < size) {
        const char *at = m_data.data() + i;
        const char *gt = static_cast<const char *>(std::memchr(at, '>', size_t(size - i)));
        const qsizetype span = gt ? gt - at : size - i;
        const char *dq = static_cast<const char *>(std::memchr(at, '"', size_t(span)));
        const char *sq = static_cast<const char *>(std::memchr(at, '\'', size_t(span)));
        const char *quote = dq && sq ? std::min(dq, sq) : (dq ? dq : sq);
        if (quote) {
            const qsizetype q = quote - m_data.data();
            const void *end = std::memchr(quote + 1, *quote, size_t(size - q - 1));
            i = end ? static_cast<const char *>(end) - m_data.data() + 1 : size;
            continue;
        }
        if (!gt) {
            i = size;
            break;
        }
        const qsizetype close = gt - m_data.data();
        // Walks back over whitespace before the '>' to see whether the last other byte is '/', as
        // in "<br />".
        qsizetype k = close - 1;
        while (k > tag->nameStart &&
               (m_data[k] == ' ' || m_data[k] == '\t' || m_data[k] == '\r' || m_data[k] == '\n'))
            --k;
        tag->complete = true;
        // The '/' must lie at or after the name's end. In "</>" the only '/' comes before the
        // empty name, so the tag is not self-closing.
        tag->selfClosing = k >= tag->nameStart + tag->nameLength && m_data[k] == '/';
        i = close + 1;
        break;
    }
    tag->end = i;
    m_at = i;
    const QByteArrayView name = m_data.sliced(tag->nameStart, tag->nameLength);
    // m_rawEnd views bytes of m_data, so it stays valid as long as the scanned data does.
    if (tag->complete && !tag->closing && !tag->selfClosing &&
        (SameTagName(name, "script") || SameTagName(name, "style")))
        m_rawEnd = name;
    return true;
}
