#pragma once

struct TagEntry;
class TagTreeHost;

// Runs a catalogue entry that does not open the dialog ("body", "head", "h").
// Returns false for dialog entries, which the caller opens itself.
bool RunSpecialEntry(const TagEntry &entry, TagTreeHost &host);

// The "h" entry: asks for a level and writes the heading pair.
void RunHeading(TagTreeHost &host);
