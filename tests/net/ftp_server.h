#pragma once
// A pyftpdlib server on 127.0.0.1 (tests/net/ftp_server.py) for the upload
// tests and the upload benchmark. Debian's own interpreter: the one on PATH
// may lack pyftpdlib.
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

class FtpTestServer
{
public:
    ~FtpTestServer() { stop(); }

    // Starts the server on a port of the system's choosing; false when it
    // did not report ready within `timeoutMs`.
    bool start(const QString &script, const QString &home, const QString &user,
               const QString &password, const QString &greeting = QStringLiteral("plain"),
               int timeoutMs = 10000)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {script, home, user, password, greeting});
        const QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired()) {
            if (!m_process.canReadLine() &&
                !m_process.waitForReadyRead(int(deadline.remainingTime())))
                break;
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith("READY ")) {
                    m_port = quint16(line.mid(6).toUInt());
                    return m_port != 0;
                }
            }
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(3000);
    }

    quint16 port() const { return m_port; }
    // What the Host box takes.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // What the server has reported since it was ready: "CONNECT" for each
    // control connection, "PORT <argument>" and "PASV" for those commands.
    QStringList reports()
    {
        while (m_process.canReadLine())
            m_reports << QString::fromUtf8(m_process.readLine()).trimmed();
        return m_reports;
    }
    int connections() { return reports().count(QStringLiteral("CONNECT")); }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QStringList m_reports;
};
