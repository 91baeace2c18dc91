#include "markup/tag_matching.h"

#include <algorithm>
#include <vector>

namespace TagMatching
{

namespace
{

// A tag name is short: its '<' is this close before a caret in it.
constexpr qsizetype kNameReach = 256;

qsizetype candidateStart(QByteArrayView data, qsizetype caret)
{
    const qsizetype from = std::max<qsizetype>(0, caret - kNameReach);
    for (qsizetype i = std::min(caret, data.size()) - 1; i >= from; --i)
        if (data[i] == '<') return i;
    return -1;
}

bool holdsCaret(const HtmlTag &tag, qsizetype caret)
{
    return tag.nameLength > 0 && caret >= tag.nameStart && caret <= tag.nameStart + tag.nameLength;
}

bool pairs(const HtmlTag &tag, QByteArrayView data)
{
    return tag.complete && !tag.selfClosing &&
           !IsVoidElement(data.sliced(tag.nameStart, tag.nameLength));
}

} // namespace

Pair FindPair(QByteArrayView data, qsizetype caret)
{
    Pair pair;
    const qsizetype start = candidateStart(data, caret);
    if (start < 0) return pair;
    HtmlTag tag, here;
    // The tag read on its own gives the name; the scan from the start of the
    // stretch then tells whether it is a tag at all (not in a comment).
    if (!HtmlScanner(data, start).next(&here) || here.start != start || !holdsCaret(here, caret) ||
        !pairs(here, data))
        return pair;
    const QByteArrayView name = data.sliced(here.nameStart, here.nameLength);
    // The name is not a void element's, so neither is any of the same name.
    const auto sameName = [&](const HtmlTag &t) {
        return t.nameLength == name.size() && t.complete && !t.selfClosing &&
               SameTagName(data.sliced(t.nameStart, t.nameLength), name);
    };
    HtmlScanner scan(data);
    std::vector<HtmlTag> all; // tags of that name before it
    bool reached = false;
    while (scan.next(&tag)) {
        if (tag.start >= start) {
            reached = tag.start == start;
            break;
        }
        if (sameName(tag)) all.push_back(tag);
    }
    if (!reached) return pair;
    int depth = 1;
    if (here.closing) {
        for (size_t i = all.size(); i-- > 0;) {
            const HtmlTag &t = all[i];
            if (!sameName(t)) continue;
            depth += t.closing ? 1 : -1;
            if (depth == 0) {
                pair = {true, t, here};
                return pair;
            }
        }
        return pair;
    }
    while (scan.next(&tag)) {
        if (!sameName(tag)) continue;
        depth += tag.closing ? -1 : 1;
        if (depth == 0) {
            pair = {true, here, tag};
            return pair;
        }
    }
    return pair;
}

} // namespace TagMatching
