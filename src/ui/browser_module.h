#pragma once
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

// Loads the module on first call and returns its factory, or nullptr with the
// reason in `error`. Later calls return the same factory without loading again.
BrowserEngineFactory *LoadBrowserModule(QString *error);

// Whether the web engine's libraries are in this process (for tests and the
// start-up benchmark: they must not be before the preview is first shown).
bool WebEngineLoaded();
