#include "ui/profile_ui.h"

#include "profiles/profile.h"
#include "profiles/select_startup_profile_dialog.h"
#include "ui/editing_services.h"
#include "ui/main_window.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

ProfileUi::ProfileUi(Form1 &window)
    : QObject(&window), m_window(window), m_controller(window.state(), *this)
{
    MenuProfiles = new QMenu(QStringLiteral("&Profiles"), &window);
    MenuProfiles->setObjectName(QStringLiteral("MenuProfiles"));
    MenuProfiles_CreateNewUserProfile =
        AddNamedAction(MenuProfiles, "MenuProfiles_CreateNewUserProfile",
                       QStringLiteral("&Save current settings as profile..."),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    MenuProfiles_OpenProfile = AddNamedAction(MenuProfiles, "MenuProfiles_OpenProfile",
                                              QStringLiteral("&Open User Profile..."),
                                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2));
    MenuProfiles->addSeparator();
    MenuProfiles_SelectStartupProfile =
        AddNamedAction(MenuProfiles, "MenuProfiles_SelectStartupProfile",
                       QStringLiteral("Select profile to &load at startup..."),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3));
    MenuProfile_AutoSave = AddNamedAction(MenuProfiles, "MenuProfile_AutoSave",
                                          QStringLiteral("&Auto-Save Profile on exit"));
    MenuProfile_AutoSave->setCheckable(true);
    MenuProfile_AutoSave->setEnabled(false);

    connect(MenuProfiles_CreateNewUserProfile, &QAction::triggered, this,
            [this]() { m_controller.CreateNewUserProfile(); });
    connect(MenuProfiles_OpenProfile, &QAction::triggered, this,
            [this]() { m_controller.OpenProfile(); });
    connect(MenuProfiles_SelectStartupProfile, &QAction::triggered, this, [this]() {
        SelectStartupProfile dialog(&m_window);
        dialog.exec();
    });
}

void ProfileUi::autoSaveAtExit()
{
    m_controller.AutoSave(MenuProfile_AutoSave->isChecked());
}

Profile ProfileUi::currentSettings() const
{
    const EditorState &s = m_window.state();
    const EditingServices &editing = *m_window.editing();
    Profile p;
    p.CustomCode = Shared().CustomCode;
    p.PromptForSave = m_window.promptForSave();
    p.AlwaysSave = !p.PromptForSave;
    p.AutoSave = MenuProfile_AutoSave->isChecked();
    p.Var_Body_margins = s.Var_Body_margins;
    p.Var_Body_text = s.Var_Body_text;
    p.Var_Body_alink = s.Var_Body_alink;
    p.Var_Body_vlink = s.Var_Body_vlink;
    p.Var_Body_link = s.Var_Body_link;
    p.Var_Body_background = s.Var_Body_background;
    p.Var_Body_bgcolor = s.Var_Body_bgcolor;
    p.Users_URL = s.Users_URL;
    p.Users_Email = s.Users_Email;
    p.Users_Org = s.Users_Org;
    p.Users_Name = s.Users_Name;
    p.options = m_window.templateOptions();
    p.FontCourier = editing.MenuFormat_FontCourier->isChecked();
    p.FontFixedsys = editing.MenuFormat_FontFixedsys->isChecked();
    p.AutoReplaceDrives = editing.MenuFormat_AutoReplaceDrives->isChecked();
    p.AutoCorrect = editing.MenuFormat_AutoCorrect->isChecked();
    return p;
}

void ProfileUi::applySettings(const Profile &p)
{
    EditorState &s = m_window.state();
    EditingServices &editing = *m_window.editing();
    Shared().CustomCode = p.CustomCode;
    m_window.setPromptForSave(p.asksBeforeSaving());
    MenuProfile_AutoSave->setChecked(p.AutoSave);
    s.Var_Body_margins = p.Var_Body_margins;
    s.Var_Body_text = p.Var_Body_text;
    s.Var_Body_alink = p.Var_Body_alink;
    s.Var_Body_vlink = p.Var_Body_vlink;
    s.Var_Body_link = p.Var_Body_link;
    s.Var_Body_background = p.Var_Body_background;
    s.Var_Body_bgcolor = p.Var_Body_bgcolor;
    s.Users_URL = p.Users_URL;
    s.Users_Email = p.Users_Email;
    s.Users_Org = p.Users_Org;
    s.Users_Name = p.Users_Name;
    m_window.templateOptions() = p.options;
    // The Fixedsys line alone decides the font.
    editing.useFont(p.FontFixedsys);
    editing.MenuFormat_AutoReplaceDrives->setChecked(p.AutoReplaceDrives);
    editing.MenuFormat_AutoCorrect->setChecked(p.AutoCorrect);
}

void ProfileUi::enableAutoSave()
{
    MenuProfile_AutoSave->setEnabled(true);
}

void ProfileUi::infoBarChanged()
{
    m_window.InfoBarCaptioneer();
}

void ProfileUi::chooseFile(const FileDialogArgs &args)
{
    ShowFileDialog(args, &m_window);
}

bool ProfileUi::askYesNo(const QString &title, const QString &text)
{
    return ShowPlainMessage(&m_window, QMessageBox::Question, title, text,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool ProfileUi::askYesNoError(const QString &title, const QString &text)
{
    return ShowPlainMessage(&m_window, QMessageBox::Critical, title, text,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ProfileUi::warn(const QString &title, const QString &text)
{
    ShowPlainMessage(&m_window, QMessageBox::Warning, title, text);
}

void ProfileUi::error(const QString &title, const QString &text)
{
    ShowPlainMessage(&m_window, QMessageBox::Critical, title, text);
}
