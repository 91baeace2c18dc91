/*
 * Draws one line of text in a widget whose size hints depend only on the font. setText skips
 * identical text and otherwise only schedules a repaint.
 */
#include "widgets/fixed_text_label.h"

#include <QPainter>

FixedTextLabel::FixedTextLabel(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FixedTextLabel::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    update();
}

QSize FixedTextLabel::sizeHint() const
{
    // Preferred width is 40 average characters and the minimum is 10, with a height of one line
    // plus 4 px; a 7 px-wide, 16 px-high font gives 280×20.
    return {fontMetrics().averageCharWidth() * 40, fontMetrics().height() + 4};
}

QSize FixedTextLabel::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 10, fontMetrics().height() + 4};
}

void FixedTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // The text is inset 2 px on each side.
    painter.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
