#pragma once
#include <QWidget>

// Window arrangements are designed in twips (1/1440 inch); this converts them
// at the screen's logical resolution.
namespace Twips
{
inline int toPixels(const QWidget *widget, int twips)
{
    return qRound(twips * widget->logicalDpiX() / 1440.0);
}
inline int fromPixels(const QWidget *widget, int pixels)
{
    return qRound(pixels * 1440.0 / widget->logicalDpiX());
}
} // namespace Twips
