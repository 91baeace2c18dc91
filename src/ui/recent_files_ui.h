#pragma once
#include <QObject>
#include <QStringList>

class Form1;
class QMenu;

// File > "Recent Files": the last documents opened or saved, newest first,
// kept in the settings folder. Choosing one shows it in a tab; a file that
// has gone is offered for removal from the list.
class RecentFilesUi : public QObject
{
    Q_OBJECT
public:
    explicit RecentFilesUi(Form1 &window);

    QMenu *menu() const { return m_menu; }
    // The document was read from or written to `path`.
    void noteFile(const QString &path);
    QStringList files() const { return m_files; }

private:
    void rebuild();
    void open(const QString &path);

    Form1 &m_window;
    QMenu *m_menu;
    QStringList m_files;
};
