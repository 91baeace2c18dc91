#include "widgets/plain_tool_tips.h"

#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

bool PlainToolTips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto *widget = static_cast<QWidget *>(watched);
    const QString tip = widget->toolTip();
    // Texts Qt shows as written anyway take its own path, as do the item
    // tooltips of lists, tabs and menus (their widget has no tooltip).
    if (tip.isEmpty() || !Qt::mightBeRichText(tip)) return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                       Qt::convertFromPlainText(tip, Qt::WhiteSpacePre), widget, QRect(),
                       widget->toolTipDuration());
    return true;
}
