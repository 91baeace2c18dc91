#pragma once
#include <QTreeWidget>

// Directory list in the classic style: the directories from the drive's root
// down to the current directory, each indented below the one before, then
// the subdirectories of the current directory. A double click or Enter on an
// entry makes it the current directory; a single click only selects it.
class DirListWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit DirListWidget(QWidget *parent = nullptr);

    QString directory() const { return m_directory; }
    // Root of the drive the list shows (top entry).
    QString drive() const { return m_drive; }

    // Shows `dir`, keeping the drive when `dir` lies on it and starting from
    // "/" otherwise. False, and nothing changes, when `dir` cannot be listed.
    bool setDirectory(const QString &dir);
    // Shows `dir` on the drive with root `drive`; false, and nothing changes,
    // when `dir` cannot be listed.
    bool showDrive(const QString &drive, const QString &dir);
    // Re-reads the current directory's subdirectories.
    void refresh();

    // The directory of the selected entry ("" when none).
    QString selectedDirectory() const;

signals:
    // The current directory changed, by the user or by the calls above.
    void directoryChanged(const QString &dir);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // Nothing to draw: entries never fold, the indentation shows the tree.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    bool rebuild(const QString &drive, const QString &dir);
    void openItem(QTreeWidgetItem *item);

    QString m_drive;
    QString m_directory;
};
