/*
 * Shows a site check in a dock widget as the check runs. begin() clears the list and counts for a
 * new root, addProblems() appends each batch and tallies its rows by kind, and end() turns the
 * totals and tallies into the summary line. Activating a row emits openRequested so the page is
 * opened at the row's line and column. The Cancel button only emits cancelRequested.
 */
#include "tools/sitecheck/site_check_widget.h"

#include "tools/sitecheck/site_problem_model.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace
{

QLabel *PlainLabel(const char *name)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1String(name));
    // Page names and links may hold "<" and "&".
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

SiteCheckWidget::SiteCheckWidget(QWidget *parent)
    : QDockWidget(QStringLiteral("Check Site"), parent), m_model(new SiteProblemModel(this))
{
    setObjectName(QStringLiteral("SiteCheck"));
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *progressRow = new QHBoxLayout;
    m_progress = PlainLabel("SiteCheckProgress");
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("SiteCheckCancel"));
    // Enabled only between begin() and end().
    m_cancel->setEnabled(false);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    layout->addLayout(progressRow);

    SiteCheckList = new QTreeView;
    SiteCheckList->setObjectName(QStringLiteral("SiteCheckList"));
    SiteCheckList->setRootIsDecorated(false);
    SiteCheckList->setItemsExpandable(false);
    SiteCheckList->setAllColumnsShowFocus(true);
    SiteCheckList->setUniformRowHeights(true); // thousands of rows lay out without measuring
    SiteCheckList->setModel(m_model);
    QHeaderView *header = SiteCheckList->header();
    header->setStretchLastSection(true);
    header->resizeSection(SiteProblemModel::PageColumn, header->defaultSectionSize() * 2);
    header->resizeSection(SiteProblemModel::LineColumn, header->defaultSectionSize() / 2);
    header->resizeSection(SiteProblemModel::ColumnColumn, header->defaultSectionSize() / 2);
    layout->addWidget(SiteCheckList, 1);
    m_summary = PlainLabel("SiteCheckSummary");
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    setWidget(body);

    connect(m_cancel, &QPushButton::clicked, this, &SiteCheckWidget::cancelRequested);
    connect(SiteCheckList, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (!index.isValid()) return;
        // The row's problem gives the full page path and the line and column, both counted from 0.
        const SiteProblem &p = m_model->problem(index.row());
        emit openRequested(p.page, p.line, p.column);
    });
}

void SiteCheckWidget::begin(const QString &root)
{
    m_root = root;
    // Counts restart with each check, because end() builds the summary from them.
    m_counts = {};
    m_model->reset(root);
    m_summary->clear();
    // The first batch replaces this text with the page count.
    m_progress->setText(QStringLiteral("Reading the folders of %1...").arg(root));
    m_cancel->setEnabled(true);
}

void SiteCheckWidget::addProblems(const QList<SiteProblem> &problems, int pagesChecked,
                                  int pagesTotal)
{
    // Casting p.kind to size_t indexes counts in SiteProblemKind order, as SiteCheckSummary
    // expects.
    for (const SiteProblem &p : problems)
        ++m_counts[size_t(p.kind)];
    m_model->append(problems);
    m_progress->setText(QStringLiteral("Checked %1 of %2 pages")
                            .arg(GroupedNumber(pagesChecked), GroupedNumber(pagesTotal)));
}

void SiteCheckWidget::end(const SiteCheckTotals &totals)
{
    m_cancel->setEnabled(false);
    m_progress->setText(totals.cancelled ? QStringLiteral("Cancelled")
                                         : QStringLiteral("Done: %1").arg(m_root));
    // The summary uses the counts of rows this widget received, not any counts kept by the run.
    m_summary->setText(SiteCheckSummary(totals, m_counts));
}
