#include "net/ftp_upload.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

namespace
{

// Active-mode data ports are P1 * 256 + P2 with P1 in 5..16 and P2 in 1..254.
constexpr int FirstHigh = 5;
constexpr int HighCount = 12;
constexpr int LowCount = 254;
constexpr int PortCount = HighCount * LowCount;

quint16 portAt(int index)
{
    return quint16((FirstHigh + index / LowCount) * 256 + 1 + index % LowCount);
}

int indexOf(quint16 port)
{
    return (port / 256 - FirstHigh) * LowCount + port % 256 - 1;
}

// Enough bytes queued to keep a fast link busy between two event-loop turns,
// few enough that memory stays small and the window keeps answering.
constexpr qint64 InFlight = 64 * 1024;

// A host that takes longer than this to accept counts as unreachable.
constexpr int ConnectTimeoutMs = 20000;

bool isCode(const QString &text)
{
    return text.size() == 3 && text.at(0).isDigit() && text.at(1).isDigit() && text.at(2).isDigit();
}

} // namespace

QString RemotePathFor(const QString &remoteDir, const QString &localPath)
{
    const QString name = QFileInfo(localPath).fileName();
    return remoteDir.isEmpty() ? QLatin1Char('/') + name
                               : QLatin1Char('/') + remoteDir + QLatin1Char('/') + name;
}

FtpUpload::FtpUpload(QObject *parent) : QObject(parent)
{
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(ConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this,
            [this]() { fail(QStringLiteral("Couldn't reach server %1.").arg(m_hostName)); });
}

FtpUpload::~FtpUpload()
{
    // The sockets are children: cut them loose before they can signal a
    // half-destroyed object.
    abort();
}

void FtpUpload::start(const FtpUploadJob &job)
{
    abort();
    m_job = job;
    m_remotePath = RemotePathFor(job.remoteDir, job.localPath);

    QString host = job.host.trimmed();
    quint16 port = 21;
    const int colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        const uint number = host.mid(colon + 1).toUInt(&ok);
        port = ok && number < 65536 ? quint16(number) : 0;
        host.truncate(colon);
    }
    m_hostName = host;

    // Checked before connecting, so a server never sees an upload that
    // cannot happen.
    m_file.setFileName(job.localPath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Couldn't read %1: %2.")
                 .arg(QDir::toNativeSeparators(job.localPath), m_file.errorString()));
        return;
    }
    m_total = m_file.size();
    m_dataPort = portAt(QRandomGenerator::global()->bounded(PortCount));
    if (host.isEmpty() || port == 0) {
        fail(QStringLiteral("Couldn't reach server %1.").arg(host));
        return;
    }

    m_control = new QTcpSocket(this);
    connect(m_control, &QTcpSocket::connected, this, &FtpUpload::onControlConnected);
    connect(m_control, &QTcpSocket::errorOccurred, this, &FtpUpload::onControlError);
    connect(m_control, &QTcpSocket::readyRead, this, &FtpUpload::onControlReadyRead);
    m_connectTimer.start();
    // PORT can only name an IPv4 address.
    m_control->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void FtpUpload::abort()
{
    ++m_generation;
    m_connectTimer.stop();
    for (QTcpSocket **socket : {&m_control, &m_data}) {
        if (!*socket) continue;
        (*socket)->disconnect(this);
        (*socket)->abort();
        // Later: this may run inside one of the socket's own signals.
        (*socket)->deleteLater();
        *socket = nullptr;
    }
    if (m_listener) {
        m_listener->disconnect(this);
        m_listener->close();
        m_listener->deleteLater();
        m_listener = nullptr;
    }
    m_file.close();
    m_job.password.clear();
    m_connected = false;
    m_step = 0;
    m_replyLines.clear();
    m_sendWanted = false;
    m_dataOpened = false;
    m_dataDone = false;
    m_sent = 0;
    m_total = 0;
}

void FtpUpload::fail(const QString &text)
{
    abort();
    emit failed(text);
}

void FtpUpload::onControlConnected()
{
    m_connected = true;
    m_connectTimer.stop();
}

void FtpUpload::onControlError(QAbstractSocket::SocketError)
{
    if (!m_connected)
        fail(QStringLiteral("Couldn't reach server %1.").arg(m_hostName));
    else
        fail(QStringLiteral("The connection to %1 was lost.").arg(m_hostName));
}

void FtpUpload::onControlReadyRead()
{
    const quint64 generation = m_generation;
    while (m_control && m_control->canReadLine()) {
        QByteArray bytes = m_control->readLine();
        if (bytes.endsWith('\n')) bytes.chop(1);
        if (bytes.endsWith('\r')) bytes.chop(1);
        const QString line = QString::fromUtf8(bytes);

        // A reply "ddd-..." runs on to the line that starts with "ddd ".
        bool complete;
        if (m_replyLines.isEmpty()) {
            m_replyCode = line.left(3);
            complete = !(isCode(m_replyCode) && line.size() > 3 && line.at(3) == QLatin1Char('-'));
        } else {
            complete = line == m_replyCode || line.startsWith(m_replyCode + QLatin1Char(' '));
        }
        m_replyLines << line;
        if (!complete) continue;

        const QString text = m_replyLines.join(QStringLiteral("\r\n"));
        m_replyLines.clear();
        handleReply(m_replyCode, text);
        if (generation != m_generation) return;
    }
}

QByteArray FtpUpload::expectedCode() const
{
    switch (m_step) {
    case 0:
        return "220";
    case 1:
        return "331";
    case 2:
        return "230";
    case 3:
        return "200";
    case 4:
        return m_job.passive ? "227" : "200";
    default:
        return QByteArray();
    }
}

void FtpUpload::handleReply(const QString &code, const QString &text)
{
    const QByteArray expected = expectedCode();
    if (!expected.isEmpty() && code == QLatin1String(expected)) {
        advance(text);
    } else if (code == QLatin1String("150") || code == QLatin1String("125")) {
        // 125 is what a server says when the data connection is already
        // open, as it is in active mode once PORT has been answered.
        m_sendWanted = true;
        onDataReady();
    } else if (code == QLatin1String("226")) {
        m_control->disconnectFromHost();
        abort();
        emit completed();
    } else {
        emit notice(QStringLiteral("Remote server replies: ") + text);
    }
}

void FtpUpload::advance(const QString &reply)
{
    switch (m_step++) {
    case 0:
        sendCommand("USER", m_job.user);
        break;
    case 1:
        sendCommand("PASS", m_job.password);
        m_job.password.clear();
        break;
    case 2:
        sendCommand("TYPE I");
        break;
    case 3:
        if (m_job.passive) {
            sendCommand("PASV");
        } else {
            // The server connects back as soon as it reads PORT.
            if (!listenForData()) {
                fail(QStringLiteral("No free port for the data connection."));
                return;
            }
            const QString address = QHostAddress(m_control->localAddress().toIPv4Address())
                                        .toString()
                                        .replace(QLatin1Char('.'), QLatin1Char(','));
            sendCommand("PORT", QStringLiteral("%1,%2,%3")
                                    .arg(address)
                                    .arg(m_dataPort / 256)
                                    .arg(m_dataPort % 256));
        }
        break;
    case 4:
        if (m_job.passive) connectPassive(reply);
        if (m_control) sendCommand("STOR", m_remotePath);
        break;
    }
}

void FtpUpload::sendCommand(const QByteArray &verb, const QString &argument)
{
    QByteArray line = verb;
    if (!argument.isNull()) {
        // A line break in a name would end the command early and start
        // another.
        QString clean = argument;
        clean.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        line += ' ' + clean.toUtf8();
    }
    m_control->write(line + "\r\n");
}

bool FtpUpload::listenForData()
{
    m_listener = new QTcpServer(this);
    connect(m_listener, &QTcpServer::newConnection, this, &FtpUpload::onIncomingData);
    const QHostAddress local(m_control->localAddress().toIPv4Address());
    // The chosen port may be taken; walk on through the same range.
    const int first = indexOf(m_dataPort);
    for (int i = 0; i < PortCount; ++i) {
        const quint16 port = portAt((first + i) % PortCount);
        if (m_listener->listen(local, port)) {
            m_dataPort = port;
            return true;
        }
    }
    return false;
}

void FtpUpload::onIncomingData()
{
    while (QTcpSocket *socket = m_listener ? m_listener->nextPendingConnection() : nullptr) {
        // Only the server may deliver the data.
        if (m_data || socket->peerAddress() != m_control->peerAddress()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_data = socket;
        connect(m_data, &QTcpSocket::bytesWritten, this, &FtpUpload::sendMore);
        connect(m_data, &QTcpSocket::errorOccurred, this, &FtpUpload::onDataError);
        m_listener->close();
    }
    onDataReady();
}

void FtpUpload::connectPassive(const QString &reply)
{
    static const QRegularExpression numbers(
        QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)"));
    const QRegularExpressionMatch match = numbers.match(reply);
    if (!match.hasMatch()) {
        fail(QStringLiteral("Remote server replies: ") + reply);
        return;
    }
    uint n[6];
    for (int i = 0; i < 6; ++i) {
        n[i] = match.captured(i + 1).toUInt();
        if (n[i] > 255) {
            fail(QStringLiteral("Remote server replies: ") + reply);
            return;
        }
    }
    QHostAddress address(n[0] << 24 | n[1] << 16 | n[2] << 8 | n[3]);
    if (address == QHostAddress::AnyIPv4) address = m_control->peerAddress();

    m_data = new QTcpSocket(this);
    connect(m_data, &QTcpSocket::connected, this, &FtpUpload::onDataReady);
    connect(m_data, &QTcpSocket::bytesWritten, this, &FtpUpload::sendMore);
    connect(m_data, &QTcpSocket::errorOccurred, this, &FtpUpload::onDataError);
    m_data->connectToHost(address, quint16(n[4] * 256 + n[5]));
}

void FtpUpload::onDataError()
{
    // Nobody at the address the server gave: the file cannot go anywhere.
    if (m_job.passive && !m_dataOpened) {
        fail(QStringLiteral("Couldn't reach server %1.").arg(m_hostName));
        return;
    }
    // Otherwise the server tells on the control connection how it saw it.
    m_data->disconnect(this);
    m_data->deleteLater();
    m_data = nullptr;
}

void FtpUpload::onDataReady()
{
    if (m_data && m_data->state() == QAbstractSocket::ConnectedState) m_dataOpened = true;
    if (!m_sendWanted || !m_dataOpened || !m_data || m_dataDone) return;
    if (m_total == 0) {
        m_dataDone = true;
        m_data->disconnectFromHost();
        return;
    }
    sendMore();
}

void FtpUpload::sendMore()
{
    if (!m_sendWanted || !m_data || m_dataDone) return;
    const quint64 generation = m_generation;
    while (m_sent < m_total && m_data->bytesToWrite() < InFlight) {
        const qint64 size = qMin(ChunkSize, m_total - m_sent);
        const QByteArray chunk = m_file.read(size);
        if (chunk.size() != size) {
            fail(QStringLiteral("Couldn't read %1: %2.")
                     .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
            return;
        }
        m_data->write(chunk);
        m_sent += size;
        if (m_sent < m_total) {
            emit progress(m_sent, m_total);
            if (generation != m_generation) return;
        }
    }
    if (m_sent == m_total) {
        // Closing tells the server the file is complete; queued bytes go
        // out first.
        m_dataDone = true;
        m_data->disconnectFromHost();
    }
}
