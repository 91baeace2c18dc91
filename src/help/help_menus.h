#pragma once
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;
struct EditorState;

// The maker's addresses, built from the host in template_options.h. Every
// link of the Online menu and the about box comes from here.
namespace MakerLinks
{
QString WebSite();      // the maker's home page
QString PluginsPage();  // the official plugins page on that site
QString SupportEmail(); // where users send their queries
QString MagazineSite(); // the web-design magazine we point readers to
} // namespace MakerLinks

// The "&Help" (MenuHelp) and "&Online" (MenuOnline) menus with their actions.
// The main window adds both to its menu bar; the windows they open are modal
// over `window`.
class HelpMenus : public QObject
{
    Q_OBJECT
public:
    // `state` supplies the user line of the about box and must outlive this
    // object. `whatsThis`, when given, heads the Help menu (see insertWhatsThis).
    HelpMenus(QWidget *window, const EditorState &state, QAction *whatsThis = nullptr);

    QMenu *helpMenu() const { return MenuHelp; }
    QMenu *onlineMenu() const { return MenuOnline; }

    // Puts `whatsThis` and a separator at the top of the Help menu.
    void insertWhatsThis(QAction *whatsThis);

    void showReadMe();
    void showAbout();
    void showWhatTheySaid();

private:
    QWidget *m_window;
    const EditorState &m_state;
    QMenu *MenuHelp;
    QMenu *MenuOnline;
};
