#pragma once
#include <QAbstractSocket>
#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QTcpServer;
class QTcpSocket;

// What one press of Send hands over. The password is kept only until it has
// been sent.
struct FtpUploadJob {
    QString host; // "name" or "name:port" (21 when left out)
    QString user;
    QString password;
    QString localPath;
    QString remoteDir; // without leading or trailing "/"; "" is the root
    bool passive = false;
};

// "/" + remote dir + "/" + the file's bare name, or "/" + bare name without a
// remote dir.
QString RemotePathFor(const QString &remoteDir, const QString &localPath);

// Sends one file to an FTP server: USER, PASS, TYPE I, PORT (or PASV), STOR,
// then the file over the data connection in 2920-byte chunks. Everything runs
// from socket signals, so the caller's event loop stays free.
class FtpUpload : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 ChunkSize = 2920;

    explicit FtpUpload(QObject *parent = nullptr);
    ~FtpUpload() override;

    // Drops any transfer under way and starts `job` with a new data port. An
    // unreadable local file fails here, before any connection is made.
    void start(const FtpUploadJob &job);
    // Ends the transfer at once: connections aborted, no further signals.
    void abort();
    bool isActive() const { return m_control != nullptr; }
    // Where the active-mode data connection is (or will be) awaited.
    quint16 dataPort() const { return m_dataPort; }

signals:
    // After each chunk that does not reach the end of the file.
    void progress(qint64 sent, qint64 total);
    // A reply that fits no step: "Remote server replies: " and the reply
    // without its final CR LF. The dialogue stays where it was.
    void notice(const QString &text);
    // The transfer has ended without the file arriving; `text` says why.
    void failed(const QString &text);
    // The server confirmed the whole file (226).
    void completed();

private:
    void onControlConnected();
    void onControlError(QAbstractSocket::SocketError error);
    void onControlReadyRead();
    void handleReply(const QString &code, const QString &text);
    void advance(const QString &reply);
    void sendCommand(const QByteArray &verb, const QString &argument = QString());
    bool listenForData();
    void onIncomingData();
    void connectPassive(const QString &reply);
    void onDataReady();
    void onDataError();
    void sendMore();
    void fail(const QString &text);

    QByteArray expectedCode() const;

    FtpUploadJob m_job;
    QString m_hostName;
    QString m_remotePath;
    QFile m_file;
    qint64 m_total = 0;
    qint64 m_sent = 0;

    QTcpSocket *m_control = nullptr;
    QTcpServer *m_listener = nullptr;
    QTcpSocket *m_data = nullptr;
    QTimer m_connectTimer;
    bool m_connected = false;
    quint16 m_dataPort = 0;

    int m_step = 0;
    QStringList m_replyLines; // of a reply still being read
    QString m_replyCode;
    bool m_sendWanted = false; // the server is ready for the file's bytes
    bool m_dataOpened = false;
    bool m_dataDone = false;
    // Bumped by every start and abort, so a handler can tell that the
    // transfer it was serving has gone.
    quint64 m_generation = 0;
};
