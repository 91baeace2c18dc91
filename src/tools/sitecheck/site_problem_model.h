#pragma once
#include "tools/sitecheck/site_check.h"

#include <QAbstractTableModel>

// The check's rows for a view: page (relative to the site's root), line and
// column (counted from 1, as people count them), and the problem. Texts are
// made when a row is shown, so a batch of thousands of rows costs one
// insertion.
class SiteProblemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { PageColumn, LineColumn, ColumnColumn, ProblemColumn, ColumnCount };

    explicit SiteProblemModel(QObject *parent = nullptr);

    // Empties the list for a check of the site at `root`.
    void reset(const QString &root);
    void append(const QList<SiteProblem> &problems);
    const SiteProblem &problem(int row) const { return m_problems.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString m_root;
    QList<SiteProblem> m_problems;
};
