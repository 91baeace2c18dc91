#pragma once
#include "tools/snippets/asp_snippets.h"
#include "tools/snippets/snippet_host.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The lower pane's "&ASP" tab: the include button with its file box on the
// frame `Command8`, the tag, output, If/Else/End If and server-variable
// buttons, and the heading `Label4`, whose text follows its width. The two
// pop-up menus `MenuASP` and `MenuASPIf` belong to the tab.
class AspTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AspTabWidget(SnippetHost host, QWidget *parent = nullptr);

    QMenu *serverVariableMenu() const { return MenuASP; }
    QMenu *ifMenu() const { return MenuASPIf; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButton(const QString &name, const QString &caption);
    void buildMenus();
    void popUp(QMenu *menu, QPushButton *under);
    void run(AspAction action, const QString &value = QString());

    SnippetHost m_host;
    QPushButton *Command8 = nullptr;
    QLineEdit *txtASPInclude = nullptr;
    QLabel *Label4 = nullptr;
    QMenu *MenuASP = nullptr;
    QMenu *MenuASPIf = nullptr;
};
