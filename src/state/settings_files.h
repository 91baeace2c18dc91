#pragma once
#include <QString>
#include <QList>
#include <QStringList>

// The small settings files kept in the settings directory. There is no file
// with the digit 5.
namespace SettingsFiles
{
inline const QString UserDetails = QStringLiteral("vltset01.dat");    // name, org, e-mail, web
inline const QString StartupPlugins = QStringLiteral("vltset02.dat"); // one plugin path a line
inline const QString StartupProfile = QStringLiteral("vltset03.dat"); // line 1: profile path
inline const QString QuickLinks = QStringLiteral("vltset04.dat");     // one linked file a line
inline const QString SidePane = QStringLiteral("vltset06.dat");       // drive, directory
inline const QString View = QStringLiteral("vltview.dat");           // text area options
inline const QString OpenTabs = QStringLiteral("vlttabs.dat");       // the tabs left open
inline const QString RecentFiles = QStringLiteral("vltrecent.dat");  // newest first
inline const QString FindInFiles = QStringLiteral("vltfind.dat");    // the last search through files
} // namespace SettingsFiles

// Reads a text file line by line; a line ends at CR LF, a lone CR or a lone
// LF. Returns false when the file does not exist or cannot be read.
bool ReadTextLines(const QString &path, QStringList *lines);

// The "Name=value" lines of a settings file, as written (lines without "="
// left out); empty when it cannot be read.
struct NamedValue {
    QString name, value;
};
QList<NamedValue> ReadNamedValues(const QString &path);

// Writes every line followed by CR LF, replacing the file atomically. On
// failure the old file is left as it was and *error says why.
bool WriteTextLines(const QString &path, const QStringList &lines, QString *error = nullptr);
