#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Writes bytes to path through a temporary file beside it that replaces the
// file only once every byte is on disk, so a failed write (read-only folder,
// missing folder, full disk) leaves the old file as it was. On failure
// *error holds the system's reason ("Permission denied", "File too large").
bool WriteBytesAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// As WriteBytesAtomically, with the bytes produced by `produce`, which calls
// `write` for each piece in order and stops (returning false) as soon as
// write returns false. The same guarantees and error texts.
bool WriteAtomically(
    const QString &path,
    const std::function<bool(const std::function<bool(QByteArrayView)> &write)> &produce,
    QString *error = nullptr);
