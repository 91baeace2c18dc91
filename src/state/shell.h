#pragma once
#include <QString>

// Hands an address or a file to the desktop, which opens it with the
// program the user chose for it. Returns whether the desktop accepted it.
bool ShellOpen(const QString &target);
bool ShellMailTo(const QString &address);
