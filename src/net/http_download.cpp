#include "net/http_download.h"

#include <QTcpSocket>

QByteArray HttpRequest(const QString &path)
{
    return "GET " + path.toUtf8() +
           " HTTP/1.0\r\n"
           "Accept: */*\r\n"
           "Accept: text/html\r\n"
           "\r\n";
}

quint16 PortFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit() &&
           trimmed.at(digits).unicode() < 128)
        ++digits;
    bool ok = false;
    const uint port = trimmed.left(digits).toUInt(&ok);
    return ok && port <= 65535 ? static_cast<quint16>(port) : 0;
}

QByteArray WrapResponseHeaders(const QByteArray &received)
{
    QByteArray page = "<!--\r\n" + received;
    // From index 1 the "<" of the opening marker is passed over, and "!--"
    // holds none, so this is the first "<" the server sent.
    const qsizetype markup = page.indexOf('<', 1);
    if (markup >= 0) page.insert(markup, "-->\r\n\r\n");
    return page;
}

HttpDownload::HttpDownload(QObject *parent) : QObject(parent) {}

HttpDownload::~HttpDownload()
{
    abort();
}

void HttpDownload::start(const QString &host, quint16 port, const QString &path)
{
    abort();
    m_request = HttpRequest(path);
    m_received.clear();
    m_socket = new QTcpSocket(this);
    connect(m_socket, &QTcpSocket::connected, this, &HttpDownload::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpDownload::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &HttpDownload::onDisconnected);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &HttpDownload::onError);
    m_socket->connectToHost(host, port);
}

void HttpDownload::abort()
{
    if (!m_socket) return;
    // Called from outside the socket's own signals, so it can go at once.
    m_socket->disconnect(this);
    m_socket->abort();
    delete m_socket;
}

void HttpDownload::onConnected()
{
    m_socket->write(m_request);
}

void HttpDownload::onReadyRead()
{
    m_received += m_socket->readAll();
}

void HttpDownload::onDisconnected()
{
    m_received += m_socket->readAll();
    release();
    emit finished(WrapResponseHeaders(m_received));
}

void HttpDownload::onError()
{
    // The server closing is the normal end of a response; disconnected()
    // follows and finishes the download.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError) return;
    const QString reason = m_socket->errorString();
    release();
    emit failed(reason);
}

void HttpDownload::release()
{
    // Inside the socket's own signal: it may only be deleted later, and must
    // say nothing more meanwhile.
    m_socket->disconnect(this);
    m_socket->abort();
    m_socket->deleteLater();
    m_socket.clear();
}
