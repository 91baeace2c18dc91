#pragma once
#include <QByteArray>
#include <QString>

// Writes bytes to path through a temporary file beside it that replaces the
// file only once every byte is on disk, so a failed write (read-only folder,
// missing folder, full disk) leaves the old file as it was. On failure
// *error holds the system's reason ("Permission denied", "File too large").
bool WriteBytesAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
