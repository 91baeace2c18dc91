#pragma once
#include <QString>

// The colour pane's value as the hex box shows it: red, green and blue, each
// as two upper-case hexadecimal digits, no "#" ("FF0A00").
QString ColourPaneHex(int red, int green, int blue);

// What a channel's ">" button makes of its decimal box: the box's text
// (replaced by "255" or "0" when the number it begins with is out of range)
// and the channel value for the scroll bar.
struct ChannelEntry {
    QString boxText;
    int value = 0;
};
ChannelEntry ReadChannelBox(const QString &boxText);
