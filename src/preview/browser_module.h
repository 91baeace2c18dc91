#pragma once
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class BrowserEngineFactory;

// The file name of the web engine module, without its suffix.
inline constexpr char BrowserModuleName[] = "veltrano-webpreview";

// Where the module is looked for, in order, for a program in `programDir`:
// beside it in "lib" (the build tree), then "../lib" (the build tree's
// tests and benchmarks) and "../lib/veltrano" (an installed program).
QStringList BrowserModuleCandidates(const QString &programDir);

// Replaces the places looked in (tests use it to show a missing module).
void SetBrowserModuleCandidates(const QStringList &paths);

// Why the web engine would refuse to start, or "" when it would start. Run
// by root (uid 0), it ends the whole process when the first page is made,
// unless its sandbox is off: QTWEBENGINE_DISABLE_SANDBOX set (to anything),
// or --no-sandbox among QTWEBENGINE_CHROMIUM_FLAGS (when that is set) or
// else among the program's `arguments` after --webEngineArgs.
QString BrowserEngineRefusal(uint uid, const QProcessEnvironment &environment,
                             const QStringList &arguments);

// The OpenGL context shared by all (Qt::AA_ShareOpenGLContexts), made as the
// application object makes it, once, the first time it is needed: the web
// engine draws through it. Needs the application object.
void ShareOpenGLContexts();

// Loads the module on first call and returns its factory, or nullptr with the
// reason in `error`. Later calls return the same factory without loading again.
// Until it is loaded, BrowserEngineRefusal for this process is checked first;
// the shared OpenGL context is made before the engine's libraries load.
BrowserEngineFactory *LoadBrowserModule(QString *error);

// Whether the web engine's libraries are in this process (for tests and the
// start-up benchmark: they must not be before the preview is first shown).
bool WebEngineLoaded();
