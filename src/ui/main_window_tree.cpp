// The main window's side of the tag tree: what the tree and the attribute
// dialog do to the document.
#include "ui/main_window.h"

#include "filepane/file_actions.h"
#include "markup/document_template.h"
#include "tagtree/quick_links.h"
#include "tagtree/quick_links_dialog.h"
#include "tools/javascript/js_event_dialog.h"
#include "tools/javascript/js_rollover_dialog.h"
#include "tools/javascript/js_wizards.h"
#include "tools/javascript/js_writer_dialog.h"
#include "tools/snippets/vl_button_dialog.h"
#include "tools/styles/styles_edit_dialog.h"
#include "ui/plugin_ui.h"
#include "editor/text_area.h"
#include "ui/whats_this_ui.h"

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

void Form1::javascriptEvent(const QString &eventName)
{
    JavascriptEventSubRunner(*Text, *m_undo, eventName, this);
}

void Form1::quickScriptTag()
{
    QuickScriptTag(*Text);
}

void Form1::writeDynamically()
{
    ShowJSWriter(*Text, *m_undo, this);
}

void Form1::makeRollover()
{
    ShowJSRollover(*Text, *m_undo, this);
}

void Form1::showLinkBackButton()
{
    ShowLinkBackButton(*Text, this);
}

void Form1::showWhatItIs(const QString &text)
{
    m_whatsThis->showWhatItIs(text);
}

void Form1::useQuickLink(const QString &path)
{
    DocumentFileActionHost host(m_state, *Text, *m_undo, *m_doc);
    UseQuickLink(path, host);
    Text->setFocus();
}

void Form1::editQuickLinks()
{
    EditQuickLinks(this);
}

void Form1::addQuickLink()
{
    AddQuickLink(*TreeView1, this);
}
