#pragma once
#include <QString>
#include <QStringList>

class NetWindows;

// The file name of the network module, without its suffix.
inline constexpr char NetModuleName[] = "veltrano-net";

// Where the module is looked for, in order, for a program in `programDir`:
// beside it in "lib" (the build tree), then "../lib" (the build tree's tests
// and benchmarks) and "../lib/veltrano" (an installed program).
QStringList NetModuleCandidates(const QString &programDir);

// Replaces the places looked in (tests use it to show a missing module).
void SetNetModuleCandidates(const QStringList &paths);

// Loads the module on first call and returns its windows, or nullptr with the
// reason in `error`. Later calls return the same object without loading again.
NetWindows *LoadNetModule(QString *error);

// Whether Qt Network is in this process (for tests and the start-up
// benchmark: it must not be before a network window is first asked for).
bool NetworkLibraryLoaded();
