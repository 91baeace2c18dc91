// Uploading a generated 100 MB file to a pyftpdlib server on loopback, in
// active mode: the Publish window (offscreen) against curl, and how long the
// event loop went without running a 10 ms timer while ours was sending.
//
//   ./build/bench/bench_ftp_upload        (best of 3 for each)
#include "bench_support.h"
#include "ftp_server.h"
#include "net/ftp_upload.h"
#include "net/upload_dialog.h"
#include "state/editor_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace
{

constexpr qint64 FileBytes = 100 * 1024 * 1024;

struct Run {
    double seconds = 0;
    double longestGapMs = 0;
    bool ok = false;
};

Run uploadOurs(const FtpTestServer &server, const QString &path)
{
    // The Publish window itself, so the progress label is paid for as the
    // user pays for it.
    Shared().UploadHost = server.host();
    Shared().UploadUser = QStringLiteral("ann");
    Shared().UploadRemoteDir = QStringLiteral("ours");
    Upload window;
    window.setFileToSend(path);
    window.findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("secret"));
    window.show();
    QApplication::processEvents();

    QEventLoop loop;
    Run run;
    FtpUpload *upload = window.transfer();
    QElapsedTimer timer;
    // Closing the window before its own (queued) handlers run keeps their
    // message boxes from opening.
    QObject::connect(upload, &FtpUpload::completed, &loop, [&]() {
        run.seconds = timer.nsecsElapsed() / 1e9;
        run.ok = true;
        window.reject();
        loop.quit();
    });
    auto stop = [&](const QString &text) {
        std::printf("  FtpUpload stopped: %s\n", qPrintable(text));
        window.reject();
        loop.quit();
    };
    QObject::connect(upload, &FtpUpload::failed, &loop, stop);
    QObject::connect(upload, &FtpUpload::notice, &loop, stop);

    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(10);
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&]() {
        run.longestGapMs = std::max(run.longestGapMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.start();
    });
    timer.start();
    sinceTick.start();
    ticker.start();
    window.findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    loop.exec();
    return run;
}

Run uploadCurl(const FtpTestServer &server, const QString &path)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {"-s", "-S", "-T", path, "--ftp-port", "127.0.0.1", "-w", "%{time_total}",
                QStringLiteral("ftp://ann:secret@127.0.0.1:%1/curl/").arg(server.port())});
    Run run;
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0) {
        std::printf("  curl failed: %s\n", curl.readAllStandardError().constData());
        return run;
    }
    // curl's own clock, so its start-up is not counted against it.
    run.seconds = curl.readAllStandardOutput().trimmed().toDouble();
    run.ok = run.seconds > 0;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("server"));
    QDir().mkpath(home + QStringLiteral("/ours"));
    QDir().mkpath(home + QStringLiteral("/curl"));
    const QString path = dir.filePath(QStringLiteral("big.html"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(GenerateHtml(FileBytes).left(FileBytes));
    }

    FtpTestServer server;
    if (!server.start(QStringLiteral(FTP_SERVER_SCRIPT), home, QStringLiteral("ann"),
                      QStringLiteral("secret"))) {
        std::printf("the pyftpdlib server did not start (python3-pyftpdlib installed?)\n");
        return 1;
    }

    Run ours{1e9, 0, true}, theirs{1e9, 0, true};
    double worstGap = 0;
    for (int i = 0; i < 3; ++i) {
        const Run c = uploadCurl(server, path);
        const Run o = uploadOurs(server, path);
        if (!c.ok || !o.ok) return 1;
        if (QFileInfo(home + "/ours/big.html").size() != FileBytes ||
            QFileInfo(home + "/curl/big.html").size() != FileBytes) {
            std::printf("an upload arrived incomplete\n");
            return 1;
        }
        theirs.seconds = std::min(theirs.seconds, c.seconds);
        ours.seconds = std::min(ours.seconds, o.seconds);
        worstGap = std::max(worstGap, o.longestGapMs);
    }
    const double mb = FileBytes / (1024.0 * 1024.0);
    std::printf(
        "upload 100 MB to pyftpdlib on loopback, active mode (best of 3; MB = 2^20 bytes)\n");
    std::printf("  curl      : %8.1f ms  %7.1f MB/s\n", theirs.seconds * 1e3, mb / theirs.seconds);
    std::printf("  FtpUpload : %8.1f ms  %7.1f MB/s\n", ours.seconds * 1e3, mb / ours.seconds);
    std::printf("  ratio     : %8.2f x curl's throughput   (goal >= 0.5 x)\n",
                theirs.seconds / ours.seconds);
    std::printf(
        "  longest gap between 10 ms timer ticks while sending: %.1f ms   (goal <= 50 ms)\n",
        worstGap);
    return 0;
}
