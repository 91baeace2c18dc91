#pragma once
#include "tagtree/tree_dispatch.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>

class TagTreeHost;

// The tag tree beside the editor (TreeView1): keyed nodes with numbered
// pictures; a double click runs the action of the selected node's key.
class TagTreeView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TagTreeView(QWidget *parent = nullptr);

    // Where actions go; without a host a double click does nothing.
    void setHost(TagTreeHost *host) { m_host = host; }

    // Adds the fixed nodes and the quick links, then makes "Hypertext",
    // "Events" and "EditFaves" visible. Called once at start-up, after the
    // user details are known.
    void BuildTagTree();

    // Adds a node as the last child of parentKey ("" for a root). Refuses a
    // key already in the tree, an unknown parent and a picture number outside
    // 1..15.
    bool addNode(const QString &parentKey, const QString &key, const QString &label, int icon);

    QTreeWidgetItem *node(const QString &key) const { return m_nodes.value(key); }
    static QString keyOf(const QTreeWidgetItem *item);
    static int iconOf(const QTreeWidgetItem *item);
    QString selectedKey() const; // "" when nothing is selected

    // The double-click action on the selected node.
    void dispatchSelected();
    // Expands the node's parents and scrolls it into view.
    void makeVisible(const QString &key);

    // Picture number 1..15, from the icon theme when it has the whole set,
    // otherwise the bundled pictures.
    static QIcon treeIcon(int number);

    static const QString WhatsThisText;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    TagTreeHost *m_host = nullptr;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    QList<QTreeWidgetItem *> *m_pendingRoots = nullptr; // while BuildTagTree runs
};

// Runs a classified node action against the host; dialogs are owned by owner.
void RunTreeAction(const TreeDispatch &dispatch, TagTreeHost &host, QWidget *owner);
