/*
 * Builds the check pane, a plain-text summary label over a flat, row-selecting tree view backed by
 * a PageCheckModel, and turns activating a row into problemActivated with that row's line and
 * column. showChecking, showResult and showRefusal each set the summary; the last two also replace
 * the list.
 */
#include "tools/pagecheck/page_check_widget.h"

#include "tools/pagecheck/page_check_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

PageCheckWidget::PageCheckWidget(QWidget *parent)
    : QDockWidget(QStringLiteral("Check Page"), parent), m_model(new PageCheckModel(this)),
      m_list(new QTreeView), m_summary(new QLabel)
{
    setObjectName(QStringLiteral("PageCheck"));
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    m_summary->setObjectName(QStringLiteral("PageCheckSummary"));
    m_summary->setTextFormat(Qt::PlainText); // messages name tags such as <img>
    m_list->setObjectName(QStringLiteral("PageCheckList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true); // no row is measured to lay the list out
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setStretchLastSection(true);
    // The widths fit seven digits for Line and the header words with room to spare for Column and
    // Severity; Message stretches over the rest.
    m_list->setColumnWidth(PageCheckModel::LineColumn, fontMetrics().horizontalAdvance("0000000"));
    m_list->setColumnWidth(PageCheckModel::ColumnColumn,
                           fontMetrics().horizontalAdvance("Column000"));
    m_list->setColumnWidth(PageCheckModel::SeverityColumn,
                           fontMetrics().horizontalAdvance("Warning0000"));
    // Rows map one to one onto the model's list, so index.row() picks the problem directly.
    connect(m_list, &QTreeView::activated, this, [this](const QModelIndex &index) {
        const PageProblem &problem = m_model->problem(index.row());
        emit problemActivated(problem.line, problem.column);
    });

    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_summary);
    layout->addWidget(m_list);
    setWidget(body);
}

void PageCheckWidget::showChecking()
{
    m_summary->setText(QStringLiteral("Checking..."));
}

void PageCheckWidget::showResult(PageCheckResult result, bool stale)
{
    // The summary is built before the problems are moved out, because it reads
    // result.problems.size() for its "first N are listed" note.
    QString text = PageCheckSummary(result);
    if (stale) text += QStringLiteral(" (the text has changed since the check)");
    m_summary->setText(text);
    m_model->setProblems(std::move(result.problems));
}

void PageCheckWidget::showRefusal(const QString &reason)
{
    m_summary->setText(reason);
    // An empty list, so rows of an earlier check do not stay under the reason.
    m_model->setProblems({});
}

QString PageCheckWidget::summary() const
{
    return m_summary->text();
}
