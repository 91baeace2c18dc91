#pragma once
#include "document/text_model.h"
#include "document/undo_store.h"

#include <array>

// The nine formatting commands that put a pair of tags around the selection,
// or an empty pair at the caret. A block pair puts its tags on lines of their
// own.
enum class FormatKind { Inline, Block };

struct FormatCommand {
    const char *operation; // its name: "iTextBold" ... "iTextRight"
    const char *undoLabel;
    const char *open;
    const char *close;
    FormatKind kind;
    // The Edit menu item (nullptr when the command has none) and its shortcut.
    const char *menuItem;
    const char *menuCaption;
    const char *shortcut;
    // The toolbar button's key and tooltip.
    const char *toolbarKey;
    const char *tooltip;
};

// In the order of the Edit menu and the toolbar: six inline pairs, then the
// three alignment blocks.
const std::array<FormatCommand, 9> &FormatCommands();

// Records the undo copy with the command's label, then wraps the selection
// (caret behind the closing tag) or inserts the empty pair with the caret
// between the tags (on the empty middle line for a block).
void ApplyFormat(const FormatCommand &command, TextModel &text, UndoStore &undo);
