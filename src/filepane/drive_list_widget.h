#pragma once
#include <QComboBox>

// Drive list: one entry per mounted user volume (see volumes.h). Its owner
// decides whether a chosen drive can be shown and, if not, puts the list back
// with setDrive(), since the file dialog and the side pane report the failure
// differently.
class DriveListWidget : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveListWidget(QWidget *parent = nullptr);

    // Root path of the selected drive.
    QString drive() const;
    // Selects the drive given by its root path (or by its entry text) without
    // emitting driveChanged. False, and no change, when it is not listed.
    bool setDrive(const QString &drive);
    // Re-reads the mounted volumes, keeping the selected drive when it is
    // still there.
    void refresh();

    void showPopup() override;

signals:
    // The user chose a different drive.
    void driveChanged(const QString &drive);

private:
    void userActivated(int index);
    QString m_shown;
};
