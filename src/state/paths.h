#pragma once
#include <QString>

// The two directories the program keeps its files in, looked up afresh at
// every use (a test or the user may point XDG_CONFIG_HOME/TMPDIR elsewhere).

// Settings directory: $XDG_CONFIG_HOME/veltrano (default ~/.config/veltrano),
// created on demand. No trailing separator unless it is the root. "" when it
// cannot be made.
QString GetWinPath();

// Private temporary directory $TMPDIR/veltrano-<uid>/ (or /tmp/...), mode 0700,
// with a trailing separator. When that place is a symlink, not a folder, not
// ours, writable by others or cannot be made, a folder veltrano-tmp/ under
// $XDG_RUNTIME_DIR, else under $XDG_CACHE_HOME (~/.cache), checked the same
// way. "" when none is safe: the program never uses a place others can write.
QString GetTmpPath();

// What GetTmpPath() chose, and why the usual place was refused.
struct TmpDirChoice {
    QString path;            // as GetTmpPath() returns it
    QString problem;         // "/tmp/veltrano-0 is a symbolic link"; "" when it was used
    QString fallbackProblem; // why no fallback was safe either, when path is ""
};
TmpDirChoice ChooseTmpDir();

// dir + "/" + name without doubling the separator of a root or of a directory
// that already ends in one.
QString JoinPath(const QString &dir, const QString &name);

// dir with exactly one trailing separator.
QString WithTrailingSlash(const QString &dir);

// Path of a settings file (see settings_files.h) in the settings directory.
QString SettingsFilePath(const QString &fileName);
