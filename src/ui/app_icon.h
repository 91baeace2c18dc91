#pragma once
#include <QIcon>

// The program's icon, from pictures rendered at the sizes it is shown in.
inline QIcon AppIcon()
{
    QIcon icon;
    for (const char *size : {"32", "64", "128"})
        icon.addFile(QStringLiteral(":/icons/veltrano-") + QString::fromLatin1(size) +
                     QStringLiteral(".png"));
    return icon;
}
