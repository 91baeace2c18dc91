#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;

// Fetches one page over HTTP/1.0: connect, send the request, collect every
// byte until the server closes the connection. The response is kept as bytes
// (status line and headers included); nothing is decoded or interpreted, so a
// 404 page arrives like any other.

// The request sent once connected. `path` goes on the request line exactly as
// typed, spaces included: the user may ask for a full address or a path.
QByteArray HttpRequest(const QString &path);

// The port a "Port:" text asks for: the number at its start, 0 when there is
// none or it is out of range ("8080" and "8080 web" give 8080, "x" gives 0).
quint16 PortFromText(const QString &text);

// The response as it goes into the editor: the status line and headers are
// hidden in an HTML comment that ends just before the first "<" received.
// Without any "<" the comment is left open.
QByteArray WrapResponseHeaders(const QByteArray &received);

class HttpDownload : public QObject
{
    Q_OBJECT
public:
    explicit HttpDownload(QObject *parent = nullptr);
    ~HttpDownload() override;

    // Starts a download; one already running is dropped first.
    void start(const QString &host, quint16 port, const QString &path);
    // Drops the connection at once; no signal follows.
    void abort();
    bool isRunning() const { return !m_socket.isNull(); }

signals:
    // The server closed the connection: the wrapped response.
    void finished(const QByteArray &page);
    // The connection could not be made or broke; `reason` is the system's.
    void failed(const QString &reason);

private:
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onError();
    void release();

    QPointer<QTcpSocket> m_socket;
    QByteArray m_request;
    QByteArray m_received;
};
