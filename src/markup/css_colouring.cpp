#include "markup/css_colouring.h"

#include "markup/html_scan.h"

#include <cstring>

namespace
{

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

class CssReader
{
public:
    explicit CssReader(QByteArrayView css) : m_css(css) {}

    std::vector<CssSpan> read()
    {
        while (m_at < m_css.size()) {
            const char c = m_css[m_at];
            if (c == '/' && m_at + 1 < m_css.size() && m_css[m_at + 1] == '*') {
                comment();
            } else if (isBlank(c) || c == ';') {
                ++m_at;
            } else if (c == '}') {
                if (m_depth > 0) --m_depth;
                m_inDeclarations = false;
                ++m_at;
            } else if (m_inDeclarations) {
                declaration();
            } else {
                prelude();
            }
        }
        return std::move(m_spans);
    }

private:
    void add(qsizetype from, qsizetype to, CssPart part)
    {
        while (to > from && isBlank(m_css[to - 1]))
            --to;
        if (to > from) m_spans.push_back({from, to - from, part});
    }

    void comment()
    {
        const qsizetype end = m_css.indexOf("*/", m_at + 2);
        const qsizetype to = end < 0 ? m_css.size() : end + 2;
        add(m_at, to, CssPart::Comment);
        m_at = to;
    }

    // Up to the next stop character outside strings and comments; the part
    // read is coloured as `part`, comments inside it as comments.
    qsizetype runTo(const char *stops, CssPart part)
    {
        qsizetype from = m_at;
        while (m_at < m_css.size()) {
            const char c = m_css[m_at];
            if (std::strchr(stops, c)) break;
            if (c == '/' && m_at + 1 < m_css.size() && m_css[m_at + 1] == '*') {
                add(from, m_at, part);
                comment();
                from = m_at;
                continue;
            }
            if (c == '"' || c == '\'') {
                const qsizetype end = m_css.indexOf(c, m_at + 1);
                m_at = end < 0 ? m_css.size() : end + 1;
                continue;
            }
            ++m_at;
        }
        add(from, m_at, part);
        return m_at;
    }

    // A selector or an at-rule, up to its block or its ';'.
    void prelude()
    {
        const bool atRule = m_css[m_at] == '@';
        const qsizetype from = m_at;
        runTo("{;}", atRule ? CssPart::AtRule : CssPart::Selector);
        if (m_at >= m_css.size() || m_css[m_at] != '{') return;
        ++m_at;
        ++m_depth;
        // A conditional at-rule holds rules; anything else holds declarations.
        const QByteArrayView head = m_css.sliced(from, m_at - from);
        m_inDeclarations = !(atRule && (head.startsWith("@media") || head.startsWith("@supports") ||
                                        head.startsWith("@document") || head.startsWith("@layer")));
    }

    void declaration()
    {
        runTo(":;}", CssPart::Property);
        if (m_at >= m_css.size() || m_css[m_at] != ':') return;
        ++m_at;
        while (m_at < m_css.size() && isBlank(m_css[m_at]))
            ++m_at;
        runTo(";}", CssPart::Value);
    }

    QByteArrayView m_css;
    qsizetype m_at = 0;
    int m_depth = 0;
    bool m_inDeclarations = false;
    std::vector<CssSpan> m_spans;
};

} // namespace

std::vector<CssSpan> CssSpans(QByteArrayView css)
{
    return CssReader(css).read();
}

std::vector<ByteRange> StyleContents(QByteArrayView html)
{
    std::vector<ByteRange> ranges;
    HtmlScanner scan(html);
    HtmlTag tag;
    qsizetype open = -1;
    while (scan.next(&tag)) {
        const bool style = SameTagName(html.sliced(tag.nameStart, tag.nameLength), "style");
        if (open >= 0) {
            // The scanner's next tag after a style element's start is its end.
            ranges.push_back({open, tag.start});
            open = -1;
        }
        if (style && !tag.closing && tag.complete && !tag.selfClosing) open = tag.end;
    }
    if (open >= 0) ranges.push_back({open, html.size()});
    return ranges;
}
