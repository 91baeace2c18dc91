#include "state/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

bool ShellOpen(const QString &target)
{
    // A bare path is a local file; anything with a scheme is left to the desktop.
    const QUrl url =
        QDir::isAbsolutePath(target) ? QUrl::fromLocalFile(target) : QUrl::fromUserInput(target);
    if (!url.isValid()) return false;
    return QDesktopServices::openUrl(url);
}

bool ShellMailTo(const QString &address)
{
    return ShellOpen(QStringLiteral("mailto:") + address);
}
