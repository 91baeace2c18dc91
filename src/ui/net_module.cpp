#include "ui/net_module.h"

#include "netwindows/net_windows.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>

QStringList NetModuleCandidates(const QString &programDir)
{
    const QString file = QString::fromLatin1(NetModuleName) + QStringLiteral(".so");
    QStringList candidates;
    for (const char *dir : {"/lib/", "/../lib/", "/../lib/veltrano/"})
        candidates << QFileInfo(programDir + QLatin1String(dir) + file).absoluteFilePath();
    return candidates;
}

static QStringList &candidateOverride()
{
    static QStringList paths;
    return paths;
}

void SetNetModuleCandidates(const QStringList &paths)
{
    candidateOverride() = paths;
}

NetWindows *LoadNetModule(QString *error)
{
    static NetWindows *windows = nullptr;
    if (windows) return windows;
    const QStringList candidates = candidateOverride().isEmpty()
                                       ? NetModuleCandidates(QCoreApplication::applicationDirPath())
                                       : candidateOverride();
    QString reason =
        QStringLiteral("The network module \"%1\" was not found in:\n%2")
            .arg(QString::fromLatin1(NetModuleName), candidates.join(QLatin1Char('\n')));
    for (const QString &path : candidates) {
        if (!QFile::exists(path)) continue;
        QPluginLoader loader(path); // the module stays loaded for the process
        windows = qobject_cast<NetWindows *>(loader.instance());
        if (windows) return windows;
        reason = loader.errorString();
    }
    if (error) *error = reason;
    return nullptr;
}

bool NetworkLibraryLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Network");
}
