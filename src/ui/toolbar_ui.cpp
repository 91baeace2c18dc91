/*
 * Builds the toolbar from the ToolbarButtons table and routes every button's click through one
 * handler that first checks What's This mode, then dispatches by the button's key to the document,
 * template menu, plug-in or formatting commands. The About and Plug-ins buttons reuse actions
 * owned by WhatsThisUi and PluginUi, so they share their state with those; every other button gets
 * its own action owned by this object.
 */
#include "ui/toolbar_ui.h"

#include "document/document_controller.h"
#include "markup/text_format.h"
#include "state/editor_state.h"
#include "widgets/bundled_pictures.h"
#include "ui/plugin_ui.h"
#include "ui/template_menus.h"
#include "ui/whats_this_texts.h"
#include "ui/whats_this_ui.h"

#include <QAction>
#include <QCursor>
#include <QToolBar>

namespace
{

const FormatCommand *FindFormatCommand(const QString &key)
{
    for (const FormatCommand &command : FormatCommands())
        if (key == QLatin1String(command.toolbarKey)) return &command;
    return nullptr;
}

// The button's art as drawn at build time for 1x and 2x screens: shown at
// the size it was drawn at, no picture is scaled.
QIcon ButtonIcon(const char *key)
{
    const QByteArray name = QByteArray("icons/toolbar/") + key;
    return BundledIcon({name, name + "@2x"});
}

} // namespace

ToolbarUi::ToolbarUi(QToolBar *bar, Commands commands)
    : QObject(bar), m_commands(std::move(commands))
{
    // The icon size is taken from the 1x pNew picture, which assumes every button's art has that
    // size.
    bar->setIconSize(BundledPixmap("icons/toolbar/pNew").size());
    for (const ToolbarButton &button : ToolbarButtons()) {
        const QString key = QLatin1String(button.key);
        if (button.separatorBefore) bar->addSeparator();
        QAction *action = nullptr;
        if (key == QLatin1String("pAbout")) {
            action = m_commands.whatsThis.pAbout;
        } else if (key == QLatin1String("pPlugins")) {
            // The link menu now opens through the dispatch, which knows the mode.
            action = m_commands.plugins.pPlugins;
            disconnect(action, &QAction::triggered, &m_commands.plugins, &PluginUi::popUpLinks);
        } else {
            action = new QAction(QLatin1String(button.tooltip), this);
        }
        action->setIcon(ButtonIcon(button.key));
        action->setToolTip(QLatin1String(button.tooltip));
        bar->addAction(action);
        // The toolbar's button widget, not the action, gets the key as its objectName.
        bar->widgetForAction(action)->setObjectName(key);
        if (FindFormatCommand(key)) m_formatButtons << action;
        connect(action, &QAction::triggered, this, [this, key]() { click(key); });
    }
}

void ToolbarUi::click(const QString &key)
{
    WhatsThisUi &help = m_commands.whatsThis;
    // pAbout's check mark follows the mode, not the click.
    help.pAbout->setChecked(Shared().WhatsThisMode);
    // In What's This mode every button, pAbout included, only shows its help text.
    if (Shared().WhatsThisMode) {
        help.showWhatItIs(ToolbarHelpText(key));
        return;
    }
    if (key == QLatin1String("pAbout"))
        help.WhatsThisON();
    else
        run(key);
}

void ToolbarUi::run(const QString &key)
{
    // A key that matches none of these and is no format command does nothing.
    if (key == QLatin1String("pNew"))
        m_commands.document.iFileNew();
    else if (key == QLatin1String("pOpen"))
        m_commands.document.iFileOpen();
    else if (key == QLatin1String("pSave"))
        m_commands.document.iFileSave();
    else if (key == QLatin1String("pHead"))
        m_commands.templateMenus.popUpHeadTags(QCursor::pos());
    else if (key == QLatin1String("pBody"))
        m_commands.templateMenus.popUpBodyAttributes(QCursor::pos());
    else if (key == QLatin1String("pPlugins"))
        m_commands.plugins.popUpLinks();
    else if (const FormatCommand *command = FindFormatCommand(key))
        m_commands.format(*command);
}
