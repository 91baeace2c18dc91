#pragma once
#include <QString>
#include <QStringList>

// The start-up plugin list "vltset02.dat" in the settings directory: the full
// path of one plugin file a line, read in that order at every start. A
// missing or empty file means no plugin.

// The lines the start-up step reads (an empty line in the middle included).
QStringList ReadStartupPlugins();

// The entries the selection window shows: the lines of the file, where a
// zero-length file gives one empty entry.
QStringList StartupPluginEntries();

// Replaces the file with the entries that are not empty. False, with *error
// set, when it could not be written; the old list then stays.
bool WriteStartupPlugins(const QStringList &entries, QString *error = nullptr);

// The entry "&Add >" makes of a file chosen in `dir`: the full path, when the
// name ends in ".vlp" in any capitals; "" for any other name.
QString PluginEntryFor(const QString &dir, const QString &fileName);
