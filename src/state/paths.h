#pragma once
#include <QString>

// The two directories the program keeps its files in, looked up afresh at
// every use (a test or the user may point XDG_CONFIG_HOME/TMPDIR elsewhere).

// Settings directory: $XDG_CONFIG_HOME/veltrano (default ~/.config/veltrano),
// created on demand. No trailing separator unless it is the root. "" when it
// cannot be made.
QString GetWinPath();

// Private temporary directory $TMPDIR/veltrano-<uid>/ (or /tmp/...), mode 0700,
// with a trailing separator. "" when it is a symlink, not ours, or cannot be
// made: the program never falls back to a shared world-writable place.
QString GetTmpPath();

// dir + "/" + name without doubling the separator of a root or of a directory
// that already ends in one.
QString JoinPath(const QString &dir, const QString &name);

// dir with exactly one trailing separator.
QString WithTrailingSlash(const QString &dir);

// Path of a settings file (see settings_files.h) in the settings directory.
QString SettingsFilePath(const QString &fileName);
