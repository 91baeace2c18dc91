#pragma once
#include <QString>
#include <QVector>

#include <array>

// The tag attribute dialog always has this many rows, used or not.
constexpr int AttributeRowCount = 10;
// One text per dialog row; index 0 is row 1.
using RowTexts = std::array<QString, AttributeRowCount>;

// What a catalogue entry does when its tree node is double-clicked.
enum class TagAction {
    Dialog,  // the tag attribute dialog
    Body,    // the body block of the new-document template
    Head,    // the head block of the new-document template
    Heading, // asks for a level and writes <hN></hN>
};

// How a written tag ends; the caret back-off of each form is stored with the
// entry.
enum class EndForm {
    NoEndTag,        // ">"
    EndTag,          // "></key>"
    EndTagNextLine,  // ">" CR LF "</key>"
    EndTagBlankLine, // ">" CR LF CR LF "</key>"
    ScriptComment,   // "><!--" CR LF CR LF "//--></script>"
    Comment,         // the "<!-- -->" entry: no tag at all
};

// An item put into a row's suggestion list before the dialog opens; an empty
// item clears that list.
struct ListPreset {
    int row = 0;
    QString item;
};

struct TagEntry {
    QString key; // lower case
    TagAction action = TagAction::Dialog;
    RowTexts names;    // as stored: a leading "%" marks a main attribute
    RowTexts defaults; // the box texts the dialog opens with
    EndForm form = EndForm::NoEndTag;
    int backOff = 0; // BackHowManySpaces
    QVector<ListPreset> presets;
};

// Everything ShowTagDialog is given, for catalogue and plugin tags alike.
struct TagDialogRequest {
    RowTexts names; // an empty name leaves its row unused
    RowTexts defaults;
    QString caption; // window title and undo label
    QString FirstBit;
    QString LastBit;
    int BackHowManySpaces = 0;
};

// The 68 entries: 65 that open the dialog, then "body", "head" and "h".
const QVector<TagEntry> &TagCatalogue();

// The entry for a tree key (compared in lower case), or nullptr.
const TagEntry *FindTagEntry(const QString &key);

// The dialog arguments of a Dialog entry: caption "<key>", FirstBit "<key"
// and the LastBit of its end form.
TagDialogRequest DialogRequestFor(const TagEntry &entry);
