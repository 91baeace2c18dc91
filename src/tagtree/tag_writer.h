#pragma once
#include "tagtree/tag_catalogue.h"

#include <QString>

class TextModel;
class UndoStore;

// A row's label: its name less one leading "%".
QString RowLabel(const QString &name);
// A leading "%" marks a main attribute, shown in bold.
bool IsMainAttribute(const QString &name);

// The text OK writes: FirstBit, then either row 1's value as typed (when
// row 1 is labelled "(comment)") or ` label="value"` for each row whose value
// is not empty, then LastBit. Nothing is trimmed or escaped.
QString AssembleTag(const QString &firstBit, const RowTexts &labels, const RowTexts &values,
                    const QString &lastBit);

// Records the undo step `caption`, replaces the selection with `tag` and moves
// the caret back by backOff characters.
void WriteTag(TextModel &text, UndoStore &undo, const QString &caption, const QString &tag,
              int backOff);

// The heading level to write for an answer to "size (1-5)=": "" for an empty
// answer (nothing is written), "5" above 5, "1" below 1 or for a non-number,
// otherwise the answer as typed ("3x" stays "3x").
QString HeadingLevel(const QString &answer);

// Replaces the selection with "<hN>" CR LF "</hN>" and puts the caret right
// after the start tag. Records no undo step.
void WriteHeading(TextModel &text, const QString &level);
