#pragma once
#include <QString>
#include <QStringList>

// The file lists filter by a pattern list such as "*.htm*;*.css": wildcard
// patterns separated by ";". "*" stands for any run of characters, "?" for
// exactly one. Case is ignored, so "*.htm*" lists INDEX.HTML as users of the
// old file lists expect. "[" has no special meaning.

// The patterns of the list, trimmed, without empty entries.
QStringList SplitPatternList(const QString &patterns);

// True when the whole of `name` matches `pattern`.
bool MatchesWildcard(const QString &name, const QString &pattern);

// True when `name` matches any pattern of the list; a list without patterns
// matches every name.
bool MatchesPatternList(const QString &name, const QString &patterns);
