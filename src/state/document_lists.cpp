#include "state/document_lists.h"

#include "state/paths.h"
#include "state/settings_files.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// Larger files are not ours: nothing is read from them.
constexpr qint64 kLargestListFile = 256 * 1024;

QStringList readList(const QString &name)
{
    const QString path = SettingsFilePath(name);
    QStringList lines;
    if (QFileInfo(path).size() > kLargestListFile || !ReadTextLines(path, &lines)) return {};
    return lines;
}

bool usablePath(const QString &path)
{
    return !path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(0));
}

} // namespace

// One tab a line: "line<TAB>column<TAB>path"; the first line "current <n>".
OpenTabs ReadOpenTabs()
{
    OpenTabs open;
    const QStringList lines = readList(SettingsFiles::OpenTabs);
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("current "))) {
            open.current = qMax(0, line.mid(8).toInt());
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 3) continue;
        OpenTab tab;
        tab.line = qMax(0, fields[0].toInt());
        tab.column = qMax(0, fields[1].toInt());
        tab.path = fields.mid(2).join(QLatin1Char('\t'));
        if (!usablePath(tab.path)) continue;
        open.tabs.push_back(tab);
        if (int(open.tabs.size()) == kMostOpenTabs) break;
    }
    if (open.current >= int(open.tabs.size())) open.current = 0;
    return open;
}

bool WriteOpenTabs(const OpenTabs &open, QString *error)
{
    QStringList lines{QStringLiteral("current ") + QString::number(open.current)};
    for (const OpenTab &tab : open.tabs)
        lines << QString::number(tab.line) + QLatin1Char('\t') + QString::number(tab.column) +
                     QLatin1Char('\t') + tab.path;
    return WriteTextLines(SettingsFilePath(SettingsFiles::OpenTabs), lines, error);
}

QStringList ReadRecentFiles()
{
    QStringList files;
    for (const QString &path : readList(SettingsFiles::RecentFiles)) {
        if (usablePath(path) && !files.contains(path)) files << path;
        if (files.size() == kMostRecentFiles) break;
    }
    return files;
}

bool WriteRecentFiles(const QStringList &files, QString *error)
{
    return WriteTextLines(SettingsFilePath(SettingsFiles::RecentFiles), files, error);
}

QStringList WithRecentFile(QStringList files, const QString &path)
{
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kMostRecentFiles)
        files.removeLast();
    return files;
}
