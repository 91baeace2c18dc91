#include "widgets/whats_this_popup.h"

#include "widgets/twips.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace
{
const QColor LightYellow(255, 255, 192);
}

WhatItIs::WhatItIs(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("WhatItIs"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, LightYellow);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(Twips::toPixels(this, 4215), Twips::toPixels(this, 975));

    // No layout: the label keeps its width and only its height follows the
    // text, and the window then takes the label's size.
    Info = new QLabel(this);
    Info->setObjectName(QStringLiteral("Info"));
    // Help texts speak of tags such as <HEAD>: shown as written.
    Info->setTextFormat(Qt::PlainText);
    Info->setFrameStyle(QFrame::Box | QFrame::Plain);
    Info->setLineWidth(1);
    Info->setWordWrap(true);
    Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Info->setMargin(2);
    Info->setAutoFillBackground(true);
    Info->move(0, 0);
    Info->setFixedWidth(Twips::toPixels(this, 4155));
    Info->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &WhatItIs::fitToInfo);
    centre();
}

void WhatItIs::setInfo(const QString &text)
{
    Info->setText(text);
    Info->setFixedHeight(Info->heightForWidth(Info->width()));
}

// Centred across the screen, 200 twips above its middle.
void WhatItIs::centre()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2,
         area.y() + (area.height() - height()) / 2 - Twips::toPixels(this, 200));
}

void WhatItIs::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Timer1->start();
}

void WhatItIs::fitToInfo()
{
    Timer1->stop();
    resize(Info->size());
    centre();
}

bool WhatItIs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Info && event->type() == QEvent::MouseButtonPress) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowWhatItIs(const QString &text, QWidget *owner)
{
    WhatItIs popUp(owner);
    popUp.setInfo(text);
    popUp.exec();
}
