#pragma once
#include "tools/sitecheck/site_check_run.h"

#include <QDockWidget>

class QLabel;
class QPushButton;
class QTreeView;
class SiteProblemModel;

// The pane under the text that lists a site check's findings, one row per
// problem (page, line, column, what is wrong), with the progress, "Cancel"
// and a summary. Enter or a double click on a row asks for the page at
// that place. It only shows: the check runs elsewhere.
class SiteCheckWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit SiteCheckWidget(QWidget *parent = nullptr);

    // A new check of the site at `root`: the list is emptied.
    void begin(const QString &root);
    void addProblems(const QList<SiteProblem> &problems, int pagesChecked, int pagesTotal);
    void end(const SiteCheckTotals &totals);

signals:
    void cancelRequested();
    // Line and column from 0.
    void openRequested(const QString &path, int line, int column);

private:
    QString m_root;
    SiteProblemModel *m_model;
    SiteProblemCounts m_counts{};
    QLabel *m_progress;
    QPushButton *m_cancel;
    QTreeView *SiteCheckList;
    QLabel *m_summary;
};
