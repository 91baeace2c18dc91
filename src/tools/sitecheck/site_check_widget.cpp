#include "tools/sitecheck/site_check_widget.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

enum Column { PageColumn, LineColumn, ColumnColumn, ProblemColumn };
enum Role { PathRole = Qt::UserRole, LineRole, ColumnRole };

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
    : QDockWidget(QStringLiteral("Check Site"), parent)
{
    setObjectName(QStringLiteral("SiteCheck"));
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    auto *progressRow = new QHBoxLayout;
    m_progress = PlainLabel("SiteCheckProgress");
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("SiteCheckCancel"));
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    layout->addLayout(progressRow);

    SiteCheckList = new QTreeWidget;
    SiteCheckList->setObjectName(QStringLiteral("SiteCheckList"));
    SiteCheckList->setRootIsDecorated(false);
    SiteCheckList->setUniformRowHeights(true); // thousands of rows lay out without measuring
    SiteCheckList->setHeaderLabels({QStringLiteral("Page"), QStringLiteral("Line"),
                                    QStringLiteral("Column"), QStringLiteral("Problem")});
    SiteCheckList->header()->setStretchLastSection(true);
    layout->addWidget(SiteCheckList, 1);
    m_summary = PlainLabel("SiteCheckSummary");
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    setWidget(body);

    connect(m_cancel, &QPushButton::clicked, this, &SiteCheckWidget::cancelRequested);
    connect(SiteCheckList, &QTreeWidget::itemActivated, this, &SiteCheckWidget::activated);
}

void SiteCheckWidget::begin(const QString &root)
{
    m_root = root;
    m_counts = {};
    SiteCheckList->clear();
    m_summary->clear();
    m_progress->setText(QStringLiteral("Reading the folders of %1...").arg(root));
    m_cancel->setEnabled(true);
}

void SiteCheckWidget::addProblems(const QList<SiteProblem> &problems, int pagesChecked,
                                  int pagesTotal)
{
    const QDir root(m_root);
    QList<QTreeWidgetItem *> rows;
    rows.reserve(problems.size());
    for (const SiteProblem &p : problems) {
        // Shown from 1, as people count lines; kept from 0 for opening.
        auto *row = new QTreeWidgetItem({root.relativeFilePath(p.page), QString::number(p.line + 1),
                                         QString::number(p.column + 1), ProblemMessage(p, m_root)});
        row->setData(PageColumn, PathRole, p.page);
        row->setData(PageColumn, LineRole, p.line);
        row->setData(PageColumn, ColumnRole, p.column);
        rows.append(row);
        ++m_counts[size_t(p.kind)];
    }
    // One insertion per batch: the view lays out once.
    SiteCheckList->addTopLevelItems(rows);
    if (rows.size() == SiteCheckList->topLevelItemCount())
        SiteCheckList->resizeColumnToContents(PageColumn);
    m_progress->setText(QStringLiteral("Checked %1 of %2 pages")
                            .arg(GroupedNumber(pagesChecked), GroupedNumber(pagesTotal)));
}

void SiteCheckWidget::end(const SiteCheckTotals &totals)
{
    m_cancel->setEnabled(false);
    m_progress->setText(totals.cancelled ? QStringLiteral("Cancelled")
                                         : QStringLiteral("Done: %1").arg(m_root));
    m_summary->setText(SiteCheckSummary(totals, m_counts));
}

void SiteCheckWidget::activated(QTreeWidgetItem *item)
{
    if (!item) return;
    emit openRequested(item->data(PageColumn, PathRole).toString(),
                       item->data(PageColumn, LineRole).toInt(),
                       item->data(PageColumn, ColumnRole).toInt());
}
