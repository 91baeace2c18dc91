#pragma once
#include <QByteArrayView>

#include <vector>

// The parts of a style sheet, for colouring the contents of style elements,
// which the widget's HTML colouring shows as plain text.
enum class CssPart { Selector, AtRule, Property, Value, Comment };

struct CssSpan {
    qsizetype start = 0, length = 0;
    CssPart part = CssPart::Selector;
};

// The spans of `css` read from its start (outside any rule), in order;
// blanks and punctuation between them belong to none.
std::vector<CssSpan> CssSpans(QByteArrayView css);

// The contents of the style elements in `html` as [start, end) offsets; one
// still open at the end runs to the end.
struct ByteRange {
    qsizetype start = 0, end = 0;
};
std::vector<ByteRange> StyleContents(QByteArrayView html);
