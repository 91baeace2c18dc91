#pragma once
#include <QByteArray>
#include <QByteArrayView>

// Closing tags written while typing. Both functions are given the bytes just
// before the caret, ending with what was typed, and answer what goes after
// the caret (nothing when there is nothing to complete).
namespace TagCompletion
{

// Bytes looked at before the caret: a '>' closes a tag that starts within
// kTagWindow; the element that "</" closes is found within kElementWindow
// and at most kMaxTags tags back.
constexpr qsizetype kTagWindow = 4 * 1024;
constexpr qsizetype kElementWindow = 64 * 1024;
constexpr int kMaxTags = 2000;

// `before` ends with a '>' just typed. When it ends an opening tag in the
// text whose element has an end tag, that end tag ("</div>"); the caret stays
// before it.
QByteArray AfterGreater(QByteArrayView before);

// `before` ends with "</" just typed in the text: the rest of the innermost
// open element's end tag ("div>"); the caret goes behind it.
QByteArray AfterSlash(QByteArrayView before);

} // namespace TagCompletion
