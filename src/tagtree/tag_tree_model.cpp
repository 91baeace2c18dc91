/*
 * Builds the fixed part of the tag tree as a flat list of nodes, each naming its parent's key, its
 * own key, its label and its icon. Every node comes after its parent: the roots, the Languages
 * groups and the quick-link nodes, then the HTML groups, the tag leaves, the Javascript groups and
 * their leaves. The quick links come from the lines of the quick-links settings file, which
 * ReadQuickLinkLines reads.
 */
#include "tagtree/tag_tree_model.h"

#include "state/paths.h"
#include "state/settings_files.h"

#include <QSet>

namespace
{

// One tag leaf: the key of its group node and its own key, from which TagLabel makes the label.
struct Leaf {
    const char *group;
    const char *key;
};

// All tag leaves in adding order: alphabetical across the groups, with
// "Head" before "H".
const Leaf TagLeaves[] = {
    {"Hypertext", "a"},        {"Hypertext", "abbr"},     {"Hypertext", "address"},
    {"Multimedia", "applet"},  {"Graphics", "area"},      {"Hypertext", "b"},
    {"Hypertext", "base"},     {"Hypertext", "basefont"}, {"Multimedia", "bgsound"},
    {"Hypertext", "big"},      {"Hypertext", "blink"},    {"Hypertext", "blockquote"},
    {"Hypertext", "Body"},     {"Hypertext", "Br"},       {"Forms", "Button"},
    {"Tables", "Caption"},     {"Hypertext", "Center"},   {"Hypertext", "Cite"},
    {"Hypertext", "Code"},     {"Hypertext", "Comment"},  {"Lists", "Dd"},
    {"Hypertext", "Div"},      {"Lists", "Dl"},           {"Lists", "Dt"},
    {"Hypertext", "Em"},       {"Multimedia", "Embed"},   {"Hypertext", "Fieldset"},
    {"Hypertext", "Font"},     {"Forms", "Form"},         {"Hypertext", "Frame"},
    {"Hypertext", "Frameset"}, {"Hypertext", "Head"},     {"Hypertext", "H"},
    {"Hypertext", "Hr"},       {"Hypertext", "Html"},     {"Hypertext", "I"},
    {"Hypertext", "Iframe"},   {"Graphics", "Img"},       {"Forms", "Input"},
    {"Hypertext", "Kbd"},      {"Hypertext", "legend"},   {"Lists", "Li"},
    {"Hypertext", "Link"},     {"Graphics", "Map"},       {"Hypertext", "Meta"},
    {"Hypertext", "Nobr"},     {"Hypertext", "Noframes"}, {"Hypertext", "Noscript"},
    {"Multimedia", "Object"},  {"Lists", "Ol"},           {"Forms", "Option"},
    {"Hypertext", "P"},        {"Multimedia", "Param"},   {"Hypertext", "Pre"},
    {"Hypertext", "Script"},   {"Forms", "Select"},       {"Hypertext", "Small"},
    {"Hypertext", "Span"},     {"Hypertext", "Strike"},   {"Hypertext", "Strong"},
    {"Hypertext", "Style"},    {"Hypertext", "Sub"},      {"Hypertext", "Sup"},
    {"Tables", "Table"},       {"Tables", "Td"},          {"Forms", "Textarea"},
    {"Tables", "Th"},          {"Hypertext", "Title"},    {"Tables", "Tr"},
    {"Hypertext", "Tt"},       {"Hypertext", "U"},        {"Lists", "Ul"},
};

// Each event's key and label are the same lower-case name.
const char *const EventLeaves[] = {
    "onafterupdate",
    "onbeforecopy",
    "onbeforecut",
    "onbeforeeditfocus",
    "onbeforepaste",
    "onbeforeupdate",
    "onblur",
    "oncellchange",
    "onclick",
    "oncontextmenu",
    "oncopy",
    "oncut",
    "ondataavailable",
    "ondatasetchanged",
    "ondatasetcomplete",
    "ondblclick",
    "ondrag",
    "ondragend",
    "ondragenter",
    "ondragleave",
    "ondragover",
    "ondragstart",
    "ondrop",
    "onerror",
    "onerrorupdate",
    "onfilterchange",
    "onfocus",
    "onhelp",
    "onkeydown",
    "onkeypress",
    "onkeyup",
    "onload",
    "onlosecapture",
    "onmousedown",
    "onmousemove",
    "onmouseout",
    "onmouseover",
    "onmouseup",
    "onpaste",
    "onpropertychange",
    "onreadystatechange",
    "onresize",
    "onrowenter",
    "onrowexit",
    "onrowsdelete",
    "onrowsinserted",
    "onscroll",
    "onselectstart",
};

// Only the exact key "Comment" gets the comment label; any other key is lowered and bracketed, so
// "Br" shows as "<br>".
QString TagLabel(const QString &key)
{
    if (key == QLatin1String("Comment")) return QStringLiteral("<!-- -->");
    return QLatin1Char('<') + key.toLower() + QLatin1Char('>');
}

} // namespace

// An empty user name shows as "Quick Links for User".
QString QuickLinksRootLabel(const QString &userName)
{
    return QStringLiteral("Quick Links for ") +
           (userName.isEmpty() ? QStringLiteral("User") : userName);
}

// Parents always precede their children in the result, so adding the nodes in order always finds
// each parent already in place.
QVector<TreeNode> FixedTreeNodes(const QString &userName, const QStringList &quickLinkLines)
{
    QVector<TreeNode> nodes = {
        {"", "WebLangs", "Languages", TreeIcon::Languages},
        {"", "Plugs", "Plugins", TreeIcon::Plugins},
        {"", "Favourites", QuickLinksRootLabel(userName), TreeIcon::Group},
        {"WebLangs", "HTML", "HTML", TreeIcon::Group},
        {"WebLangs", "Javascript", "Javascript", TreeIcon::Group},
        {"Favourites", "AddNewFave", "Add Link...", TreeIcon::Command},
        {"Favourites", "EditFaves", "Edit Links...", TreeIcon::Command},
    };
    // Holds the keys given out so far; only the roots, the groups before the links and the links
    // themselves are checked against it.
    QSet<QString> keys;
    for (const TreeNode &node : nodes)
        keys.insert(node.key);
    for (const QString &line : quickLinkLines) {
        const QString key = QStringLiteral("Fave_") + line;
        // An empty line makes no node, and a repeated line makes only one: the lines "a.htm", "",
        // "a.htm" give a single node with key "Fave_a.htm".
        if (line.isEmpty() || keys.contains(key)) continue;
        keys.insert(key);
        nodes.append({"Favourites", key, line, TreeIcon::Link});
    }
    nodes += {
        {"HTML", "Hypertext", "Hypertext", TreeIcon::Hypertext},
        {"HTML", "Graphics", "Graphics", TreeIcon::Graphics},
        {"HTML", "Forms", "Forms", TreeIcon::Forms},
        {"HTML", "Tables", "Tables", TreeIcon::Tables},
        {"HTML", "Lists", "Lists", TreeIcon::Lists},
        {"HTML", "Multimedia", "Multimedia", TreeIcon::Multimedia},
        {"HTML", "AddVLBtn", "V.L. Button", TreeIcon::Button},
    };
    // Leaves keep their mixed-case keys; only the label is lowered.
    for (const Leaf &leaf : TagLeaves) {
        const QString key = QString::fromLatin1(leaf.key);
        nodes.append({QString::fromLatin1(leaf.group), key, TagLabel(key), TreeIcon::Tag});
    }
    nodes += {
        {"Javascript", "Events", "Events", TreeIcon::Command},
        {"Javascript", "JSOther", "Other", TreeIcon::Command},
    };
    // Event nodes use the Link icon, the same icon as quick-link nodes.
    for (const char *event : EventLeaves)
        nodes.append({"Events", event, event, TreeIcon::Link});
    nodes += {
        {"JSOther", "jsscripttag", "Quick <script> tag", TreeIcon::Command},
        {"JSOther", "jsWriteToDoc", "Write Dynamically", TreeIcon::Command},
        {"JSOther", "jsmakerollover", "Rollover Maker", TreeIcon::Button},
    };
    return nodes;
}

// When ReadTextLines reports failure, any lines it may have filled are dropped, so the tree shows
// no links rather than part of a file.
QStringList ReadQuickLinkLines()
{
    QStringList lines;
    if (!ReadTextLines(SettingsFilePath(SettingsFiles::QuickLinks), &lines)) return {};
    return lines;
}

QStringList NodesMadeVisible()
{
    // Each of these keys names a node that FixedTreeNodes always builds: a tag group, the events
    // group and the Edit Links command.
    return {"Hypertext", "Events", "EditFaves"};
}
