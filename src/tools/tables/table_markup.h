#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

// The table creator's text, apart from its window: the markup "Done" writes,
// the dimension label and the grid tint.

// An empty table of `rows` x `columns` cells, CR LF as written below. Every
// cell holds, each on its own line, the grid reference "<!-- i, j -->" when
// `gridRefs` is on and `cellText` as typed when it is not empty. The <table>
// tag has no attributes and the whole ends with CR LF.
QString InsertTableMarkup(int rows, int columns, const QString &cellText, bool gridRefs);

// The dimension label `Label1`: columns first, ending in a full stop.
QString DimensionsText(int columns, int rows);

// The grid background that the Background box's text selects, or nothing when
// the text is not one of the known names (compared exactly, case-sensitive).
std::optional<QColor> GridTintFor(const QString &text);

// The lists of the three combo boxes; the first entry is each one's default.
const QStringList &BackgroundChoices();
const QStringList &TableWidthChoices();
const QStringList &TableHeightChoices();
