#pragma once
#include <QString>

class FileActionHost;

// The quick-links file "vltset04.dat" in the settings directory:
//
//   <full path of a linked file>CR LF      one a line, as the file dialog
//   ...                                    returned it, letter case kept
//
// No header or count. Empty lines are allowed and make no tree node; a line
// naming a file that is gone still does.

inline const QString QuickLinksParentKey = QStringLiteral("Favourites");

// The tree key of a link: "Fave_" + its line.
inline QString QuickLinkKey(const QString &line)
{
    return QStringLiteral("Fave_") + line;
}

// The bare name of the ordinary file `path` names, or of the first file (by
// name) in the folder when `path` ends in "/"; "" when there is none.
QString LookUpFileName(const QString &path);

// The error text for a file chosen to become a link ("File not found - "
// + name + "."), "" when the lookup of path + name returns exactly name.
QString QuickLinkRefusal(const QString &chosenPath, const QString &chosenFile);

// Appends `line` and CR LF to the quick-links file, creating it when missing.
// On failure the file is as it was and *error says why.
bool AppendQuickLinkLine(const QString &line, QString *error = nullptr);

// The editor's text for the file: every line followed by a line break; ""
// when the file does not exist.
QString QuickLinksEditorText();
// Replaces the file with `text` (line breaks written as CR LF) and one more
// CR LF, so text loaded from the file grows by an empty line each time.
bool SaveQuickLinksEditorText(const QString &text, QString *error = nullptr);
// Where the links are kept.
QString QuickLinksPath();

// A double click on a link. `storedPath` is the line with its own letter
// case (Linux names are case-sensitive). A picture or Flash file is inserted
// as markup in place of the selection, without an undo step; anything else,
// also a file that is gone, is opened as the document after the save prompt.
void UseQuickLink(const QString &storedPath, FileActionHost &host);
