// The FTP upload's reply assembler: a loopback server of this program sends
// the input bytes as its replies on the control connection and then ends its
// side of it, and the upload runs on them in active mode (so the client never
// connects anywhere the replies name).
//
// What must hold: a reply handed on as a notice ("Remote server replies: ")
// is a run of whole lines the server sent, one after another, each with its
// line end taken off, and the runs come in the order sent; a reply of several
// lines starts "ddd-" and only its last line starts "ddd " (or is "ddd"); the
// upload completes only on a reply starting "226"; and it ends, one way or the
// other, once the server has said all it has to say.
#include "harness.h"
#include "net/ftp_upload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace
{

QCoreApplication *App;
const QString NoticePrefix = QStringLiteral("Remote server replies: ");

class Server : public QObject
{
public:
    Server()
    {
        FUZZ_CHECK(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                m_peers << peer;
                // What the client sends is read and dropped, so that its
                // commands never meet a closed socket.
                connect(peer, &QTcpSocket::readyRead, peer, [peer] { peer->readAll(); });
                peer->write(replies);
                while (peer->bytesToWrite() > 0 && peer->waitForBytesWritten(1000)) {
                }
                // The server's side ends here; the client reads what is left.
                ::shutdown(int(peer->socketDescriptor()), SHUT_WR);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void dropPeers()
    {
        for (QTcpSocket *peer : std::as_const(m_peers)) {
            peer->abort();
            peer->deleteLater();
        }
        m_peers.clear();
    }

    QByteArray replies;

private:
    QTcpServer m_server;
    QList<QTcpSocket *> m_peers;
};

// The lines the client can read: those ended by LF, without the LF and one CR
// before it.
QStringList SentLines(const QByteArray &bytes)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype end = bytes.indexOf('\n'); end >= 0; end = bytes.indexOf('\n', start)) {
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines << QString::fromUtf8(line);
        start = end + 1;
    }
    return lines;
}

bool IsCode(const QString &text)
{
    return text.size() == 3 && text.at(0).isDigit() && text.at(1).isDigit() && text.at(2).isDigit();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    App = new QCoreApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Server server;
    static const QString localFile = WriteFuzzFile(QStringLiteral("page.html"), "<p>x</p>\r\n");
    server.replies = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList sent = SentLines(server.replies);

    FtpUpload upload;
    QEventLoop loop;
    QStringList notices;
    bool completed = false, failed = false;
    QObject::connect(&upload, &FtpUpload::notice, &loop,
                     [&](const QString &text) { notices << text; });
    QObject::connect(&upload, &FtpUpload::completed, &loop, [&] {
        completed = true;
        loop.quit();
    });
    QObject::connect(&upload, &FtpUpload::failed, &loop, [&] {
        failed = true;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    FtpUploadJob job;
    job.host = QStringLiteral("127.0.0.1:%1").arg(server.port());
    job.user = QStringLiteral("user");
    job.password = QStringLiteral("secret");
    job.localPath = localFile;
    job.remoteDir = QStringLiteral("dir");
    upload.start(job);
    loop.exec();
    upload.abort();
    server.dropPeers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FUZZ_CHECK(completed != failed);
    qsizetype next = 0; // the first sent line no notice has used yet
    for (const QString &notice : std::as_const(notices)) {
        FUZZ_CHECK(notice.startsWith(NoticePrefix));
        const QStringList lines = notice.mid(NoticePrefix.size()).split(QStringLiteral("\r\n"));
        qsizetype at = next;
        while (at + lines.size() <= sent.size() && sent.mid(at, lines.size()) != lines)
            ++at;
        FUZZ_CHECK(at + lines.size() <= sent.size());
        next = at + lines.size();
        if (lines.size() > 1) {
            const QString code = lines.first().left(3);
            FUZZ_CHECK(IsCode(code) && lines.first().at(3) == QLatin1Char('-'));
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const bool ends = lines[i] == code || lines[i].startsWith(code + QLatin1Char(' '));
                FUZZ_CHECK(ends == (i + 1 == lines.size()));
            }
        }
    }
    if (completed) {
        bool said226 = false;
        for (const QString &line : sent)
            said226 = said226 || line.startsWith(QStringLiteral("226"));
        FUZZ_CHECK(said226);
    }
    return 0;
}
