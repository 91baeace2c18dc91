/*
 * Keeps the check's problems as a flat table and turns each one into display text only when a view
 * asks for it. reset and append announce their changes through the model's reset and row-insert
 * notifications, so a view attached once follows every check.
 */
#include "tools/sitecheck/site_problem_model.h"

#include <QDir>

SiteProblemModel::SiteProblemModel(QObject *parent) : QAbstractTableModel(parent) {}

void SiteProblemModel::reset(const QString &root)
{
    beginResetModel();
    m_root = root;
    m_problems.clear();
    endResetModel();
}

void SiteProblemModel::append(const QList<SiteProblem> &problems)
{
    // An empty batch would give a last row before the first, which beginInsertRows does not
    // accept. Example: with 10 rows, a batch of 3 inserts rows 10 to 12.
    if (problems.isEmpty()) return;
    const int first = int(m_problems.size());
    beginInsertRows(QModelIndex(), first, first + int(problems.size()) - 1);
    m_problems += problems;
    endInsertRows();
}

int SiteProblemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_problems.size());
}

int SiteProblemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SiteProblemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_problems.size()) return QVariant();
    // Any other role gives no value. The tool tip shows the same text as the cell, except in the
    // page column, where it shows the full path.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return QVariant();
    const SiteProblem &p = m_problems.at(index.row());
    switch (index.column()) {
    case PageColumn:
        return role == Qt::ToolTipRole ? p.page : QDir(m_root).relativeFilePath(p.page);
    case LineColumn:
        return QString::number(p.line + 1);
    case ColumnColumn:
        return QString::number(p.column + 1);
    case ProblemColumn:
        return ProblemMessage(p, m_root);
    }
    return QVariant();
}

QVariant SiteProblemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    switch (section) {
    case PageColumn:
        return QStringLiteral("Page");
    case LineColumn:
        return QStringLiteral("Line");
    case ColumnColumn:
        return QStringLiteral("Column");
    case ProblemColumn:
        return QStringLiteral("Problem");
    }
    return QVariant();
}
