#include "preview/browser_module.h"

#include "preview/browser_engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSurfaceFormat>

#include <unistd.h>

namespace
{

bool turnsSandboxOff(const QStringList &switches)
{
    for (const QString &s : switches)
        if (s == QLatin1String("--no-sandbox") || s.startsWith(QLatin1String("--no-sandbox=")))
            return true;
    return false;
}

// The switches the engine reads: its variable replaces the program's own.
QStringList engineSwitches(const QProcessEnvironment &environment, const QStringList &arguments)
{
    const QString flags = QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS");
    if (environment.contains(flags))
        return environment.value(flags).split(QRegularExpression(QStringLiteral("\\s+")),
                                              Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < arguments.size(); ++i)
        if (arguments[i].compare(QLatin1String("--webEngineArgs"), Qt::CaseInsensitive) == 0)
            return arguments.mid(i + 1);
    return {};
}

} // namespace

QString BrowserEngineRefusal(uint uid, const QProcessEnvironment &environment,
                             const QStringList &arguments)
{
    if (uid != 0 || environment.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")) ||
        turnsSandboxOff(engineSwitches(environment, arguments)))
        return QString();
    return QStringLiteral(
        "The preview cannot run as the root user: the browser engine refuses to start without its "
        "sandbox. Start Veltrano as a normal user, or set QTWEBENGINE_DISABLE_SANDBOX=1 to run the "
        "preview without its sandbox.");
}

QStringList BrowserModuleCandidates(const QString &programDir)
{
    const QString file = QString::fromLatin1(BrowserModuleName) + QStringLiteral(".so");
    QStringList candidates;
    for (const char *dir : {"/lib/", "/../lib/", "/../lib/veltrano/"})
        candidates << QFileInfo(programDir + QLatin1String(dir) + file).absoluteFilePath();
    return candidates;
}

QT_BEGIN_NAMESPACE
// Qt's own setter of the context it makes at start-up for AA_ShareOpenGLContexts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

void ShareOpenGLContexts()
{
    if (QOpenGLContext::globalShareContext()) return;
    // What the application object does at start-up when AA_ShareOpenGLContexts
    // is set before it: made then, the context loads the OpenGL driver, tens
    // of milliseconds of every start on X11, for a preview that may never be
    // shown.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
    QObject::connect(context, &QObject::destroyed,
                     [] { qt_gl_set_global_share_context(nullptr); });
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
    // The engine would end the editor with it: it is not even loaded.
    const uint uid = ::getuid() == 0 ? 0 : uint(::geteuid());
    const QString refusal = BrowserEngineRefusal(uid, QProcessEnvironment::systemEnvironment(),
                                                 QCoreApplication::arguments());
    if (!refusal.isEmpty()) {
        if (error) *error = refusal;
        return nullptr;
    }
    // The engine draws through a context shared with the application's and
    // crashes without one: it must exist before the engine's libraries load.
    ShareOpenGLContexts();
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
