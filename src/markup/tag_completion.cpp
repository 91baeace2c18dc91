#include "markup/tag_completion.h"

#include "markup/html_scan.h"

#include <algorithm>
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

namespace
{

// The innermost element open at the end of `before`, which ends with "</"
// typed in the text; *stray tells whether an end tag closed nothing in it
// (it may close an element opened further back, and what it holds).
QByteArray innermostOpen(QByteArrayView before, bool *stray)
{
    HtmlScanner scan(before);
    HtmlTag tag;
    bool typedInText = false;
    std::vector<HtmlTag> tags;
    while (scan.next(&tag)) {
        if (tag.start == before.size() - 2 && tag.closing && tag.nameLength == 0) {
            typedInText = true;
            break;
        }
        if (tag.complete) tags.push_back(tag);
    }
    if (!typedInText) return QByteArray();
    // Open elements, innermost last. Only the last kMaxTags tags count: what
    // lies further back is too far to trust.
    std::vector<QByteArrayView> open;
    const size_t first = tags.size() > size_t(kMaxTags) ? tags.size() - kMaxTags : 0;
    for (size_t i = first; i < tags.size(); ++i) {
        const HtmlTag &t = tags[i];
        const QByteArrayView name = before.sliced(t.nameStart, t.nameLength);
        if (!t.closing) {
            if (!t.selfClosing && !IsVoidElement(name)) open.push_back(name);
            continue;
        }
        // An end tag closes its element and whatever was left open inside it.
        size_t k = open.size();
        while (k > 0 && !SameTagName(open[k - 1], name))
            --k;
        if (k > 0)
            open.resize(k - 1);
        else
            *stray = true;
    }
    return open.empty() ? QByteArray() : open.back().toByteArray() + '>';
}

} // namespace

// The nearest stretch first: the answer mostly lies close before the caret.
// A wider one is read when the near one has nothing open, or an end tag that
// may close something opened before it.
QByteArray AfterSlash(QByteArrayView before)
{
    if (!before.endsWith("</")) return QByteArray();
    for (const qsizetype window : {kTagWindow, 4 * kTagWindow, kElementWindow}) {
        bool stray = false;
        const QByteArray found =
            innermostOpen(before.last(std::min(window, before.size())), &stray);
        if ((!found.isEmpty() && !stray) || window >= before.size() || window >= kElementWindow)
            return found;
    }
    return QByteArray();
}

} // namespace TagCompletion
