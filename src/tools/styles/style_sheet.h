#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

class TextModel;

// The style-sheet editor's property sheet without its window: the property
// names, the suggestions for each, the rule for rows without a value and the
// texts that "&Done" writes.

// A row without a value holds one non-breaking space, never an ordinary
// blank: a value of blanks is a value and is written.
inline constexpr QChar NoStyleValue{0xA0};

// The 70 property names as the name list shows them: leading blanks (0, 2 or
// 4) nest a name under the row above. "list-style-type" also carries one
// trailing blank. Trim with StylePropertyName before use.
const QStringList &StylePropertyNames();

// The nesting level of a stored name: its leading blanks halved (0, 1 or 2).
int StyleNestingLevel(const QString &storedName);

// A stored name without its blanks.
QString StylePropertyName(const QString &storedName);

// The editing box's drop-down for a property (ConstructText1Items); the name
// is trimmed first. Empty for names without suggestions.
QStringList StyleSuggestions(const QString &name);

// True for the properties whose editing box opens the colour mixer.
bool IsColourProperty(const QString &name);

// What the value list keeps for a typed text (NoStyleValue for ""), and what
// the editing box shows for a stored value ("" for NoStyleValue).
QString StoredStyleValue(const QString &typed);
QString EditedStyleValue(const QString &stored);

// One value for each of the 70 rows, all empty: how the editor opens.
QStringList EmptyStyleValues();

// The declarations text: name ":" value ";" for each row, in list order, whose
// value is not exactly NoStyleValue; names and values lose their leading and
// trailing ordinary blanks. Nothing stands between two declarations.
// `values` runs parallel to `storedNames`.
QString StyleDeclarations(const QStringList &storedNames, const QStringList &values);

// The block written into the document: "<style><!--", CR LF, the
// declarations, CR LF, "--></style>". No selector and no braces.
QString StyleBlock(const QString &declarations);

// Replaces the document's selection with StyleBlock(declarations). Like
// typing, this records no undo point.
void InsertStyleBlock(TextModel &text, const QString &declarations);

// The editing box lies over the value list at the selected row. Its top in
// the frame, in twips, with the value list's top at StyleListTopTwips and a
// row every StyleRowTwips; while open it is shown only where that top lies in
// the band the list shows (16 rows).
inline constexpr int StyleRowTwips = 235;
inline constexpr int StyleListTopTwips = 255;
inline constexpr int StyleVisibleRows = 16;
int EditingBoxTopTwips(int selectedRow, int firstVisibleRow);
bool EditingBoxInBand(int topTwips);
