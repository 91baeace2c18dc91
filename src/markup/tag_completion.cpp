#include "markup/tag_completion.h"

#include "markup/html_scan.h"

#include <vector>

namespace TagCompletion
{

QByteArray AfterGreater(QByteArrayView before)
{
    if (!before.endsWith('>')) return QByteArray();
    if (before.size() > kTagWindow) before = before.last(kTagWindow);
    HtmlScanner scan(before);
    HtmlTag tag, last;
    bool any = false;
    while (scan.next(&tag)) {
        last = tag;
        any = true;
    }
    // The '>' must end the last tag found; inside a comment, a script or an
    // attribute value it ends none.
    if (!any || scan.inOpaque() || !last.complete || last.end != before.size()) return QByteArray();
    const QByteArrayView name = before.sliced(last.nameStart, last.nameLength);
    if (last.closing || last.selfClosing || name.isEmpty() || IsVoidElement(name))
        return QByteArray();
    return "</" + name.toByteArray() + '>';
}

QByteArray AfterSlash(QByteArrayView before)
{
    if (!before.endsWith("</")) return QByteArray();
    if (before.size() > kElementWindow) before = before.last(kElementWindow);
    HtmlScanner scan(before);
    HtmlTag tag;
    bool typedInText = false;
    // Open elements, innermost last, as offsets of their names. Only the last
    // kMaxTags tags count: what lies further back is too far to trust.
    struct Open {
        qsizetype at, length;
    };
    std::vector<Open> open;
    std::vector<HtmlTag> tags;
    while (scan.next(&tag)) {
        if (tag.start == before.size() - 2 && tag.closing && tag.nameLength == 0) {
            typedInText = true;
            break;
        }
        if (tag.complete) tags.push_back(tag);
    }
    if (!typedInText) return QByteArray();
    const size_t first = tags.size() > size_t(kMaxTags) ? tags.size() - kMaxTags : 0;
    for (size_t i = first; i < tags.size(); ++i) {
        const HtmlTag &t = tags[i];
        const QByteArrayView name = before.sliced(t.nameStart, t.nameLength);
        if (!t.closing) {
            if (!t.selfClosing && !IsVoidElement(name)) open.push_back({t.nameStart, t.nameLength});
            continue;
        }
        // An end tag closes its element and whatever was left open inside it;
        // one without an open element is passed over.
        for (size_t k = open.size(); k-- > 0;) {
            if (SameTagName(before.sliced(open[k].at, open[k].length), name)) {
                open.resize(k);
                break;
            }
        }
    }
    if (open.empty()) return QByteArray();
    return before.sliced(open.back().at, open.back().length).toByteArray() + '>';
}

} // namespace TagCompletion
