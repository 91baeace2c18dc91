#pragma once
#include "tools/pagecheck/page_check.h"

#include <QAbstractTableModel>

// The problems of one check as rows: Line, Column, Severity, Message. Taking
// a new result swaps it in whole, so showing ten thousand rows costs the
// window nothing per row until they are drawn.
class PageCheckModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { LineColumn, ColumnColumn, SeverityColumn, MessageColumn, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setProblems(QVector<PageProblem> problems);
    const PageProblem &problem(int row) const { return m_problems.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVector<PageProblem> m_problems;
};
