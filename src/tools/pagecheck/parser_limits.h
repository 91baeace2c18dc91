#pragma once
#include <QByteArrayView>

// HTML Tidy's parser recurses once per level of nesting, so a hostile page
// of a million "<div>"s would overflow any stack. Before it is parsed, the
// page's depth is estimated from above: each start tag opens a level unless
// it is void, self-closed or of an element whose end tag may be left out
// (p, li, td, ...: the next one closes it), each end tag closes one;
// comments and the text of scripts and styles are passed over.
//
// Returns the byte offset of the start tag that opens level `limit` + 1, or
// -1 when the page stays within `limit`.
qsizetype FindExcessNesting(QByteArrayView text, int limit);

// Tidy's time also grows with the square of an attribute name's length and
// of the number of attributes in one tag (200,000 characters: 8 s; 100,000
// attributes: 28 s). Returns the byte offset of the first start tag with
// more than `maxAttributes` attributes or a name longer than `maxName`, or
// -1. Quoted values may be of any length.
qsizetype FindOverlongTag(QByteArrayView text, int maxAttributes, int maxName);
