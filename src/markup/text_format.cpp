/*
 * Holds the table of the nine formatting commands and ApplyFormat, which records an undo point and
 * then inserts the command's tags through the text model.
 */
#include "markup/text_format.h"

#include "state/editor_state.h"

const std::array<FormatCommand, 9> &FormatCommands()
{
    using K = FormatKind;
    static const std::array<FormatCommand, 9> commands = {{
        {"iTextBold", "Bold", "<b>", "</b>", K::Inline, "MenuFormat_Bold", "&Bold", "Ctrl+B",
         "pBold", "Bold"},
        {"iTextItalic", "Italic", "<i>", "</i>", K::Inline, "MenuFormat_Italic", "&Italic",
         "Ctrl+I", "pItalics", "Italics"},
        {"iTextUnderline", "Underline", "<u>", "</u>", K::Inline, "MenuFormat_Underline",
         "Und&erline", "Ctrl+U", "pUnderline", "Underline"},
        {"iTextStrike", "Strikethrough", "<strike>", "</strike>", K::Inline, nullptr, nullptr,
         nullptr, "pStrike", "Strikethrough"},
        {"iTextSub", "Subscript", "<sub>", "</sub>", K::Inline, nullptr, nullptr, nullptr, "pSub",
         "Subscript"},
        {"iTextSup", "Superscript", "<sup>", "</sup>", K::Inline, nullptr, nullptr, nullptr, "pSup",
         "Superscript"},
        {"iTextCenter", "Center", "<center>", "</center>", K::Block, "MenuFormat_AlignCenter",
         "Align &Center", "Ctrl+E", "pCenter", "Align Center"},
        {"iTextLeft", "Align Left", "<p align=left>", "</p>", K::Block, "MenuFormat_AlignLeft",
         "Align &Left", "Ctrl+L", "pLeft", "Align Left"},
        {"iTextRight", "Align Right", "<p align=right>", "</p>", K::Block, "MenuFormat_AlignRight",
         "Align &Right", "Ctrl+R", "pRight", "Align Right"},
    }};
    return commands;
}

void ApplyFormat(const FormatCommand &command, TextModel &text, UndoStore &undo)
{
    // The undo copy is taken before the text changes, so undoing restores the text as it was
    // before the tags.
    undo.UndoAvailable(QLatin1String(command.undoLabel));
    const QString open = QLatin1String(command.open);
    const QString close = QLatin1String(command.close);
    // Only block commands put their tags on lines of their own; inline commands use an empty
    // separator.
    const QString nl = command.kind == FormatKind::Block ? Shared().NewLine : QString();
    if (text.selLength() > 0) {
        // For example, with "hi" selected, Center gives "<center>", newline, "hi", newline,
        // "</center>".
        text.replaceSelection(open + nl + text.selectedText() + nl + close);
        return;
    }
    text.replaceSelection(open + nl + nl + close);
    // Moves back over the closing tag and one newline. Bold moves back four bytes, between "<b>"
    // and "</b>"; a block command lands on its empty middle line.
    text.moveCaret(-(nl.size() + close.size()));
}
