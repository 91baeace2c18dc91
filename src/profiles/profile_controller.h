#pragma once
#include <QString>

class ProfileHost;
struct EditorState;

// The profile commands: saving the settings as a profile, loading one (from
// the menu or at start-up) and the automatic save at exit. The current
// profile is EditorState::CurrentProfile (full path) and AnyProfile (its name).
class ProfileController
{
public:
    ProfileController(EditorState &state, ProfileHost &host);

    // Reads and applies the profile at WhereItsAt. Read to its end, it
    // becomes the current profile and auto-save becomes usable; true then.
    bool ParseProfile(const QString &WhereItsAt);

    // "&Save current settings as profile..."
    void CreateNewUserProfile();
    // "&Open User Profile..."
    void OpenProfile();
    // The start-up step: the profile named in "vltset03.dat", silently.
    void LoadStartupProfile();
    // At exit, when `autoSave` is checked: the settings written into the
    // current profile. A failed write is reported; the caller still closes.
    void AutoSave(bool autoSave);

private:
    bool writeProfile(const QString &path);

    EditorState &m_state;
    ProfileHost &m_host;
};

// "vltset03.dat": line 1 is the start-up profile's full path, or empty for none.
QString ReadStartupProfile();
bool WriteStartupProfile(const QString &path, QString *error = nullptr);
