#pragma once
#include "tools/snippets/colour_pane.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QString>
#include <QWidget>

// One channel of a colour mixer: its scroll bar (0 to 255) and decimal box.
// The lower pane's mixer and the style editor's mixer work alike.
struct ColourChannel {
    QScrollBar *scroll = nullptr;
    QLineEdit *box = nullptr;
};

// After any scroll bar moved: the swatch, the hex box and the decimal boxes.
inline void ShowMixedColour(const ColourChannel &red, const ColourChannel &green,
                            const ColourChannel &blue, QWidget *swatch, QLineEdit *hexBox)
{
    const int r = red.scroll->value(), g = green.scroll->value(), b = blue.scroll->value();
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor(r, g, b));
    swatch->setPalette(palette);
    hexBox->setText(ColourPaneHex(r, g, b));
    red.box->setText(QString::number(r));
    green.box->setText(QString::number(g));
    blue.box->setText(QString::number(b));
}

// ">" of a channel: the number in its box, kept within 0..255, moves its bar.
inline void ApplyChannelBox(const ColourChannel &channel)
{
    const ChannelEntry entry = ReadChannelBox(channel.box->text());
    channel.box->setText(entry.boxText);
    channel.scroll->setValue(entry.value);
}
