#include "filepane/dir_list_widget.h"

#include "filepane/directory_listing.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace
{
constexpr int PathRole = Qt::UserRole;
}

DirListWidget::DirListWidget(QWidget *parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setUniformRowHeights(true);
    setIndentation(fontMetrics().height() * 3 / 4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { openItem(item); });
}

bool DirListWidget::setDirectory(const QString &dir)
{
    return showDrive(m_drive.isEmpty() ? QStringLiteral("/") : m_drive, dir);
}

bool DirListWidget::showDrive(const QString &drive, const QString &dir)
{
    const QString target = NormalizeDirectory(dir);
    const QString top =
        IsWithinDirectory(target, drive) ? NormalizeDirectory(drive) : QStringLiteral("/");
    const bool changed = target != m_directory;
    if (!rebuild(top, target)) return false;
    if (changed) emit directoryChanged(m_directory);
    return true;
}

void DirListWidget::refresh()
{
    if (!m_directory.isEmpty()) rebuild(m_drive, m_directory);
}

QString DirListWidget::selectedDirectory() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(0, PathRole).toString();
}

bool DirListWidget::rebuild(const QString &drive, const QString &dir)
{
    const std::optional<QStringList> subdirectories = ListSubdirectories(dir);
    if (!subdirectories) return false;

    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    clear();
    QTreeWidgetItem *current = nullptr;
    const QStringList chain = DirectoryChain(drive, dir);
    for (const QString &path : chain) {
        auto *item = current ? new QTreeWidgetItem(current) : new QTreeWidgetItem(this);
        const bool isTop = current == nullptr;
        item->setText(0, isTop ? path : QFileInfo(path).fileName());
        item->setIcon(0, isTop ? driveIcon : openIcon);
        item->setData(0, PathRole, path);
        current = item;
    }
    for (const QString &name : *subdirectories) {
        auto *item = new QTreeWidgetItem(current);
        item->setText(0, name);
        item->setIcon(0, closedIcon);
        item->setData(0, PathRole,
                      chain.last() == QLatin1String("/") ? QLatin1Char('/') + name
                                                         : chain.last() + QLatin1Char('/') + name);
    }
    expandAll();
    setCurrentItem(current);
    scrollToItem(current);

    m_drive = chain.first();
    m_directory = chain.last();
    return true;
}

void DirListWidget::openItem(QTreeWidgetItem *item)
{
    if (!item) return;
    const QString path = item->data(0, PathRole).toString();
    if (path != m_directory) showDrive(m_drive, path);
}

void DirListWidget::keyPressEvent(QKeyEvent *event)
{
    // Enter changes directory here and must not reach the dialog's default
    // button as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        openItem(currentItem());
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}
