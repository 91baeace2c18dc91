#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Application links hand the document to another program. A link of kind "t"
// gets a copy of the document in the private temporary directory:
//   <!-- Delete the BASE HREF line before uploading this file to the Net -->
//   <BASE HREF="file:///the/file/list/directory/">
//   the document's text
// each line ended by CR LF. The copies are left for the other program.

inline const QString AppLinkCaption = QStringLiteral("Application Link");

// "vl" + the menu entry's index + random + ".html".
QString AppLinkFileName(int index, int random);

// A fresh random number 0..9997: one of 0..8999 plus one of 0..998.
int AppLinkRandomNumber();

QByteArray AppLinkFileBytes(const QString &baseDir, const QByteArray &documentBytes);

// "Cannot continue - application not found [command]."
QString AppNotFoundText(const QString &command);

// Starts the program of `commandLine` (split like a shell would split it, but
// never run through one) with its own arguments followed by `extraArguments`,
// in `workingDir`, without waiting for it. False when it could not be started.
bool StartLinkedProgram(const QString &commandLine, const QStringList &extraArguments,
                        const QString &workingDir);
