#pragma once
#include <QString>

struct TagEntry;

// What a double click on a tree node runs.
enum class TreeAction {
    None,
    PluginTag,      // number: the plugin tag's number
    PluginEventLog, // argument: the plugin file's path, as in the key
    LinkBackButton,
    QuickLink, // argument: the stored path, as in the key
    EditQuickLinks,
    AddQuickLink,
    CatalogueEntry,  // entry: the catalogue entry
    JavascriptEvent, // argument: the event name (the key in lower case)
    QuickScriptTag,
    DocumentWriter,
    RolloverMaker,
};

struct TreeDispatch {
    TreeAction action = TreeAction::None;
    QString argument;
    int number = 0;
    const TagEntry *entry = nullptr;
};

// Classifies a node by its key, compared in lower case, and its icon number
// (only icon 10 makes an "on..." key a JavaScript event).
TreeDispatch ClassifyTreeNode(const QString &key, int icon);
