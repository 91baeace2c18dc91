#include <QtTest>

#include "fake_host.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/tag_catalogue.h"
#include "tagtree/tag_tree_model.h"
#include "tagtree/tag_tree_view.h"
#include "tagtree/tree_dispatch.h"

#include <QApplication>

namespace
{

QStringList ChildKeys(const QVector<TreeNode> &nodes, const QString &parent)
{
    QStringList keys;
    for (const TreeNode &node : nodes) {
        if (node.parent == parent) keys << node.key;
    }
    return keys;
}

const TreeNode *Find(const QVector<TreeNode> &nodes, const QString &key)
{
    for (const TreeNode &node : nodes) {
        if (node.key == key) return &node;
    }
    return nullptr;
}

// Closes every modal window that shows up while it lives and notes its title,
// so a wrongly opened dialog fails the test instead of hanging it.
class ModalGuard
{
public:
    ModalGuard()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                opened << w->windowTitle();
                w->close();
            }
        });
        m_timer.start(20);
    }
    QStringList opened;

private:
    QTimer m_timer;
};

} // namespace

class TestTagTree : public QObject
{
    Q_OBJECT
private slots:
    void fixedNodes();
    void tagLeavesByGroup();
    void quickLinks();
    void classify_data();
    void classify();
    void buildShowsTheStartNodes();
    void addNodeRefuses();
    void everyPictureLoads();
    void keysWithoutActionDoNothing();
    void doubleClickOpensTheLowerCasedEntry();
    void hooksReceiveTheirArguments();
    void whatsThisPress();
};

void TestTagTree::fixedNodes()
{
    const QVector<TreeNode> nodes = FixedTreeNodes("Ann", {});
    QCOMPARE(nodes.size(), 7 + 7 + 72 + 2 + 48 + 3);
    QStringList order;
    for (int i = 0; i < 7; ++i)
        order << nodes[i].key;
    QCOMPARE(order, (QStringList{"WebLangs", "Plugs", "Favourites", "HTML", "Javascript",
                                 "AddNewFave", "EditFaves"}));
    QCOMPARE(Find(nodes, "Favourites")->label, QStringLiteral("Quick Links for Ann"));
    QCOMPARE(FixedTreeNodes("", {})[2].label, QStringLiteral("Quick Links for User"));

    struct Spot {
        const char *key, *parent, *label;
        int icon;
    };
    const Spot spots[] = {
        {"WebLangs", "", "Languages", 15},
        {"Plugs", "", "Plugins", 14},
        {"Favourites", "", "Quick Links for Ann", 1},
        {"AddNewFave", "Favourites", "Add Link...", 9},
        {"Hypertext", "HTML", "Hypertext", 2},
        {"Multimedia", "HTML", "Multimedia", 7},
        {"AddVLBtn", "HTML", "V.L. Button", 12},
        {"Comment", "Hypertext", "<!-- -->", 8},
        {"Br", "Hypertext", "<br>", 8},
        {"Img", "Graphics", "<img>", 8},
        {"Events", "Javascript", "Events", 9},
        {"JSOther", "Javascript", "Other", 9},
        {"onclick", "Events", "onclick", 10},
        {"jsscripttag", "JSOther", "Quick <script> tag", 9},
        {"jsWriteToDoc", "JSOther", "Write Dynamically", 9},
        {"jsmakerollover", "JSOther", "Rollover Maker", 12},
    };
    for (const Spot &spot : spots) {
        const TreeNode *node = Find(nodes, spot.key);
        QVERIFY2(node, spot.key);
        QCOMPARE(node->parent, QString::fromLatin1(spot.parent));
        QCOMPARE(node->label, QString::fromLatin1(spot.label));
        QCOMPARE(node->icon, spot.icon);
    }
    // The tags come between "AddVLBtn" and "Events", "Head" before "H".
    auto index = [&](const char *key) { return int(Find(nodes, key) - nodes.data()); };
    QVERIFY(index("AddVLBtn") < index("a") && index("Ul") < index("Events"));
    QVERIFY(index("Head") < index("H") && index("H") < index("Hr"));
    QCOMPARE(ChildKeys(nodes, "Events").size(), 48);
    QCOMPARE(ChildKeys(nodes, "Events").first(), QStringLiteral("onafterupdate"));
    QCOMPARE(ChildKeys(nodes, "Events").last(), QStringLiteral("onselectstart"));
    QSet<QString> keys;
    for (const TreeNode &node : nodes)
        keys.insert(node.key);
    QCOMPARE(keys.size(), nodes.size());
}

void TestTagTree::tagLeavesByGroup()
{
    const QVector<TreeNode> nodes = FixedTreeNodes("", {});
    QCOMPARE(ChildKeys(nodes, "Hypertext"),
             (QStringList{"a",      "abbr",  "address",    "b",        "base",   "basefont",
                          "big",    "blink", "blockquote", "Body",     "Br",     "Center",
                          "Cite",   "Code",  "Comment",    "Div",      "Em",     "Fieldset",
                          "Font",   "Frame", "Frameset",   "Head",     "H",      "Hr",
                          "Html",   "I",     "Iframe",     "Kbd",      "legend", "Link",
                          "Meta",   "Nobr",  "Noframes",   "Noscript", "P",      "Pre",
                          "Script", "Small", "Span",       "Strike",   "Strong", "Style",
                          "Sub",    "Sup",   "Title",      "Tt",       "U"}));
    QCOMPARE(ChildKeys(nodes, "Graphics"), (QStringList{"area", "Img", "Map"}));
    QCOMPARE(ChildKeys(nodes, "Forms"),
             (QStringList{"Button", "Form", "Input", "Option", "Select", "Textarea"}));
    QCOMPARE(ChildKeys(nodes, "Tables"), (QStringList{"Caption", "Table", "Td", "Th", "Tr"}));
    QCOMPARE(ChildKeys(nodes, "Lists"), (QStringList{"Dd", "Dl", "Dt", "Li", "Ol", "Ul"}));
    QCOMPARE(ChildKeys(nodes, "Multimedia"),
             (QStringList{"applet", "bgsound", "Embed", "Object", "Param"}));
}

void TestTagTree::quickLinks()
{
    const QStringList lines = {"/docs/a.html", "", "/docs/a.html", "/DOCS/A.html", "EditFaves"};
    const QVector<TreeNode> nodes = FixedTreeNodes("", lines);
    QCOMPARE(ChildKeys(nodes, "Favourites"),
             (QStringList{"AddNewFave", "EditFaves", "Fave_/docs/a.html", "Fave_/DOCS/A.html",
                          "Fave_EditFaves"}));
    const TreeNode *link = Find(nodes, "Fave_/DOCS/A.html");
    QCOMPARE(link->label, QStringLiteral("/DOCS/A.html"));
    QCOMPARE(link->icon, 10);
    // The links come right after the two fixed leaves.
    QCOMPARE(nodes[7].key, QStringLiteral("Fave_/docs/a.html"));
}

void TestTagTree::classify_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("icon");
    QTest::addColumn<TreeAction>("action");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("number");
    using A = TreeAction;
    QTest::newRow("plugin tag") << "plugin12" << 8 << A::PluginTag << "12" << 12;
    QTest::newRow("plugin tag no number") << "pluginx" << 8 << A::PluginTag << "x" << 0;
    QTest::newRow("event log") << "Plugs_/Home/My.vlp" << 10 << A::PluginEventLog << "/Home/My.vlp"
                               << 0;
    QTest::newRow("link-back") << "AddVLBtn" << 12 << A::LinkBackButton << "addvlbtn" << 0;
    QTest::newRow("quick link") << "Fave_/Docs/Index.HTML" << 10 << A::QuickLink
                                << "/Docs/Index.HTML" << 0;
    QTest::newRow("quick link before event") << "Fave_onx" << 10 << A::QuickLink << "onx" << 0;
    QTest::newRow("edit links") << "EditFaves" << 9 << A::EditQuickLinks << "editfaves" << 0;
    QTest::newRow("add link") << "AddNewFave" << 9 << A::AddQuickLink << "addnewfave" << 0;
    QTest::newRow("tag") << "Br" << 8 << A::CatalogueEntry << "br" << 0;
    QTest::newRow("heading") << "H" << 8 << A::CatalogueEntry << "h" << 0;
    QTest::newRow("event") << "onclick" << 10 << A::JavascriptEvent << "onclick" << 0;
    QTest::newRow("event any case") << "ONLoad" << 10 << A::JavascriptEvent << "onload" << 0;
    QTest::newRow("on without icon 10") << "onclick" << 8 << A::None << "" << 0;
    QTest::newRow("script tag") << "jsscripttag" << 9 << A::QuickScriptTag << "jsscripttag" << 0;
    QTest::newRow("writer") << "jsWriteToDoc" << 9 << A::DocumentWriter << "jswritetodoc" << 0;
    QTest::newRow("rollover") << "jsmakerollover" << 12 << A::RolloverMaker << "jsmakerollover"
                              << 0;
    for (const char *key : {"blink", "Html", "Meta", "Title", "WebLangs", "Plugs", "Favourites",
                            "HTML", "Javascript", "Hypertext", "Events", "JSOther"})
        QTest::newRow(key) << key << 8 << A::None << "" << 0;
}

void TestTagTree::classify()
{
    QFETCH(QString, key);
    QFETCH(int, icon);
    QFETCH(TreeAction, action);
    QFETCH(QString, argument);
    QFETCH(int, number);
    const TreeDispatch d = ClassifyTreeNode(key, icon);
    QCOMPARE(d.action, action);
    if (action == TreeAction::None) return;
    QCOMPARE(d.argument, argument);
    QCOMPARE(d.number, number);
    QCOMPARE(d.entry, action == TreeAction::CatalogueEntry ? FindTagEntry(argument) : nullptr);
}

void TestTagTree::buildShowsTheStartNodes()
{
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::QuickLinks),
                           {"/w/one.html", "", "/w/one.html", "/w/two.gif"}));
    FakeHost host;
    TagTreeView tree;
    tree.setHost(&host);
    tree.BuildTagTree();
    QCOMPARE(tree.objectName(), QStringLiteral("TreeView1"));
    QCOMPARE(tree.topLevelItemCount(), 3);
    QTreeWidgetItem *faves = tree.node("Favourites");
    QCOMPARE(faves->text(0), QStringLiteral("Quick Links for User"));
    QCOMPARE(faves->childCount(), 4);
    QCOMPARE(faves->child(3)->text(0), QStringLiteral("/w/two.gif"));
    QCOMPARE(TagTreeView::iconOf(faves->child(3)), 10);

    for (const char *key : {"WebLangs", "HTML", "Javascript", "Favourites"})
        QVERIFY2(tree.node(key)->isExpanded(), key);
    for (const char *key : {"Plugs", "Hypertext", "Events", "Graphics", "JSOther"})
        QVERIFY2(!tree.node(key)->isExpanded(), key);
    QCOMPARE(tree.node("Comment")->text(0), QStringLiteral("<!-- -->"));
    QCOMPARE(tree.node("Hypertext")->childCount(), 47);
}

void TestTagTree::addNodeRefuses()
{
    Sandbox box;
    TagTreeView tree;
    tree.BuildTagTree();
    QVERIFY(!tree.addNode("Favourites", "EditFaves", "again", 9));
    QVERIFY(!tree.addNode("Nowhere", "plugin1", "<x>", 8));
    QVERIFY(!tree.addNode("Forms", "plugin1", "<x>", 0));
    QVERIFY(!tree.addNode("Forms", "plugin1", "<x>", 16));
    QVERIFY(tree.addNode("Forms", "plugin1", "<x>", 15));
    QVERIFY(tree.addNode("Forms", "hTML", "<html>", 8)); // keys are case-sensitive
    QCOMPARE(tree.node("Forms")->child(6)->text(0), QStringLiteral("<x>"));
    QCOMPARE(tree.node("Forms")->childCount(), 8);
    QVERIFY(tree.treeIcon(0).isNull());
    QVERIFY(tree.treeIcon(16).isNull());
}

void TestTagTree::everyPictureLoads()
{
    for (int n = 1; n <= 15; ++n)
        QVERIFY2(!TagTreeView::treeIcon(n).pixmap(16, 16).isNull(), qPrintable(QString::number(n)));
}

void TestTagTree::keysWithoutActionDoNothing()
{
    Sandbox box;
    FakeHost host;
    host.text.setText("x");
    TagTreeView tree;
    tree.setHost(&host);
    tree.BuildTagTree();
    ModalGuard guard;
    tree.clearSelection();
    tree.dispatchSelected();
    for (const char *key : {"blink", "Html", "Meta", "Title", "HTML", "Events", "WebLangs"}) {
        tree.setCurrentItem(tree.node(key));
        tree.dispatchSelected();
    }
    QCOMPARE(guard.opened, QStringList());
    QCOMPARE(host.calls, QStringList());
    QCOMPARE(host.text.text(), QStringLiteral("x"));
}

void TestTagTree::doubleClickOpensTheLowerCasedEntry()
{
    Sandbox box;
    FakeHost host;
    TagTreeView tree;
    tree.setHost(&host);
    tree.resize(300, 600);
    tree.BuildTagTree();
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QTreeWidgetItem *br = tree.node("Br");
    tree.scrollToItem(br);
    QString title;
    OnNextModal([&](QWidget *dialog) {
        title = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const QPoint at = tree.visualItemRect(br).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(title, QStringLiteral("<br>"));
    QCOMPARE(host.calls, QStringList{"focus"});
    QCOMPARE(tree.selectedKey(), QStringLiteral("Br")); // still selected afterwards
}

void TestTagTree::hooksReceiveTheirArguments()
{
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::QuickLinks), {"/W/Pic.GIF"}));
    FakeHost host;
    host.answer = "2";
    TagTreeView tree;
    tree.setHost(&host);
    tree.BuildTagTree();
    QVERIFY(tree.addNode("Forms", "plugin3", "<p3>", 8));
    QVERIFY(tree.addNode("Plugs", "Plugs_/P/Any.vlp", "Any.vlp Event Log", 10));
    for (const char *key :
         {"plugin3", "Plugs_/P/Any.vlp", "AddVLBtn", "Fave_/W/Pic.GIF", "EditFaves", "AddNewFave",
          "Body", "Head", "H", "onmouseover", "jsscripttag", "jsWriteToDoc", "jsmakerollover"}) {
        tree.setCurrentItem(tree.node(key));
        tree.dispatchSelected();
    }
    QCOMPARE(host.calls, (QStringList{"plugin 3", "describe /P/Any.vlp", "vlbtn", "fave /W/Pic.GIF",
                                      "editfaves", "addfave", "body", "head", "ask size (1-5)= 1",
                                      "event onmouseover", "scripttag", "writer", "rollover"}));
    QCOMPARE(host.text.text(), QStringLiteral("<h2>\r\n</h2>"));
}

void TestTagTree::whatsThisPress()
{
    Sandbox box;
    FakeHost host;
    TagTreeView tree;
    tree.setHost(&host);
    tree.BuildTagTree();
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QPoint at = tree.visualItemRect(tree.node("Plugs")).center();
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(host.calls, QStringList());

    Shared().WhatsThisMode = true;
    QTest::mousePress(tree.viewport(), Qt::RightButton, {}, at);
    QCOMPARE(host.calls, QStringList{"whatsthis " + TagTreeView::WhatsThisText});
    QVERIFY(!Shared().WhatsThisMode);
}

QTEST_MAIN(TestTagTree)
#include "test_tag_tree.moc"
