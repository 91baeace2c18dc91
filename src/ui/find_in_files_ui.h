#pragma once
#include <QObject>
#include <QString>

class Form1;
class FindInFilesWidget;
class QAction;
class QDockWidget;

// Edit > "Find in Files...": a pane docked under the text that searches the
// open project's files or a folder. The pane is built on first use, so
// start-up makes none of it. A chosen match opens at its line.
class FindInFilesUi : public QObject
{
    Q_OBJECT
public:
    explicit FindInFilesUi(Form1 &window);

    QAction *MenuEdit_FindInFiles; // "Find in Files...", Ctrl+Shift+F

    void open();
    // nullptr until the pane was first opened.
    QDockWidget *dock() const { return m_dock; }
    FindInFilesWidget *pane() const { return m_pane; }

private:
    void build();
    // The project's folder, else the document's, else nothing.
    QString suggestedFolder() const;

    Form1 &m_window;
    QDockWidget *m_dock = nullptr;
    FindInFilesWidget *m_pane = nullptr;
    QString m_suggested; // the folder last put in the box for the user
};
