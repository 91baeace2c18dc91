#pragma once
#include "markup/html_scan.h"

// The partner of the tag whose name holds the caret: an opening tag's end
// tag, an end tag's opening tag. Elements of the same name nest; other
// elements, void ones, self-closing tags and whatever holds no tags
// (comments, scripts, PHP) are passed over. Misnested markup pairs each tag
// with the nearest one of its name that the nesting allows, or with none.
namespace TagMatching
{

// How far each way from the caret a partner is looked for.
constexpr qsizetype kReach = 1024 * 1024;

struct Pair {
    bool found = false;
    HtmlTag open, close;
};

// `data` is a stretch of the document (offsets in the answer are in it),
// `caret` an offset in it. The stretch is read from its start as text.
Pair FindPair(QByteArrayView data, qsizetype caret);

} // namespace TagMatching
