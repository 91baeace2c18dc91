#pragma once
#include <QString>

struct FileDialogArgs;
struct Profile;

// What the profile commands need from the main window: its settings as a
// profile, the file dialog and messages. The main window answers with its
// menus and options; tests answer with a recording stand-in.
class ProfileHost
{
public:
    virtual ~ProfileHost() = default;

    // The settings in force, and putting a profile's settings in force.
    virtual Profile currentSettings() const = 0;
    virtual void applySettings(const Profile &profile) = 0;
    // "&Auto-Save Profile on exit" becomes usable (once a profile was loaded).
    virtual void enableAutoSave() = 0;
    virtual void infoBarChanged() = 0; // InfoBarCaptioneer

    // The program's file dialog; the answer is left in Shared().ChosenPath
    // and Shared().ChosenFile.
    virtual void chooseFile(const FileDialogArgs &args) = 0;
    // Yes/No question boxes, with the question or the error icon.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    virtual bool askYesNoError(const QString &title, const QString &text) = 0;
    virtual void warn(const QString &title, const QString &text) = 0;
    virtual void error(const QString &title, const QString &text) = 0;
};
