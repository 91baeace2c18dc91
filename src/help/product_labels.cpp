#include "help/product_labels.h"

#include "widgets/app_icon.h"

#include <QLabel>
#include <QVBoxLayout>

void MakeWhiteWindow(QWidget *window)
{
    window->setAutoFillBackground(true);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(pal);
}

void AddProductHeading(QVBoxLayout *layout)
{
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
}

QLabel *SmallPrintLabel(const QString &text, const char *objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    label->setFont(small);
    return label;
}
