#include "filepane/drive_list_widget.h"

#include "filepane/volumes.h"

#include <QStyle>

DriveListWidget::DriveListWidget(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    refresh();
    connect(this, &QComboBox::activated, this, &DriveListWidget::userActivated);
}

QString DriveListWidget::drive() const
{
    return currentData().toString();
}

bool DriveListWidget::setDrive(const QString &drive)
{
    int index = findData(drive);
    if (index < 0) index = findText(drive);
    if (index < 0) return false;
    setCurrentIndex(index);
    m_shown = itemData(index).toString();
    return true;
}

void DriveListWidget::refresh()
{
    const QString keep = drive();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QSignalBlocker blocker(this);
    clear();
    for (const Volume &volume : ListVolumes())
        addItem(icon, volume.label(), volume.rootPath);
    if (keep.isEmpty() || !setDrive(keep)) setDrive(itemData(0).toString());
}

void DriveListWidget::showPopup()
{
    // Media mounted since the last look appear when the list is opened.
    refresh();
    QComboBox::showPopup();
}

void DriveListWidget::userActivated(int index)
{
    const QString chosen = itemData(index).toString();
    if (chosen == m_shown) return;
    m_shown = chosen;
    emit driveChanged(chosen);
}
