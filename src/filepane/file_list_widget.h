#pragma once
#include <QListWidget>

// File list: the files of one directory that match a ";"-separated wildcard
// pattern list (see file_patterns.h), sorted by name.
class FileListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit FileListWidget(QWidget *parent = nullptr);

    QString pattern() const { return m_pattern; }
    // Sets the pattern list and re-reads the directory.
    void setPattern(const QString &patterns);

    QString directory() const { return m_directory; }
    // Lists `dir`; false, and the list stays as it was, when `dir` cannot be
    // listed.
    bool setDirectory(const QString &dir);
    // Re-reads the directory (a file may have been saved there), keeping the
    // selection when the file is still there.
    void refresh();

    // Name of the selected file, "" when none.
    QString selectedFile() const;
    // Full path of the selected file, "" when none.
    QString selectedFilePath() const;
    // Selects the file named `name` without emitting fileClicked.
    bool selectFile(const QString &name);

signals:
    // The user selected a file, by a click or by moving with the keyboard.
    void fileClicked(const QString &name);
    void fileDoubleClicked(const QString &name);
    // Any mouse button went down over the list, after the selection followed
    // the press; the side pane starts dragging the selected file from here.
    void mousePressed(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool fill(const QString &dir);

    QString m_pattern;
    QString m_directory;
};
