#include "help/splash_window.h"

#include "help/product_labels.h"
#include "widgets/twips.h"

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
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::BusyCursor);
    MakeWhiteWindow(this);
    setFixedSize(Twips::toPixels(this, 4815), Twips::toPixels(this, 4050));

    auto *layout = new QVBoxLayout(this);
    AddProductHeading(layout);
    layout->addWidget(SmallPrintLabel(
        QStringLiteral("This program is provided as is, without warranty of any kind. You use it "
                       "at your own risk."),
        "Label2"));
    auto *loading = new QLabel(QStringLiteral("Loading..."));
    loading->setObjectName(QStringLiteral("Label3"));
    loading->setAlignment(Qt::AlignCenter);
    layout->addWidget(loading);
    auto *bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("Bar1"));
    bar->setValue(100);
    bar->setTextVisible(false);
    layout->addWidget(bar);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1->start();

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
