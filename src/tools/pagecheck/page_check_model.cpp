/*
 * Holds one check's problems for a four-column table view; setProblems replaces the whole list
 * through a model reset, and each cell's text is made on request from the stored PageProblem.
 */
#include "tools/pagecheck/page_check_model.h"

void PageCheckModel::setProblems(QVector<PageProblem> problems)
{
    // A reset rather than row inserts: views drop everything they hold and ask again only for the
    // rows they draw.
    beginResetModel();
    m_problems = std::move(problems);
    endResetModel();
}

int PageCheckModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_problems.size());
}

int PageCheckModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PageCheckModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_problems.size()) return {};
    const PageProblem &p = m_problems.at(index.row());
    // The message column also gives its full text as a tooltip, for messages wider than the
    // column.
    if (role == Qt::ToolTipRole && index.column() == MessageColumn) return p.message;
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case LineColumn:
        return QString::number(p.line);
    case ColumnColumn:
        return QString::number(p.column);
    case SeverityColumn:
        return SeverityName(p.severity);
    case MessageColumn:
        return p.message;
    }
    return {};
}

QVariant PageCheckModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char *const names[] = {"Line", "Column", "Severity", "Message"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}
