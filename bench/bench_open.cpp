// Opening a 50 MB document: the editor's open command against loading the
// same bytes straight into a bare QScintilla widget. The editor colours
// the document's syntax.
//
//   ./build/bench_open            (runs both, each in a fresh process, 3 times)
//
// Each measurement runs in its own process so that peak memory is its own.
#include "bench_support.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace
{

double openInEditor(const QString &path)
{
    Form1 window;
    window.text()->setColouring(true); // whatever the user's settings say
    window.show();
    QApplication::processEvents();
    const QFileInfo info(path);
    QElapsedTimer timer;
    timer.start();
    window.document().OpenASCII(info.absolutePath() + QLatin1Char('/'), info.fileName());
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

double openBare(const QString &path)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                         static_cast<unsigned long>(bytes.size()), bytes.constData());
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

struct Result {
    double ms = 0, peakMb = 0;
};

Result runChild(const QString &mode, const QString &path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(-1);
    Result r;
    std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf", &r.ms, &r.peakMb);
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    const QStringList args = app.arguments();
    if (args.size() == 3) {
        const double ms =
            args.at(1) == QLatin1String("--bare") ? openBare(args.at(2)) : openInEditor(args.at(2));
        std::printf("%.1f %.1f\n", ms, PeakMemoryMb());
        return 0;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.html"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(GenerateHtml(50 * 1024 * 1024));
    file.close();

    Result bare{1e9, 0}, ours{1e9, 0};
    for (int i = 0; i < 3; ++i) {
        const Result b = runChild(QStringLiteral("--bare"), path);
        const Result o = runChild(QStringLiteral("--editor"), path);
        bare.ms = std::min(bare.ms, b.ms);
        ours.ms = std::min(ours.ms, o.ms);
        bare.peakMb = std::max(bare.peakMb, b.peakMb);
        ours.peakMb = std::max(ours.peakMb, o.peakMb);
    }
    std::printf("open 50 MB document (best of 3)\n");
    std::printf("  bare QScintilla                    : %8.1f ms  peak %7.1f MB\n", bare.ms, bare.peakMb);
    std::printf("  Veltrano open (syntax colouring on): %8.1f ms  peak %7.1f MB\n", ours.ms, ours.peakMb);
    std::printf("  ratio                              : %8.2f x   peak %7.2f x   (goal <= 1.5 x, <= 1.2 x)\n",
                ours.ms / bare.ms, ours.peakMb / bare.peakMb);
    return 0;
}
