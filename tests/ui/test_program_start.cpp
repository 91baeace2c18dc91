#include <QtTest>

#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/recovery_ui.h"
#include "editor/text_area.h"

#include <QApplication>
#include <QProcess>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>

// What the program does before and around its window: --help and --version
// answered where there is no display, and a file-size limit (ulimit -f) that
// makes writes fail instead of ending the editor.
class TestProgramStart : public QObject
{
    Q_OBJECT
private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
    void survivesFileSizeLimit();
};

namespace
{

// This test program, started with this first argument and a document, runs
// the editor itself (RunVeltrano) and drives it from within.
constexpr char kEditorRun[] = "--run-editor";
constexpr rlim_t kFileSizeLimit = 64 * 1024;

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../veltrano");
}

// Spins the event loop until `text` is set, for up to five seconds.
bool waitFor(const QString &text)
{
    QDeadlineTimer deadline(5000);
    while (text.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return !text.isEmpty();
}

// In the editor run, once the window shows the document: a text larger than
// the limit, first left for its recovery copy, then saved; each failure's
// message is printed.
void driveEditor()
{
    Form1 *w = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (!w && top->isVisible()) w = qobject_cast<Form1 *>(top);
    if (!w || w->state().FilesName == QLatin1String("veltrtmp.html")) {
        QTimer::singleShot(50, driveEditor); // still starting
        return;
    }
    w->recovery()->setDelays(100, 60000);
    QString copyText, saveText;
    AnswerMessageBox(QMessageBox::Ok, nullptr, &copyText);
    w->text()->setBytes(QByteArray("<p>new</p>\r\n").repeated(4 * kFileSizeLimit / 12), true);
    QTest::keyClick(w->text(), 'z');
    waitFor(copyText);
    AnswerMessageBox(QMessageBox::Ok, nullptr, &saveText);
    const bool saved = w->document().iFileSave();
    waitFor(saveText);
    std::printf("copy: %s\nsave: %d %s\n", qPrintable(copyText), int(saved), qPrintable(saveText));
    std::fflush(stdout);
    w->state().SavedTF = true;
    auto *quit = new QTimer(qApp); // until the event loop runs to take it
    QObject::connect(quit, &QTimer::timeout, qApp, &QCoreApplication::quit);
    quit->start(50);
}

int runEditor(char *programName, char *document)
{
    // The default action, whatever this process was started with: the
    // program has to deal with the signal itself.
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = kFileSizeLimit;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""});
    // Runs once the application object exists, from its event loop.
    qAddPreRoutine([] { QTimer::singleShot(0, driveEditor); });
    char *argv[] = {programName, document, nullptr};
    return RunVeltrano(2, argv);
}

} // namespace

void TestProgramStart::answersWithoutDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected"); // lines of the output, in order
    const QStringList help{"Usage: ",    "Veltrano, an editor for hand-written HTML.",
                           "-h, --help", "-v, --version",
                           "file",       "Document to open."};
    QTest::newRow("--help") << "--help" << help;
    QTest::newRow("-h") << "-h" << help;
    QTest::newRow("--version") << "--version"
                               << QStringList{QStringLiteral("veltrano " VELTRANO_VERSION)};
    QTest::newRow("-v") << "-v" << QStringList{QStringLiteral("veltrano " VELTRANO_VERSION)};
    QTest::newRow("--help-all") << "--help-all"
                                << QStringList{"Usage: ", "--help-all", "Document to open."};
    QTest::newRow("after a file and a Qt option")
        << "-stylesheet x.qss page.html --version"
        << QStringList{QStringLiteral("veltrano " VELTRANO_VERSION)};
}

void TestProgramStart::answersWithoutDisplay()
{
    QFETCH(QString, option);
    QFETCH(QStringList, expected);
    QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    run.setProcessEnvironment(env);
    run.start(program(), option.split(QLatin1Char(' ')));
    QVERIFY(run.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(run.readAllStandardError());
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.exitCode() == 0, qPrintable(err));
    qsizetype at = 0;
    for (const QString &line : expected) {
        at = out.indexOf(line, at);
        QVERIFY2(at >= 0, qPrintable(line + QStringLiteral(" not in:\n") + out));
    }
    if (expected.size() == 1) QCOMPARE(out, expected.first() + QLatin1Char('\n'));
}

void TestProgramStart::survivesFileSizeLimit()
{
    Sandbox box;
    const QByteArray old("<p>old</p>\r\n");
    const QString path = box.writeFile(QStringLiteral("site/page.html"), old);
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), box.root() + QStringLiteral("/config"));
    env.insert(QStringLiteral("TMPDIR"), box.root() + QStringLiteral("/tmp"));
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kEditorRun), path});
    QVERIFY(run.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(run.readAllStandardError());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(run.exitCode() == 0, qPrintable(out + err));
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString copyLine = out.section(QLatin1Char('\n'), 0, 0);
    const QString saveLine = out.section(QLatin1Char('\n'), 1);
    QVERIFY2(copyLine.contains(tooLarge), qPrintable(out));
    QVERIFY2(saveLine.startsWith(QStringLiteral("save: 0 ")), qPrintable(out));
    QVERIFY2(saveLine.contains(path) && saveLine.contains(tooLarge), qPrintable(out));
    QCOMPARE(ReadAll(path), old);
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], kEditorRun) == 0) return runEditor(argv[0], argv[2]);
    QCoreApplication app(argc, argv);
    TestProgramStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_start.moc"
