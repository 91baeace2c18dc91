#include "filepane/file_list_widget.h"

#include "filepane/directory_listing.h"
#include "state/paths.h"

#include <QKeyEvent>
#include <QMouseEvent>

FileListWidget::FileListWidget(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit fileClicked(item->text()); });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit fileDoubleClicked(item->text()); });
}

void FileListWidget::setPattern(const QString &patterns)
{
    m_pattern = patterns;
    refresh();
}

bool FileListWidget::setDirectory(const QString &dir)
{
    return fill(NormalizeDirectory(dir));
}

void FileListWidget::refresh()
{
    if (!m_directory.isEmpty()) fill(m_directory);
}

bool FileListWidget::fill(const QString &dir)
{
    const std::optional<QStringList> names = ListMatchingFiles(dir, m_pattern);
    if (!names) return false;
    const QString keep = dir == m_directory ? selectedFile() : QString();
    clear();
    addItems(*names);
    m_directory = dir;
    if (!keep.isEmpty()) selectFile(keep);
    return true;
}

QString FileListWidget::selectedFile() const
{
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

QString FileListWidget::selectedFilePath() const
{
    const QString name = selectedFile();
    return name.isEmpty() ? QString() : JoinPath(m_directory, name);
}

bool FileListWidget::selectFile(const QString &name)
{
    const QList<QListWidgetItem *> found = findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    setCurrentItem(found.first());
    return true;
}

void FileListWidget::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    emit mousePressed(event->button());
}

void FileListWidget::keyPressEvent(QKeyEvent *event)
{
    const QString before = selectedFile();
    QListWidget::keyPressEvent(event);
    const QString after = selectedFile();
    if (!after.isEmpty() && after != before) emit fileClicked(after);
}
