#pragma once
#include "tools/findinfiles/file_matcher.h"

#include <QAbstractTableModel>

#include <vector>

// The matches of a search as a table: the file (relative to the searched
// folder when it lies inside it), the line (from 1, as people count) and the
// line's text. The text column tells where its match is through MarkRole.
class FindResultsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { FileColumn, LineColumn, TextColumn, ColumnCount };
    // The marked part of the text column: QPoint(start, length).
    static constexpr int MarkRole = Qt::UserRole + 1;

    explicit FindResultsModel(QObject *parent = nullptr);

    void clear(const QString &folder);
    void append(const std::vector<FindHit> &hits);
    const FindHit &hit(int row) const { return m_rows[size_t(row)].hit; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        FindHit hit;
        QString shownPath;
    };
    QString shownPath(const QString &path) const;

    QString m_folder;
    std::vector<Row> m_rows;
};
