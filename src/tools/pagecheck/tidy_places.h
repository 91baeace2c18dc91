#pragma once
#include "tools/pagecheck/page_check.h"

#include <utility>

// HTML Tidy reports a place as a line and a column from 1: lines end at CR
// LF, LF or CR alone (as in the text area); a column counts each character
// as one, but a tab as many as reach its next stop of kTidyTabSize.
inline constexpr int kTidyTabSize = 8;

// Turns tidy's places in `problems` (sorted by line, then column) into the
// document's: the line as it is, the column in characters with a tab as one.
// A place beyond the end of a line or of the text is held at that end; line
// 0 (no place) becomes the start. One pass over the text.
void MapTidyPlaces(QByteArrayView text, bool utf8, QVector<PageProblem> &problems);

// The document's line and column (from 1, a character each) of the byte at
// `offset`.
std::pair<int, int> PlaceOfByte(QByteArrayView text, bool utf8, qsizetype offset);
