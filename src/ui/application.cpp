#include "ui/application.h"

#include <QApplication>
#include <QWidget>

int RunVeltrano(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.show();
    return app.exec();
}
