/*
 * Builds the template menus from static item tables, tying each checkable item to a bool inside
 * TemplateOptions so the options stay the only state and every check mark is redrawn from them by
 * syncCheckMarks. The Structure menu holds the HEAD and BODY submenus, which also open as pop-ups
 * with a title item shown only then, and a submenu whose items ask for a text value stored in
 * EditorState. AddFormatActions builds the Edit menu's formatting items from the FormatCommands
 * table, with separators between groups.
 */
#include "ui/template_menus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <tuple>

namespace
{

// Linear search by item name; the name must match one of HeadOptions(), as there is no not-found
// result to return.
const TemplateItem &HeadItem(const char *name)
{
    for (const HeadOption &option : HeadOptions())
        if (qstrcmp(option.item.name, name) == 0) return option.item;
    Q_UNREACHABLE();
}

// The title item and separator shown only while the menu is a pop-up.
std::pair<QAction *, QAction *> AddHiddenTitle(QMenu *menu, const QString &title,
                                               const char *titleName, const char *separatorName)
{
    // Disabled so it reads as a heading and cannot be chosen; hidden so the menu opened from the
    // Structure menu shows no title.
    QAction *titleItem = menu->addAction(title);
    titleItem->setObjectName(QLatin1String(titleName));
    titleItem->setEnabled(false);
    titleItem->setVisible(false);
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(separatorName));
    separator->setVisible(false);
    // Whichever way the menu was opened, the title is gone once it closes.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [titleItem, separator] {
        titleItem->setVisible(false);
        separator->setVisible(false);
    });
    return {titleItem, separator};
}

} // namespace

TemplateMenus::TemplateMenus(TemplateOptions &options, EditorState &state, AskValue askValue,
                             QWidget *parent)
    : QObject(parent), m_options(options), m_state(state), m_askValue(std::move(askValue))
{
    m_newFile = newMenu(QStringLiteral("New &File Setup"), "MenuFile_NewFile", parent);
    for (const TemplateItem &item : NewFileSetupItems())
        addOption(m_newFile, item);

    m_structure = newMenu(QStringLiteral("&Structure"), "MenuStructure", parent);
    m_headTags = newMenu(QStringLiteral("Include in <&HEAD>"), "HEADTags", m_structure);
    buildHeadTags(m_headTags);
    m_structure->addMenu(m_headTags);
    m_bodyTags = newMenu(QStringLiteral("Include in <&BODY>"), "BODYAttributes", m_structure);
    buildBodyAttributes(m_bodyTags);
    m_structure->addMenu(m_bodyTags);
    m_structure->addSeparator();
    QMenu *values = newMenu(QStringLiteral("&Set Up <BODY> Attributes"),
                            "MenuStructure_SUBAttributes", m_structure);
    buildBodyValues(values);
    m_structure->addMenu(values);

    syncCheckMarks();
}

QAction *TemplateMenus::addOption(QMenu *menu, const TemplateItem &item)
{
    QAction *action = menu->addAction(QString::fromLatin1(item.caption));
    action->setObjectName(QLatin1String(item.name));
    action->setCheckable(true);
    // The action holds a raw pointer into TemplateOptions, which is why the options must outlive
    // the menus.
    bool *flag = m_options.flag(QLatin1String(item.name));
    Q_ASSERT(flag);
    m_checkMarks.emplace_back(action, flag);
    // Flip the option, not the mark: the marks only ever mirror the options.
    connect(action, &QAction::triggered, this, [this, flag] {
        *flag = !*flag;
        syncCheckMarks();
    });
    return action;
}

QMenu *TemplateMenus::newMenu(const QString &title, const char *objectName, QWidget *parent)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(objectName));
    // Options may have changed behind the menus' back (a profile was loaded).
    connect(menu, &QMenu::aboutToShow, this, &TemplateMenus::syncCheckMarks);
    return menu;
}

void TemplateMenus::buildHeadTags(QMenu *menu)
{
    // The returned pair is kept so popUpHeadTags can reveal this title and separator.
    std::tie(m_headTitle, m_headSeparator) =
        AddHiddenTitle(menu, QStringLiteral("INCLUDE IN <HEAD>:"), "HT_TitleMenu", "HT_Seperator1");
    addOption(menu, HeadItem("HT_Isindex"));
    addOption(menu, HeadItem("HT_Link"));
    QMenu *meta = newMenu(QStringLiteral("<meta>"), "METATags", menu);
    for (const char *name :
         {"MT_Keywords", "MT_Description", "MT_Expires", "MT_Generator", "MT_Refresh"})
        addOption(meta, HeadItem(name));
    menu->addMenu(meta);
    for (const char *name : {"HT_Script", "HT_Style", "HT_Title"})
        addOption(menu, HeadItem(name));
}

void TemplateMenus::buildBodyAttributes(QMenu *menu)
{
    std::tie(m_bodyTitle, m_bodySeparator) =
        AddHiddenTitle(menu, QStringLiteral("INCLUDE IN <BODY>:"), "BA_TitleMenu", "BA_Seperator0");
    for (std::size_t i = 0; i < BodyAttributes().size(); ++i) {
        // One separator marks where the script attributes begin in the BodyAttributes table.
        if (i == kFirstScriptAttribute) menu->addSeparator();
        addOption(menu, BodyAttributes()[i].item);
    }
    menu->addSeparator();
    const struct {
        const char *name;
        const char *caption;
        std::function<void(TemplateOptions &)> apply;
    } selectors[] = {
        {"BA_SelectAll", "Select All", [](TemplateOptions &o) { o.BA_Changer(true); }},
        {"BA_SelectNone", "Select None", [](TemplateOptions &o) { o.BA_Changer(false); }},
        {"BA_SelectDefaults", "Select Defaults", [](TemplateOptions &o) { o.SelectDefaults(); }},
    };
    for (const auto &selector : selectors) {
        QAction *action = menu->addAction(QString::fromLatin1(selector.caption));
        action->setObjectName(QLatin1String(selector.name));
        // The selectors array lives only until this function returns, so the std::function is
        // copied into the lambda instead of being referenced.
        connect(action, &QAction::triggered, this, [this, apply = selector.apply] {
            apply(m_options);
            syncCheckMarks();
        });
    }
}

void TemplateMenus::buildBodyValues(QMenu *menu)
{
    for (const BodyValueItem &item : BodyValueItems()) {
        QAction *action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QLatin1String(item.name));
        // item is captured by reference, so the elements of BodyValueItems() must stay alive while
        // the actions exist; item.value is a pointer to a QString member of EditorState.
        connect(action, &QAction::triggered, this, [this, &item] {
            QString &value = m_state.*item.value;
            const QString answer = m_askValue(QLatin1String(item.label), value);
            // An empty answer is Cancel: the value stays.
            if (!answer.isEmpty()) value = answer;
        });
    }
}

void TemplateMenus::syncCheckMarks()
{
    // Sets each mark from its flag; setChecked does not emit triggered, so this cannot loop back
    // into the toggle handler.
    for (const auto &[action, flag] : m_checkMarks)
        action->setChecked(*flag);
}

void TemplateMenus::popUpHeadTags(const QPoint &globalPos)
{
    popUp(m_headTags, m_headTitle, m_headSeparator, globalPos);
}

void TemplateMenus::popUpBodyAttributes(const QPoint &globalPos)
{
    popUp(m_bodyTags, m_bodyTitle, m_bodySeparator, globalPos);
}

void TemplateMenus::popUp(QMenu *menu, QAction *title, QAction *separator, const QPoint &globalPos)
{
    // Shown just before opening; the aboutToHide handler from AddHiddenTitle hides them again.
    title->setVisible(true);
    separator->setVisible(true);
    menu->popup(globalPos);
}

QList<QAction *> AddFormatActions(QMenu *menu, std::function<void(const FormatCommand &)> run)
{
    QList<QAction *> actions;
    const FormatCommand *previous = nullptr;
    for (const FormatCommand &command : FormatCommands()) {
        if (!command.menuItem) continue;
        // A separator goes between two shown commands of different kinds: with Bold, Italic and
        // Underline of one kind and the three alignments of another, exactly one separator lands
        // before Align Center. Commands without a menuItem are skipped and never become previous.
        if (previous && previous->kind != command.kind) actions << menu->addSeparator();
        QAction *action = menu->addAction(QString::fromLatin1(command.menuCaption));
        action->setObjectName(QLatin1String(command.menuItem));
        action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
        // The action is the connection's context, so the connection ends with the action; command
        // refers into the FormatCommands table and run is copied.
        QObject::connect(action, &QAction::triggered, action, [run, &command] { run(command); });
        actions << action;
        previous = &command;
    }
    return actions;
}
