#include "plugins/startup_plugins.h"

#include "state/paths.h"
#include "state/settings_files.h"

#include <QFileInfo>

namespace
{

QString ListPath()
{
    return SettingsFilePath(SettingsFiles::StartupPlugins);
}

} // namespace

QStringList ReadStartupPlugins()
{
    QStringList lines;
    if (!ReadTextLines(ListPath(), &lines)) return {};
    return lines;
}

QStringList StartupPluginEntries()
{
    QStringList lines;
    if (!ReadTextLines(ListPath(), &lines)) return {};
    if (lines.isEmpty() && QFileInfo(ListPath()).size() == 0) lines << QString();
    return lines;
}

bool WriteStartupPlugins(const QStringList &entries, QString *error)
{
    QStringList lines;
    for (const QString &entry : entries) {
        if (!entry.isEmpty()) lines << entry;
    }
    return WriteTextLines(ListPath(), lines, error);
}

QString PluginEntryFor(const QString &dir, const QString &fileName)
{
    if (fileName.right(4).toLower() != QLatin1String(".vlp")) return QString();
    return JoinPath(dir, fileName);
}
