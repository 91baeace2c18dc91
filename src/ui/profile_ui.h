#pragma once
#include "profiles/profile_controller.h"
#include "profiles/profile_host.h"

#include <QObject>

class Form1;
class QAction;
class QMenu;

// The main window's side of profiles: the "&Profiles" menu, and the window's
// settings read into a profile and put in force from one.
class ProfileUi : public QObject, public ProfileHost
{
    Q_OBJECT
public:
    explicit ProfileUi(Form1 &window);

    ProfileController &controller() { return m_controller; }

    QMenu *MenuProfiles;
    QAction *MenuProfiles_CreateNewUserProfile;
    QAction *MenuProfiles_OpenProfile;
    QAction *MenuProfiles_SelectStartupProfile;
    QAction *MenuProfile_AutoSave; // disabled until a profile is loaded

    // The shut-down step: the current profile rewritten when auto-save is on.
    void autoSaveAtExit();

    // ProfileHost
    Profile currentSettings() const override;
    void applySettings(const Profile &profile) override;
    void enableAutoSave() override;
    void infoBarChanged() override;
    void chooseFile(const FileDialogArgs &args) override;
    bool askYesNo(const QString &title, const QString &text) override;
    bool askYesNoError(const QString &title, const QString &text) override;
    void warn(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;

private:
    Form1 &m_window;
    ProfileController m_controller;
};
