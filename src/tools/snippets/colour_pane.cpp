/*
 * Converts between the mixer's channel values and the texts its boxes show.
 */
#include "tools/snippets/colour_pane.h"

#include "tagtree/leading_number.h"

namespace
{

QString HexByte(int value)
{
    // A width of 2 with '0' fill pads single digits: 10 gives "0A", so ColourPaneHex(255, 10, 0)
    // is "FF0A00".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString ColourPaneHex(int red, int green, int blue)
{
    return HexByte(red) + HexByte(green) + HexByte(blue);
}

ChannelEntry ReadChannelBox(const QString &boxText)
{
    ChannelEntry entry{boxText, 0};
    const double number = LeadingNumber(boxText);
    if (number > 255)
        entry.boxText = QStringLiteral("255");
    else if (number < 0)
        entry.boxText = QStringLiteral("0");
    // The value is read from the possibly replaced text, so "300" yields 255.
    entry.value = qRound(LeadingNumber(entry.boxText));
    return entry;
}
