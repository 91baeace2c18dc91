/*
 * Builds a borderless splash window showing the icon, a version line, a disclaimer and a full
 * progress bar without text, centres it on the primary screen, and closes it one second after it
 * is made. Because it deletes itself on close, a caller must not use its pointer after that second
 * has passed.
 */
#include "ui/splash_window.h"

#include "ui/app_icon.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

frmAbout2::frmAbout2()
{
    setObjectName(QStringLiteral("frmAbout2"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // Together with the single-shot timer's close, this makes the window free itself one second
    // after construction.
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::BusyCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // The size is fixed before the centring at the end, which relies on rect() already having its
    // final size.
    setFixedSize(Twips::toPixels(this, 4815), Twips::toPixels(this, 4050));

    auto *layout = new QVBoxLayout(this);
    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(AppIcon().pixmap(96, 96));
    image->setAlignment(Qt::AlignCenter);
    layout->addWidget(image, 1);
    auto *version = new QLabel(QStringLiteral("Veltrano version 1.5"));
    version->setObjectName(QStringLiteral("Label1"));
    version->setAlignment(Qt::AlignCenter);
    QFont bold = version->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    version->setFont(bold);
    layout->addWidget(version);
    auto *disclaimer = new QLabel(QStringLiteral(
        "This program is provided as is, without warranty of any kind. You use it at your "
        "own risk."));
    disclaimer->setObjectName(QStringLiteral("Label2"));
    disclaimer->setWordWrap(true);
    disclaimer->setAlignment(Qt::AlignCenter);
    QFont small = disclaimer->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    disclaimer->setFont(small);
    layout->addWidget(disclaimer);
    auto *loading = new QLabel(QStringLiteral("Loading..."));
    loading->setObjectName(QStringLiteral("Label3"));
    loading->setAlignment(Qt::AlignCenter);
    layout->addWidget(loading);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("Bar1"));
    // Held at 100 and never updated here, so the bar is a full, static strip.
    bar->setValue(100);
    bar->setTextVisible(false);
    layout->addWidget(bar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1->start();

    // availableGeometry leaves out areas such as the taskbar; with no primary screen the window
    // stays where it was placed.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
