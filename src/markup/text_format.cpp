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
    undo.UndoAvailable(QLatin1String(command.undoLabel));
    const QString open = QLatin1String(command.open);
    const QString close = QLatin1String(command.close);
    const QString nl = command.kind == FormatKind::Block ? Shared().NewLine : QString();
    if (text.selLength() > 0) {
        text.replaceSelection(open + nl + text.selectedText() + nl + close);
        return;
    }
    text.replaceSelection(open + nl + nl + close);
    text.moveCaret(-(nl.size() + close.size()));
}

void iTextBold(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[0], text, undo);
}
void iTextItalic(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[1], text, undo);
}
void iTextUnderline(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[2], text, undo);
}
void iTextStrike(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[3], text, undo);
}
void iTextSub(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[4], text, undo);
}
void iTextSup(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[5], text, undo);
}
void iTextCenter(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[6], text, undo);
}
void iTextLeft(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[7], text, undo);
}
void iTextRight(TextModel &text, UndoStore &undo)
{
    ApplyFormat(FormatCommands()[8], text, undo);
}
