#pragma once
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class Form1;
class QAction;
class QTabBar;

// Several documents in one window. The text area, the undo history, the
// document's file identity and its recovery copy always belong to the
// document shown; every other tab keeps its own parked (its text, history,
// file, saved flag, caret and copy) and trades places with the shown one
// when it is chosen. The file commands act on the shown document as they
// always have.
class DocumentTabs : public QObject
{
    Q_OBJECT
public:
    explicit DocumentTabs(Form1 &window);
    ~DocumentTabs() override;

    QTabBar *bar() const { return m_bar; }
    QAction *MenuFile_NewTab;        // Ctrl+T
    QAction *MenuFile_OpenInNewTab;  // Ctrl+Shift+O
    QAction *MenuFile_CloseTab;      // Ctrl+W
    QList<QAction *> movingActions;  // Ctrl+Tab, Ctrl+PgDn and back

    int count() const { return int(m_tabs.size()); }
    int current() const { return m_current; }
    void switchTo(int index);
    // A new document from the template, in a tab of its own.
    void newTab();
    // Shows the tab of `path` when it is open, else opens it in a new tab
    // (in the shown one when that is an untouched new document). False when
    // the file could not be opened.
    bool openInNewTab(const QString &path);
    int findTab(const QString &path) const;
    // Closes the tab after the save question; false when it stays.
    bool closeTab(int index);
    // The save question for each tab with unsaved changes, each shown in
    // turn; false as soon as one is cancelled. Then the open tabs are
    // remembered and the copies of parked documents go.
    bool confirmQuit(const QString &title);
    // The current document is now an untouched new one (start-up).
    void markPristine();
    // The tabs left open at the last quit, opened again; a file that has
    // gone is left out and counted in *missing.
    void restoreOpenTabs(int *missing);
    // The tab labels, after the shown document's name or saved flag changed.
    void refreshCurrentLabel();

signals:
    // Another document is shown: caption, size line and preview follow.
    void documentShown();

private:
    struct Tab;
    void swapShown(Tab &with);
    bool isPristine(int index) const;
    bool isModified(int index) const;
    void refreshLabel(int index);
    void rememberOpenTabs();
    void removeTab(int index);
    void onTabMoved(int from, int to);

    Form1 &m_window;
    QTabBar *m_bar;
    std::vector<std::unique_ptr<Tab>> m_tabs;
    int m_current = 0;
    bool m_switching = false;
};
