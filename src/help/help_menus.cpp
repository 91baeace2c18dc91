#include "help/help_menus.h"

#include "markup/template_options.h"
#include "state/shell.h"
#include "help/about_window.h"
#include "help/read_me_window.h"
#include "widgets/ui_helpers.h"
#include "help/what_they_said_window.h"

#include <QAction>
#include <QMenu>

namespace MakerLinks
{
QString WebSite()
{
    return QStringLiteral("http://") + QLatin1String(kMakerHost) + QLatin1Char('/');
}

QString PluginsPage()
{
    return WebSite() + QStringLiteral("plugins/");
}

QString SupportEmail()
{
    // The mail domain is the web host without its "www." label.
    QString domain = QLatin1String(kMakerHost);
    if (domain.startsWith(QLatin1String("www."))) domain.remove(0, 4);
    return QStringLiteral("support@") + domain;
}

QString MagazineSite()
{
    return QStringLiteral("http://www.pagecraft.example.org/");
}
} // namespace MakerLinks

HelpMenus::HelpMenus(QWidget *window, const EditorState &state, QAction *whatsThis)
    : QObject(window), m_window(window), m_state(state)
{
    MenuHelp = new QMenu(QStringLiteral("&Help"), window);
    MenuHelp->setObjectName(QStringLiteral("MenuHelp"));
    connect(AddNamedAction(MenuHelp, "MenuHelp_ReadMe", QStringLiteral("&View ReadMe...")),
            &QAction::triggered, this, &HelpMenus::showReadMe);
    connect(AddNamedAction(MenuHelp, "MenuHelp_About", QStringLiteral("&About Veltrano...")),
            &QAction::triggered, this, &HelpMenus::showAbout);
    connect(AddNamedAction(MenuHelp, "MenuHelp_WhatTheySaid",
                           QStringLiteral("Veltrano &Users' Comments...")),
            &QAction::triggered, this, &HelpMenus::showWhatTheySaid);
    insertWhatsThis(whatsThis);

    MenuOnline = new QMenu(QStringLiteral("&Online"), window);
    MenuOnline->setObjectName(QStringLiteral("MenuOnline"));
    auto link = [this](const char *name, const QString &caption, QString (*address)()) {
        connect(AddNamedAction(MenuOnline, name, caption), &QAction::triggered, this,
                [address] { ShellOpen(address()); });
    };
    link("MenuOnline_www", MakerLinks::WebSite(), MakerLinks::WebSite);
    link("MenuOnline_OfficialPlugins", QStringLiteral("&Official Plugins Page"),
         MakerLinks::PluginsPage);
    connect(
        AddNamedAction(MenuOnline, "MenuOnline_Email", QStringLiteral("&Email your queries...")),
        &QAction::triggered, this, [] { ShellMailTo(MakerLinks::SupportEmail()); });
    link("MenuOnline_DotNet", QStringLiteral("&PageCraft Magazine Online"),
         MakerLinks::MagazineSite);
}

void HelpMenus::insertWhatsThis(QAction *whatsThis)
{
    if (!whatsThis) return;
    QAction *first = MenuHelp->actions().value(0);
    MenuHelp->insertAction(first, whatsThis);
    MenuHelp->insertSeparator(first);
}

void HelpMenus::showReadMe()
{
    ReadMeNow window(m_window);
    window.exec();
}

void HelpMenus::showAbout()
{
    frmAbout about(m_state, m_window);
    about.exec();
}

void HelpMenus::showWhatTheySaid()
{
    ShowWhatTheySaid(m_window);
}
