#pragma once
#include "tools/pagecheck/page_check.h"

#include <QDockWidget>

class PageCheckModel;
class QLabel;
class QTreeView;

// The pane under the text that lists a check's problems (`PageCheckList`)
// under a summary line. A double click or Enter on a row asks to go there.
class PageCheckWidget : public QDockWidget
{
    Q_OBJECT
public:
    explicit PageCheckWidget(QWidget *parent = nullptr);

    void showChecking();
    // `stale`: the text has changed since it was checked.
    void showResult(PageCheckResult result, bool stale);
    void showRefusal(const QString &reason);
    QString summary() const;
    QTreeView *list() const { return m_list; }

signals:
    // line and column from 1, as listed
    void problemActivated(int line, int column);

private:
    PageCheckModel *m_model;
    QTreeView *m_list;
    QLabel *m_summary;
};
