#include "ui/browser_module.h"

#include "ui/browser_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>

QStringList BrowserModuleCandidates(const QString &programDir)
{
    const QString file = QString::fromLatin1(BrowserModuleName) + QStringLiteral(".so");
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

void SetBrowserModuleCandidates(const QStringList &paths)
{
    candidateOverride() = paths;
}

BrowserEngineFactory *LoadBrowserModule(QString *error)
{
    static BrowserEngineFactory *factory = nullptr;
    static QString lastError;
    if (factory) return factory;
    // The engine draws through a context shared with the application's; it
    // crashes without one, and that can only be set up before the
    // application object exists (PrepareApplication).
    if (!QOpenGLContext::globalShareContext()) {
        if (error)
            *error = QStringLiteral("The web engine needs shared OpenGL contexts, which this "
                                    "program did not set up when it started.");
        return nullptr;
    }
    const QStringList candidates =
        candidateOverride().isEmpty()
            ? BrowserModuleCandidates(QCoreApplication::applicationDirPath())
            : candidateOverride();
    lastError = QStringLiteral("The web engine module \"%1\" was not found in:\n%2")
                    .arg(QString::fromLatin1(BrowserModuleName), candidates.join(QLatin1Char('\n')));
    for (const QString &path : candidates) {
        if (!QFile::exists(path)) continue;
        QPluginLoader loader(path); // the module stays loaded for the process
        factory = qobject_cast<BrowserEngineFactory *>(loader.instance());
        if (factory) return factory;
        lastError = loader.errorString();
    }
    if (error) *error = lastError;
    return nullptr;
}

bool WebEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}
