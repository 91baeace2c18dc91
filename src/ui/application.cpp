#include "ui/application.h"

#include "ui/main_window.h"
#include "widgets/plain_tool_tips.h"
#include "help/splash_window.h"
#include "widgets/veltrano_style.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFont>
#include <QPointer>

#include <csignal>
#include <cstdlib>

namespace
{

// Under a file-size limit (ulimit -f) a write past it sends SIGXFSZ, which
// would end the editor in the middle of a save or a recovery copy, taking the
// unsaved text with it. Ignored, the write fails with EFBIG ("File too
// large") and is reported like any failed write.
void ignoreFileSizeSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("veltrano"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELTRANO_VERSION));
}

void describeCommandLine(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral("Veltrano, an editor for hand-written HTML."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Document to open."),
                                 QStringLiteral("[file]"));
}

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

// Without these the default platform has nothing to connect to, and the
// GUI application aborts.
bool hasDisplay()
{
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name)) return true;
    return false;
}

// Answers --version and --help (in the order the parser would) without the
// GUI application, which aborts where there is no display, and ends the
// program; returns when neither is asked for. --help-all lists the GUI's own
// options as well, which only the GUI application knows: it is answered here
// only where that application could not start. Other options are let be:
// Qt's own (-style, -platform) are not known here.
void answerHelpOrVersion(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser probe;
    // -stylesheet must not read as -s -t -y ... -h.
    probe.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    describeCommandLine(probe);
    probe.parse(arguments);
    const bool version = probe.isSet(QStringLiteral("version"));
    const bool help = probe.isSet(QStringLiteral("help"));
    if (!version && !help && (hasDisplay() || !probe.isSet(QStringLiteral("help-all")))) return;
    QCoreApplication app(argc, argv);
    nameApplication();
    QCommandLineParser parser;
    describeCommandLine(parser);
    if (version) parser.showVersion();
    if (help) parser.showHelp(EXIT_SUCCESS);
    parser.process(app); // --help-all
    std::exit(EXIT_SUCCESS);
}

} // namespace

void PrepareApplication()
{
    // Not Qt::AA_ShareOpenGLContexts here: made at start-up, the shared
    // context loads the OpenGL driver, tens of milliseconds of every start on
    // X11; the preview makes it when first shown (ShareOpenGLContexts).
}

void ConfigureApplication()
{
    // No display name: the X11 platform would append " — " and it to every
    // window title, and the captions are the program's own, exactly.
    nameApplication();
    setUpFonts();
    QApplication::setStyle(new VeltranoStyle);
    if (!qApp->findChild<PlainToolTips *>(QString(), Qt::FindDirectChildrenOnly))
        qApp->installEventFilter(new PlainToolTips(qApp));
}

int RunVeltrano(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    answerHelpOrVersion(argc, argv);

    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();

    QCommandLineParser parser;
    describeCommandLine(parser);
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
