#pragma once
#include "document/document_codec.h"

#include <QString>

// Reads a whole document file. False when it cannot be opened or read;
// *error then holds the system's reason.
bool ReadDocumentFile(const QString &path, DecodedDocument *doc, QString *error = nullptr);

// Writes bytes to path through a temporary file, so a failed write (read-only
// file, missing directory, full disk) leaves the old file intact.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
