#include "plugins/app_link.h"

#include "document/preview_file.h"

#include <QProcess>
#include <QRandomGenerator>

QString AppLinkFileName(int index, int random)
{
    return QStringLiteral("vl") + QString::number(index) + QString::number(random) +
           QStringLiteral(".html");
}

int AppLinkRandomNumber()
{
    // Seeded anew from the system each time, as two clicks must differ.
    QRandomGenerator generator = QRandomGenerator::securelySeeded();
    return int(generator.bounded(9000)) + int(generator.bounded(999));
}

QByteArray AppLinkFileBytes(const QString &baseDir, const QByteArray &documentBytes)
{
    return "<!-- Delete the BASE HREF line before uploading this file to the Net -->\r\n" +
           PreviewFileBytes(baseDir, documentBytes);
}

QString AppNotFoundText(const QString &command)
{
    return QStringLiteral("Cannot continue - application not found [") + command +
           QStringLiteral("].");
}

bool StartLinkedProgram(const QString &commandLine, const QStringList &extraArguments,
                        const QString &workingDir)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty()) return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments + extraArguments, workingDir);
}
