/*
 * Maps a tree node's key and picture number to the action a double click runs. ClassifyTreeNode
 * lowers the key and walks a fixed table in order, stopping at the first row whose test matches.
 * It then fills in whatever that action needs: an argument, a plugin number or a catalogue entry.
 */
#include "tagtree/tree_dispatch.h"

#include "tagtree/leading_number.h"
#include "tagtree/tag_catalogue.h"
#include "tagtree/tag_tree_model.h"

#include <QVector>

namespace
{

// A Prefix match has its text cut off to make the argument; an EventPrefix match keeps the whole
// lowered key.
enum class Test { Prefix, Equals, InCatalogue, EventPrefix };

struct DispatchRow {
    Test test;
    QString text;
    TreeAction action;
};

// Tried in this order; the first row that matches decides.
const QVector<DispatchRow> &DispatchTable()
{
    // Row texts are lower case because they are compared with the lowered key. A key in the
    // catalogue that starts with "on" runs as a catalogue entry, since that row comes first.
    static const QVector<DispatchRow> rows = {
        {Test::Prefix, "plugin", TreeAction::PluginTag},
        {Test::Prefix, "plugs_", TreeAction::PluginEventLog},
        {Test::Equals, "addvlbtn", TreeAction::LinkBackButton},
        {Test::Prefix, "fave_", TreeAction::QuickLink},
        {Test::Equals, "editfaves", TreeAction::EditQuickLinks},
        {Test::Equals, "addnewfave", TreeAction::AddQuickLink},
        {Test::InCatalogue, "", TreeAction::CatalogueEntry},
        {Test::EventPrefix, "on", TreeAction::JavascriptEvent},
        {Test::Equals, "jsscripttag", TreeAction::QuickScriptTag},
        {Test::Equals, "jswritetodoc", TreeAction::DocumentWriter},
        {Test::Equals, "jsmakerollover", TreeAction::RolloverMaker},
    };
    return rows;
}

bool Matches(const DispatchRow &row, const QString &k, int icon)
{
    switch (row.test) {
    case Test::Prefix:
        return k.startsWith(row.text);
    case Test::Equals:
        return k == row.text;
    case Test::InCatalogue:
        return FindTagEntry(k) != nullptr;
    case Test::EventPrefix:
        // An "on..." key counts as an event only with picture 10, so other nodes named that way
        // fall through to the later rows.
        return k.startsWith(row.text) && icon == TreeIcon::Link;
    }
    return false;
}

} // namespace

TreeDispatch ClassifyTreeNode(const QString &key, int icon)
{
    const QString k = key.toLower();
    for (const DispatchRow &row : DispatchTable()) {
        if (!Matches(row, k, icon)) continue;
        TreeDispatch result;
        result.action = row.action;
        // For key "Plugin3", k is "plugin3", the argument becomes "3", and the number below is 3.
        result.argument = row.test == Test::Prefix ? k.mid(row.text.size()) : k;
        // Plugin files and linked files are opened by their real names: Linux
        // names keep their case.
        if (row.action == TreeAction::PluginEventLog || row.action == TreeAction::QuickLink)
            result.argument = key.mid(row.text.size());
        if (row.action == TreeAction::PluginTag)
            result.number = int(LeadingNumber(result.argument));
        // Looks the entry up again with the same lowered key the match used.
        if (row.action == TreeAction::CatalogueEntry) result.entry = FindTagEntry(k);
        return result;
    }
    // No row matched: the default TreeDispatch, whose action is None, so a double click does
    // nothing.
    return {};
}
