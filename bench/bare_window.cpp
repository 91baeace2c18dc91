// The reference for bench_startup: a bare window holding a QScintilla editor,
// in a program that links nothing else.
#include "bench_startup_child.h"

#include <Qsci/qsciscintilla.h>

#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    SinceMain().start();
    QApplication app(argc, argv);
    mark("application");
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QsciScintilla);
    window.resize(800, 600);
    mark("construct");
    window.show();
    mark("show");
    settle(window);
    mark("settle");
    reportReady(false, false);
    return 0;
}
