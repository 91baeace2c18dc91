/*
 * Holds search matches as a flat three-column table for Qt views. clear resets the rows and sets
 * the folder that file names are shown relative to, and append then adds batches of hits at the
 * end, so a new search needs clear first to drop earlier rows and the old folder. Each row keeps
 * its hit together with the name shown for its file, worked out once on append, and data reads
 * these rows by role.
 */
#include "tools/findinfiles/find_results_model.h"

#include <QDir>
#include <QPoint>

FindResultsModel::FindResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

void FindResultsModel::clear(const QString &folder)
{
    beginResetModel();
    m_rows = {};
    // The folder is cleaned and ended with '/', so the prefix matches only at a folder boundary:
    // "/src/" stays "/src/", turning "/src/a/b.cpp" into "a/b.cpp" while "/srcx/c.cpp" stays
    // whole. An empty folder keeps every path whole.
    m_folder = folder.isEmpty() ? QString() : QDir::cleanPath(folder) + QLatin1Char('/');
    endResetModel();
}

QString FindResultsModel::shownPath(const QString &path) const
{
    if (!m_folder.isEmpty() && path.startsWith(m_folder)) return path.mid(m_folder.size());
    return path;
}

void FindResultsModel::append(const std::vector<FindHit> &hits)
{
    // Returns before announcing anything, as no row range fits an empty batch.
    if (hits.empty()) return;
    const int first = int(m_rows.size());
    // New rows go at the end as one range: with 3 rows already there and 2 hits, rows 3 to 4.
    beginInsertRows({}, first, first + int(hits.size()) - 1);
    m_rows.reserve(m_rows.size() + hits.size());
    for (const FindHit &hit : hits) {
        // One shown name shared by every match of a file.
        const bool same = !m_rows.empty() && m_rows.back().hit.path == hit.path;
        // Only the row just before is compared, so hits of one file reuse its shown name only
        // while they arrive in a run.
        m_rows.push_back({hit, same ? m_rows.back().shownPath : shownPath(hit.path)});
    }
    endInsertRows();
}

int FindResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int FindResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindResultsModel::data(const QModelIndex &index, int role) const
{
    // Invalid indexes and rows past the end give an empty value.
    if (!index.isValid() || size_t(index.row()) >= m_rows.size()) return {};
    const Row &row = m_rows[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case FileColumn:
            return row.shownPath;
        case LineColumn:
            return row.hit.line + 1;
        case TextColumn:
            return row.hit.text;
        }
    }
    if (role == Qt::ToolTipRole && index.column() == FileColumn) return row.hit.path;
    if (role == MarkRole && index.column() == TextColumn)
        return QPoint(row.hit.markStart, row.hit.markLength);
    if (role == Qt::TextAlignmentRole && index.column() == LineColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant FindResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
    case FileColumn:
        return QStringLiteral("File");
    case LineColumn:
        return QStringLiteral("Line");
    case TextColumn:
        return QStringLiteral("Text");
    }
    return {};
}
