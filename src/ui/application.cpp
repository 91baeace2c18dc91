#include "ui/application.h"

#include "ui/main_window.h"
#include "ui/splash_window.h"
#include "ui/veltrano_style.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QPointer>

namespace
{

void setUpFonts()
{
    // Neither name exists here: map them to the closest monospace faces.
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"),
                               {QStringLiteral("Terminus"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    QFont::insertSubstitutions(QStringLiteral("Courier"),
                               {QStringLiteral("Nimbus Mono PS"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("Courier New"), QStringLiteral("Monospace")});
}

} // namespace

void PrepareApplication()
{
    // The preview's browser engine needs this before the application object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void ConfigureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("veltrano"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Veltrano"));
    setUpFonts();
    QApplication::setStyle(new VeltranoStyle);
}

int RunVeltrano(int argc, char *argv[])
{
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Veltrano, an editor for hand-written HTML."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Document to open."),
                                 QStringLiteral("[file]"));
    parser.process(app);

    QPointer<frmAbout2> splash = new frmAbout2;
    splash->show();
    Form1 window;
    // The window shows once its start-up is done, so that it is drawn once;
    // the splash stays until then.
    window.StartUp();
    window.showWhenReady();
    if (splash) splash->close();
    if (!parser.positionalArguments().isEmpty())
        window.openFromCommandLine(parser.positionalArguments().constFirst());
    return app.exec();
}
