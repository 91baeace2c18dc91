#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// What the drive, directory and file lists read from the disk, kept free of
// widgets so tests can call it directly.

enum class DirectoryAccess {
    Ok,          // the directory can be listed
    Unavailable, // missing, not a directory, or its device is not there
    Unreadable,  // present but listing it fails (permissions, I/O error)
};

// Tries to open `dir` for listing.
DirectoryAccess CheckDirectoryAccess(const QString &dir);

// Absolute, cleaned form of a directory path ("/" for the root, no trailing
// separator otherwise). Symbolic links are kept as the user navigated them.
QString NormalizeDirectory(const QString &dir);

// True when `dir` is `top` or lies below it (both normalized).
bool IsWithinDirectory(const QString &dir, const QString &top);

// The directories from `top` down to `dir`, both included. When `dir` is not
// within `top`, the chain starts at "/".
QStringList DirectoryChain(const QString &top, const QString &dir);

// `dir` itself or its nearest ancestor that can be listed; "/" at worst.
QString NearestListableDirectory(const QString &dir);

// Names of the visible (not hidden) subdirectories of `dir`, sorted by name
// ignoring case; nullopt when `dir` cannot be listed.
std::optional<QStringList> ListSubdirectories(const QString &dir);

// Names of the visible files of `dir` that match the pattern list (see
// file_patterns.h), sorted by name ignoring case; nullopt when `dir` cannot be
// listed.
std::optional<QStringList> ListMatchingFiles(const QString &dir, const QString &patterns);
