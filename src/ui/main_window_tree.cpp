// The main window's side of the tag tree: what the tree and the attribute
// dialog do to the document.
#include "ui/main_window.h"

#include "markup/document_template.h"
#include "tools/styles/styles_edit_dialog.h"
#include "ui/plugin_ui.h"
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

void Form1::runPluginTag(int number)
{
    m_plugins->controller().RunPluginTag(number);
}

void Form1::describePlugin(const QString &path)
{
    m_plugins->controller().DescribePlugin(path);
}
