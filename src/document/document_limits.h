#pragma once
#include <QString>

// How large a document the editor takes on.

// The text widget reports edits with 32-bit positions, which read as unsigned
// are exact below 4 GB.
constexpr qint64 kLargestDocument = (qint64(1) << 32) - 1;

// What the system can still give without swapping (MemAvailable), in bytes;
// -1 when it does not say.
qint64 AvailableMemory();

// About what a file of fileSize bytes takes once open: its text with room to
// grow, the line index, and a margin for the rest of the program.
qint64 MemoryToOpen(qint64 fileSize);

// Why the file `name` of fileSize bytes cannot be opened with
// memoryAvailable bytes free (-1: unknown), or an empty string when it can.
// Memory counts for files over 64 MB only.
QString WhyNotOpen(const QString &name, qint64 fileSize, qint64 memoryAvailable);
