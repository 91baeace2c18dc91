// The main window's side of the tag tree: what the tree and the attribute
// dialog do to the document.
#include "ui/main_window.h"

#include "markup/document_template.h"
#include "tools/styles/styles_edit_dialog.h"
#include "ui/text_area.h"

TextModel &Form1::textModel()
{
    return *Text;
}

void Form1::constructHead()
{
    m_template->Construct_HEAD(*Text);
}

std::optional<QString> Form1::editStyle(int row)
{
    Shared().StyleEditTarget = row;
    return RunStyleEditor(*Text, this);
}

void Form1::constructBody()
{
    m_template->Construct_BODY(*Text);
}
