#pragma once
#include <QByteArray>

#include <optional>

class TextModel;

// The largest tidied text accepted: 1 GiB.
inline constexpr qint64 kTidyMaxBytes = qint64(1) << 30;

// The re-indenter behind "&Tidy HTML...". It walks the text keeping
// a depth: every "<" adds 1 (except an exact "<br>" or "<hr>"), every "</"
// then takes 3 away, so an end tag counts -2 in all. Each line break is
// written as CR LF followed by depth + 1 blanks (none while the depth is
// negative); a CR before a line feed is part of that break, a CR alone is
// kept as it is. Nothing else changes: blanks already at the start of a line
// stay, so a second run indents again on top of the first.
//
// Works on the document's bytes, UTF-8 or Latin-1 alike: every byte it looks
// at is ASCII, and no byte of a UTF-8 multi-byte sequence is.
//
// The indentation can grow with the square of the line count (a long run of
// unclosed tags), so the output size is worked out first: nullopt when it
// would exceed `maxBytes`.
std::optional<QByteArray> TidyHtml(const QByteArray &text, qint64 maxBytes = kTidyMaxBytes);

// Replaces the whole text with its tidied form in one step (the caret goes to
// the start). False, with the text untouched, when the output would be too
// large.
bool TidyDocument(TextModel &text, qint64 maxBytes = kTidyMaxBytes);
