#pragma once
#include <QObject>

// Shows every widget's tooltip as the plain text it is. Qt guesses whether a
// tooltip is markup, takes "What to include in <HEAD>" for markup and shows
// "What to include in". Installed on the application object.
class PlainToolTips : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
