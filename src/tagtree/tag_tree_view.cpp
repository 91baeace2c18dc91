#include "tagtree/tag_tree_view.h"

#include <vector>

#include "state/editor_state.h"
#include "tagtree/create_tag_dialog.h"
#include "tagtree/tag_tree_host.h"
#include "tagtree/tag_tree_model.h"
#include "widgets/bundled_pictures.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace
{

constexpr int KeyRole = Qt::UserRole;
constexpr int IconRole = Qt::UserRole + 1;

struct IconSource {
    const char *themeName;
    const char *file;
};

// Pictures 1..15; 11 and 13 are not used by the fixed nodes but plugin tags
// may ask for them.
const IconSource IconSources[TreeIcon::Count] = {
    {"folder", "group"},
    {"text-html", "hypertext"},
    {"image-x-generic", "graphics"},
    {"document-properties", "forms"},
    {"x-office-spreadsheet", "tables"},
    {"format-justify-fill", "lists"},
    {"applications-multimedia", "multimedia"},
    {"text-x-generic", "tag"},
    {"system-run", "command"},
    {"go-jump", "link"},
    {"bookmark-new", "bookmark"},
    {"emblem-favorite", "button"},
    {"emblem-important", "important"},
    {"applications-other", "plugins"},
    {"preferences-desktop-locale", "languages"},
};

// Mixing themed and bundled pictures would look patchy: use the theme only
// when it has every one.
bool ThemeHasAllIcons()
{
    // Without a desktop icon theme there is nothing to look up (and looking
    // costs start-up time).
    if (QIcon::themeName().isEmpty()) return false;
    for (const IconSource &source : IconSources) {
        if (!QIcon::hasThemeIcon(QString::fromLatin1(source.themeName))) return false;
    }
    return true;
}

} // namespace

const QString TagTreeView::WhatsThisText = QStringLiteral(
    "This is the tag tree. Here you can double click a tag, and a dialog will appear with the "
    "tag's important parameters. You can then fill in the dialog and the tag will be created.");

TagTreeView::TagTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    setColumnCount(1);
    header()->hide();
    setIconSize(QSize(16, 16));
    // Every node is one line of the same font beside a picture of the same
    // size: one row's height holds for all, and laying the tree out (or
    // scrolling it) does not measure every label.
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setFrameShape(QFrame::StyledPanel);
    // Labels may be retyped in place; the key, and so the action, stays.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { dispatchSelected(); });
}

QIcon TagTreeView::treeIcon(int number)
{
    if (number < 1 || number > TreeIcon::Count) return QIcon();
    // One icon object per picture, shared by all nodes: each new one would
    // read and draw its picture again.
    static const std::vector<QIcon> icons = [] {
        const bool useTheme = ThemeHasAllIcons();
        std::vector<QIcon> all;
        for (const IconSource &source : IconSources) {
            // Rendered from the SVG art next to them and built in as pixels:
            // no SVG renderer and no image decoder at start-up.
            QIcon bundled;
            for (const char *size : {"-16", "-32"})
                bundled.addPixmap(BundledPixmap(QByteArray("icons/tree/") + source.file + size));
            all.push_back(useTheme
                              ? QIcon::fromTheme(QString::fromLatin1(source.themeName), bundled)
                              : bundled);
        }
        return all;
    }();
    return icons[number - 1];
}

bool TagTreeView::addNode(const QString &parentKey, const QString &key, const QString &label,
                          int icon)
{
    if (m_nodes.contains(key) || icon < 1 || icon > TreeIcon::Count) return false;
    QTreeWidgetItem *parentItem = nullptr;
    if (!parentKey.isEmpty()) {
        parentItem = m_nodes.value(parentKey);
        if (!parentItem) return false;
    }
    auto *item = new QTreeWidgetItem(QStringList(label));
    item->setData(0, KeyRole, key);
    item->setData(0, IconRole, icon);
    item->setIcon(0, treeIcon(icon));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (parentItem)
        parentItem->addChild(item);
    else if (m_pendingRoots)
        m_pendingRoots->append(item);
    else
        addTopLevelItem(item);
    m_nodes.insert(key, item);
    return true;
}

void TagTreeView::BuildTagTree()
{
    const QString userName = m_host ? m_host->editorState().Users_Name : QString();
    // The nodes are built apart from the view and handed over in one go: a
    // view told of two hundred nodes one at a time spends its start-up on it.
    QList<QTreeWidgetItem *> roots;
    m_pendingRoots = &roots;
    for (const TreeNode &n : FixedTreeNodes(userName, ReadQuickLinkLines()))
        addNode(n.parent, n.key, n.label, n.icon);
    m_pendingRoots = nullptr;
    addTopLevelItems(roots);
    for (const QString &key : NodesMadeVisible())
        makeVisible(key);
}

void TagTreeView::makeVisible(const QString &key)
{
    QTreeWidgetItem *item = m_nodes.value(key);
    if (!item) return;
    for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    scrollToItem(item);
}

QString TagTreeView::keyOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

int TagTreeView::iconOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, IconRole).toInt() : 0;
}

QString TagTreeView::selectedKey() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? QString() : keyOf(selected.first());
}

void TagTreeView::dispatchSelected()
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (selected.isEmpty() || !m_host) return;
    const QTreeWidgetItem *item = selected.first();
    RunTreeAction(ClassifyTreeNode(keyOf(item), iconOf(item)), *m_host, window());
}

void TagTreeView::mousePressEvent(QMouseEvent *event)
{
    if (Shared().WhatsThisMode && m_host) {
        m_host->showWhatItIs(WhatsThisText);
        Shared().WhatsThisMode = false; // one help text per press, even unhandled
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void RunTreeAction(const TreeDispatch &d, TagTreeHost &host, QWidget *owner)
{
    switch (d.action) {
    case TreeAction::None:
        return;
    case TreeAction::PluginTag:
        return host.runPluginTag(d.number);
    case TreeAction::PluginEventLog:
        return host.describePlugin(d.argument);
    case TreeAction::LinkBackButton:
        return host.showLinkBackButton();
    case TreeAction::QuickLink:
        return host.useQuickLink(d.argument);
    case TreeAction::EditQuickLinks:
        return host.editQuickLinks();
    case TreeAction::AddQuickLink:
        return host.addQuickLink();
    case TreeAction::CatalogueEntry:
        return RunCatalogueEntry(host, *d.entry, owner);
    case TreeAction::JavascriptEvent:
        return host.javascriptEvent(d.argument);
    case TreeAction::QuickScriptTag:
        return host.quickScriptTag();
    case TreeAction::DocumentWriter:
        return host.writeDynamically();
    case TreeAction::RolloverMaker:
        return host.makeRollover();
    }
}
