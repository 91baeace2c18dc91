// The text area's typing aids for markup: closing tags written while typing,
// the highlight of a tag and its partner, and marks on character references
// HTML does not know.
#include "editor/text_area.h"

#include "markup/css_colouring.h"
#include "markup/entity_names.h"
#include "markup/tag_completion.h"
#include "markup/tag_matching.h"

#include <Qsci/qscilexerhtml.h>

#include <QTimer>

#include <algorithm>
#include <cstring>

namespace
{

// Bytes of the view looked through for character references at most.
constexpr qsizetype kViewReach = 256 * 1024;
// How far above the view the start of a style element is looked for.
constexpr qsizetype kStyleReach = 64 * 1024;
// The longest reference looked at ("&thetasym;", "&#x10FFFF;").
constexpr qsizetype kLongestReference = 12;

} // namespace

struct TextArea::TagPair {
    TagMatching::Pair tags;
    qsizetype base = 0; // document offset of the offsets in `tags`
    bool caretInOpen = false;
};

int TextArea::tagStyleAt(qsizetype at) const
{
    if (!m_lexer || at >= send(SCI_GETENDSTYLED)) return -1;
    const int style = int(send(SCI_GETSTYLEAT, at));
    return style == QsciLexerHTML::Default || style == QsciLexerHTML::Tag ||
                   style == QsciLexerHTML::UnknownTag
               ? 1
               : 0;
}

// The colouring knows where comments, scripts and PHP blocks are; where it
// has not caught up, a short stretch before the caret is read instead.
void TextArea::completeTag(char typed)
{
    const qsizetype caret = caretBytes();
    if (caret != anchorBytes() || caret < 1) return;
    QByteArray insert;
    if (typed == '>') {
        const qsizetype from = std::max<qsizetype>(0, caret - TagCompletion::kTagWindow);
        QByteArrayView before = rangeView(from, caret - from);
        const qsizetype open = before.lastIndexOf('<');
        if (open < 0) return;
        const int style = tagStyleAt(from + open);
        if (style == 0) return;
        if (style == 1) before = before.sliced(open);
        insert = TagCompletion::AfterGreater(before);
    } else {
        if (caret < 2 || tagStyleAt(caret - 2) == 0) return;
        const qsizetype from = std::max<qsizetype>(0, caret - TagCompletion::kElementWindow);
        insert = TagCompletion::AfterSlash(rangeView(from, caret - from));
    }
    if (insert.isEmpty()) return;
    SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(caret), insert.constData());
    if (typed == '/') send(SCI_GOTOPOS, caret + insert.size());
}

// A copy through the two sides of the widget's gap, which stays where the
// typing is.
QByteArray TextArea::copyRange(qsizetype from, qsizetype to) const
{
    const Halves h = halves();
    QByteArray out(to - from, Qt::Uninitialized);
    qsizetype filled = 0;
    const qsizetype split = h.before.size();
    if (from < split) {
        const qsizetype n = std::min(to, split) - from;
        std::memcpy(out.data(), h.before.data() + from, n);
        filled = n;
    }
    if (to > split) {
        const qsizetype start = std::max(from, split) - split;
        std::memcpy(out.data() + filled, h.after.data() + start, to - split - start);
    }
    return out;
}

bool TextArea::pairAtCaret(TagPair *pair) const
{
    const qsizetype caret = caretBytes(), size = send(SCI_GETLENGTH);
    // Cheap first: a '<' a name's length before the caret.
    const qsizetype near = std::max<qsizetype>(0, caret - 64);
    const QByteArrayView head = rangeView(near, caret - near);
    const qsizetype open = head.lastIndexOf('<');
    if (open < 0 || tagStyleAt(near + open) == 0) return false;
    for (const char c : head.sliced(open + 1))
        if (c == '>' || c == ' ' || c == '\t' || c == '\r' || c == '\n') return false;
    // An opening tag the colouring vouches for needs nothing before it.
    const bool knownOpening =
        open + 1 < head.size() && head[open + 1] != '/' && tagStyleAt(near + open) == 1;
    const qsizetype from =
        knownOpening ? near + open : std::max<qsizetype>(0, caret - TagMatching::kReach);
    const qsizetype to = std::min(size, caret + TagMatching::kReach);
    const QByteArray stretch = copyRange(from, to);
    pair->tags = TagMatching::FindPair(stretch, caret - from);
    pair->base = from;
    pair->caretInOpen = caret - from <= pair->tags.open.end;
    return pair->tags.found;
}

bool TextArea::goToMatchingTag()
{
    TagPair pair;
    if (!pairAtCaret(&pair)) return false;
    const HtmlTag &to = pair.caretInOpen ? pair.tags.close : pair.tags.open;
    const qsizetype at = pair.base + to.nameStart;
    send(SCI_GOTOPOS, at);
    send(SCI_SCROLLCARET);
    markTagPair();
    return true;
}

bool TextArea::selectElement()
{
    TagPair pair;
    if (!pairAtCaret(&pair)) return false;
    selectBytes(pair.base + pair.tags.open.start, pair.base + pair.tags.close.end);
    return true;
}

void TextArea::markTagPair()
{
    const MarksKey key{m_edits, send(SCI_GETDOCPOINTER), caretBytes()};
    if (key == m_pairKey) return;
    m_pairKey = key;
    send(SCI_SETINDICATORCURRENT, kTagMatchIndicator);
    send(SCI_INDICATORCLEARRANGE, 0, send(SCI_GETLENGTH));
    TagPair pair;
    if (!pairAtCaret(&pair)) return;
    for (const HtmlTag &tag : {pair.tags.open, pair.tags.close})
        send(SCI_INDICATORFILLRANGE, pair.base + tag.nameStart, tag.nameLength);
}

// The lines in view: character references HTML does not know (only what
// the colouring calls a reference), and the parts of style sheets, which the
// colouring leaves plain.
void TextArea::markView()
{
    const qsizetype first = send(SCI_DOCLINEFROMVISIBLE, send(SCI_GETFIRSTVISIBLELINE));
    const qsizetype last =
        send(SCI_DOCLINEFROMVISIBLE, send(SCI_GETFIRSTVISIBLELINE) + send(SCI_LINESONSCREEN));
    const qsizetype from = send(SCI_POSITIONFROMLINE, first);
    const qsizetype to = std::min<qsizetype>(send(SCI_GETLINEENDPOSITION, last), from + kViewReach);
    // What is coloured counts: references are marked where it has been.
    const qsizetype styled = m_lexer ? std::min<qsizetype>(to, send(SCI_GETENDSTYLED)) : -1;
    const MarksKey key{m_edits, send(SCI_GETDOCPOINTER), from, to, styled};
    if (key == m_viewKey) return;
    m_viewKey = key;
    for (int indicator = kBadEntityIndicator; indicator <= kLastCssIndicator; ++indicator) {
        send(SCI_SETINDICATORCURRENT, indicator);
        send(SCI_INDICATORCLEARRANGE, from, to - from);
    }
    if (!m_lexer) return;
    markEntities(from, styled);
    markStyleSheets(from, to);
}

void TextArea::markEntities(qsizetype from, qsizetype to)
{
    if (to <= from) return;
    send(SCI_SETINDICATORCURRENT, kBadEntityIndicator);
    const QByteArray view = copyRange(from, to);
    for (qsizetype at = view.indexOf('&'); at >= 0; at = view.indexOf('&', at + 1)) {
        if (send(SCI_GETSTYLEAT, from + at) != QsciLexerHTML::Entity) continue;
        const QByteArrayView rest =
            QByteArrayView(view).sliced(at, std::min(view.size() - at, kLongestReference + 1));
        const qsizetype end = rest.indexOf(';');
        const qsizetype length = end < 0 ? rest.size() : end + 1;
        if (end < 0 || !IsValidCharacterReference(rest.first(length)))
            send(SCI_INDICATORFILLRANGE, from + at, length);
    }
}

// A style element that starts above the view is read from its start, up to
// kStyleReach back.
void TextArea::markStyleSheets(qsizetype from, qsizetype to)
{
    const qsizetype start = std::max<qsizetype>(0, from - kStyleReach);
    const QByteArray stretch = copyRange(start, to);
    for (const ByteRange &sheet : StyleContents(stretch)) {
        if (sheet.end + start <= from) continue;
        const QByteArrayView css =
            QByteArrayView(stretch).sliced(sheet.start, sheet.end - sheet.start);
        for (const CssSpan &span : CssSpans(css)) {
            const qsizetype a = std::max(from, start + sheet.start + span.start);
            const qsizetype b = std::min(to, start + sheet.start + span.start + span.length);
            if (b <= a) continue;
            send(SCI_SETINDICATORCURRENT, kFirstCssIndicator + int(span.part));
            send(SCI_INDICATORFILLRANGE, a, b - a);
        }
    }
}

void TextArea::refreshMarks()
{
    m_marksTimer->stop();
    markTagPair();
    markView();
}
