/*
 * Runs the catalogue entries that write without the dialog, handing body and head to the host and
 * asking for the heading level here.
 */
#include "tagtree/tag_actions.h"

#include "tagtree/tag_catalogue.h"
#include "tagtree/tag_tree_host.h"
#include "tagtree/tag_writer.h"

bool RunSpecialEntry(const TagEntry &entry, TagTreeHost &host)
{
    switch (entry.action) {
    case TagAction::Dialog:
        return false;
    case TagAction::Body:
        host.constructBody();
        return true;
    case TagAction::Head:
        host.constructHead();
        return true;
    case TagAction::Heading:
        RunHeading(host);
        return true;
    }
    return false;
}

void RunHeading(TagTreeHost &host)
{
    // The box opens with 1; nothing is written when HeadingLevel returns an empty level.
    const QString level = HeadingLevel(host.askValue(QStringLiteral("size (1-5)="), "1"));
    if (!level.isEmpty()) WriteHeading(host.textModel(), level);
}
