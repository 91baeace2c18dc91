/*
 * Walks tidy's parsed tree in document order and reports, as warnings at tidy's places, elements
 * dropped from HTML5 or unknown to the standard, attributes tidy has no id for (except data-*),
 * and a page whose meta tags never declare a character set. The walk is iterative through
 * NextNode. The charset search covers every meta element met on the way, and the one
 * missing-charset report is made after the walk.
 */
#include "tools/pagecheck/page_tree_checks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{

// Elements that HTML5 dropped; tidy's own list of them, and a few more it
// only knows as proprietary.
constexpr TidyTagId kRemovedFromHtml5[] = {
    TidyTag_ACRONYM,   TidyTag_APPLET,  TidyTag_BASEFONT, TidyTag_BIG,
    TidyTag_CENTER,    TidyTag_DIR,     TidyTag_FONT,     TidyTag_FRAME,
    TidyTag_FRAMESET,  TidyTag_ISINDEX, TidyTag_LISTING,  TidyTag_NOFRAMES,
    TidyTag_PLAINTEXT, TidyTag_STRIKE,  TidyTag_TT,       TidyTag_XMP};

bool RemovedFromHtml5(TidyTagId id)
{
    return std::find(std::begin(kRemovedFromHtml5), std::end(kRemovedFromHtml5), id) !=
           std::end(kRemovedFromHtml5);
}

QString Utf8(ctmbstr text)
{
    return QString::fromUtf8(text ? text : "");
}

// True for a charset attribute, or for http-equiv "content-type" together with a content value
// holding "charset="; values are compared in lower case, so Content-Type with text/html;
// Charset=UTF-8 also counts.
bool DeclaresCharset(TidyNode meta)
{
    bool contentType = false, contentCharset = false;
    for (TidyAttr attr = tidyAttrFirst(meta); attr; attr = tidyAttrNext(attr)) {
        const QString value = Utf8(tidyAttrValue(attr)).toLower();
        switch (tidyAttrGetId(attr)) {
        case TidyAttr_CHARSET:
            return true;
        case TidyAttr_HTTP_EQUIV:
            contentType = value.trimmed() == QLatin1String("content-type");
            break;
        case TidyAttr_CONTENT:
            contentCharset = value.contains(QLatin1String("charset="));
            break;
        default:
            break;
        }
    }
    return contentType && contentCharset;
}

// The next node in document order, without recursion: a hostile page may
// nest its elements as deep as it likes.
TidyNode NextNode(TidyNode node)
{
    // Child first; otherwise the next sibling of the node or of its nearest ancestor that has one;
    // null once the climb passes the root.
    if (TidyNode child = tidyGetChild(node)) return child;
    for (; node; node = tidyGetParent(node))
        if (TidyNode next = tidyGetNext(node)) return next;
    return nullptr;
}

PageProblem At(TidyNode node, const QString &message)
{
    return {int(tidyNodeLine(node)), int(tidyNodeColumn(node)), ProblemSeverity::Warning, message};
}

} // namespace

void CheckPageTree(TidyDoc doc, const std::function<void(const PageProblem &)> &report)
{
    // Tidy takes a page without a document type for HTML5.
    const int version = tidyDetectedHtmlVersion(doc);
    // Version 0 or 500 and above counts as HTML5; only then are elements of the removed list
    // reported as removed.
    const bool html5 = version == 0 || version >= 500;
    bool charset = false;
    for (TidyNode node = tidyGetRoot(doc); node; node = NextNode(node)) {
        const TidyNodeType type = tidyNodeGetType(node);
        if (type != TidyNode_Start && type != TidyNode_StartEnd) continue;
        const auto tag = [node]() {
            return QLatin1Char('<') + Utf8(tidyNodeGetName(node)) + QLatin1Char('>');
        };
        const TidyTagId id = tidyNodeGetId(node);
        if (id == TidyTag_META && DeclaresCharset(node)) charset = true;
        // Because of the else, an element is reported at most once, as removed when that applies
        // and otherwise as proprietary.
        if (html5 && RemovedFromHtml5(id))
            report(At(node, tag() + QStringLiteral(" element removed from HTML5")));
        else if (tidyNodeIsProp(doc, node))
            report(At(node, tag() + QStringLiteral(" is not approved by W3C")));
        for (TidyAttr attr = tidyAttrFirst(node); attr; attr = tidyAttrNext(attr)) {
            ctmbstr name = tidyAttrName(attr);
            // Only attributes tidy has no id for are reported, each one separately.
            if (tidyAttrGetId(attr) != TidyAttr_UNKNOWN || !name) continue;
            if (std::strncmp(name, "data-", 5) == 0) continue; // the page's own data
            report(
                At(node, tag() + QStringLiteral(" proprietary attribute \"%1\"").arg(Utf8(name))));
        }
    }
    if (!charset) {
        TidyNode head = tidyGetHead(doc);
        PageProblem problem = head ? At(head, QString()) : PageProblem{};
        problem.message = QStringLiteral("missing <meta charset> declaration of the encoding");
        report(problem);
    }
}
