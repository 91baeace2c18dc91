#pragma once
#include <QByteArray>
#include <QString>

class TextModel;

// The preview file "veltrtmp.html" in the temporary directory: a BASE HREF
// line that makes the browser resolve relative names in the side pane's
// directory, then the document text. It is also the untitled document's file.

// file:// URL of `dir` with a trailing "/", percent-encoding what a URL would
// misread ("#", "?", "%", blanks, non-ASCII as UTF-8). "/" gives "file:///".
QByteArray DirectoryBaseUrl(const QString &dir);

// <BASE HREF="url"> followed by CR LF.
QByteArray BaseHrefLine(const QString &dir);

// The whole file: the BASE HREF line, the document's bytes, CR LF.
QByteArray PreviewFileBytes(const QString &baseDir, const QByteArray &documentBytes);

// GetTmpPath() + "veltrtmp.html"; "" when there is no temporary directory.
QString PreviewFilePath();

// Replaces the preview file with the document's bytes (as its file would hold
// them) headed by the base of `baseDir` (the side pane file list's
// directory). False, with *error set, when the file could not be written;
// the old file is then left as it was.
bool SaveTemp(const QString &baseDir, const QByteArray &documentBytes, QString *error = nullptr);

// The copy of the document the preview beside the text shows,
// "veltrside-<pid>.html" in the temporary directory: a file of its own, apart
// from the untitled document's "veltrtmp.html", and one per running editor,
// since each rewrites it at every pause in typing. "" when there is no
// temporary directory.
QString PreviewBesideFilePath();

// As SaveTemp, into PreviewBesideFilePath().
bool SaveBesideCopy(const QString &baseDir, const QByteArray &documentBytes,
                    QString *error = nullptr);
