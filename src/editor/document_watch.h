#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class DocumentController;
class QWidget;

// Asks the document to look for changes other programs made to its file
// whenever `window` becomes active, and soon after the file changes while it
// is active, so the user hears of them while working here.
class DocumentWatch : public QObject
{
public:
    DocumentWatch(QWidget *window, DocumentController &document);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(const QString &path);
    void check();

    QWidget *m_window;
    DocumentController &m_document;
    QFileSystemWatcher m_files;
    QTimer m_soon;
};
