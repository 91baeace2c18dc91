#include <QtTest>

#include "net/http_download.h"

#include <QTcpServer>
#include <QTcpSocket>

// A web server of our own on 127.0.0.1: it records the request and answers it
// with fixed bytes, sent in small pieces, then closes.
class CannedServer : public QObject
{
public:
    explicit CannedServer(const QByteArray &response) : m_response(response)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *peer = m_server.nextPendingConnection();
            connect(peer, &QTcpSocket::readyRead, this, [this, peer] {
                request += peer->readAll();
                if (!request.endsWith("\r\n\r\n")) return;
                for (qsizetype at = 0; at < m_response.size(); at += 7)
                    peer->write(m_response.mid(at, 7));
                peer->disconnectFromHost();
            });
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    QByteArray request;

private:
    QTcpServer m_server;
    QByteArray m_response;
};

class TestHttpDownload : public QObject
{
    Q_OBJECT
private slots:
    void wrapResponseHeaders_data();
    void wrapResponseHeaders();
    void portFromText_data();
    void portFromText();
    void downloadsThePage_data();
    void downloadsThePage();
    void refusedConnectionFails();
};

void TestHttpDownload::wrapResponseHeaders_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("headers then markup")
        << QByteArray("HTTP/1.0 200 OK\r\nServer: x\r\n\r\n<html>hi</html>")
        << QByteArray("<!--\r\nHTTP/1.0 200 OK\r\nServer: x\r\n\r\n-->\r\n\r\n<html>hi</html>");
    // The comment ends at the first "<" wherever it is, even in a header.
    QTest::newRow("< in a header")
        << QByteArray("HTTP/1.0 200 OK\r\nLink: <a.css>\r\n\r\n<p>")
        << QByteArray("<!--\r\nHTTP/1.0 200 OK\r\nLink: -->\r\n\r\n<a.css>\r\n\r\n<p>");
    QTest::newRow("no < at all") << QByteArray("HTTP/1.0 204 No Content\r\n\r\nplain")
                                 << QByteArray("<!--\r\nHTTP/1.0 204 No Content\r\n\r\nplain");
    QTest::newRow("< first") << QByteArray("<b>") << QByteArray("<!--\r\n-->\r\n\r\n<b>");
    QTest::newRow("nothing received") << QByteArray() << QByteArray("<!--\r\n");
    QTest::newRow("bytes kept") << QByteArray("\xff\0\r<\xe9", 5)
                                << QByteArray("<!--\r\n\xff\0\r-->\r\n\r\n<\xe9", 18);
}

void TestHttpDownload::wrapResponseHeaders()
{
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, page);
    QCOMPARE(WrapResponseHeaders(received), page);
}

void TestHttpDownload::portFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::newRow("80") << "80" << 80;
    QTest::newRow("8080") << "8080" << 8080;
    QTest::newRow("number then text") << "80abc" << 80;
    QTest::newRow("spaces around") << " 120 " << 120;
    QTest::newRow("no number") << "x" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("sign") << "-80" << 0;
    QTest::newRow("highest") << "65535" << 65535;
    QTest::newRow("too large") << "65536" << 0;
    QTest::newRow("far too large") << "99999999999999999999" << 0;
}

void TestHttpDownload::portFromText()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(int(PortFromText(text)), port);
}

void TestHttpDownload::downloadsThePage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QByteArray>("page");
    QTest::newRow("path with a space")
        << "/my page.html" << QByteArray("HTTP/1.0 200 OK\r\n\r\n<p>\xe9</p>")
        << QByteArray("<!--\r\nHTTP/1.0 200 OK\r\n\r\n-->\r\n\r\n<p>\xe9</p>");
    QTest::newRow("full address")
        << "http://127.0.0.1/a?b=c d" << QByteArray("HTTP/1.0 200 OK\r\nLink: <x>\r\n\r\n<p>")
        << QByteArray("<!--\r\nHTTP/1.0 200 OK\r\nLink: -->\r\n\r\n<x>\r\n\r\n<p>");
    QTest::newRow("nothing sent") << "/" << QByteArray() << QByteArray("<!--\r\n");
}

void TestHttpDownload::downloadsThePage()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, response);
    QFETCH(QByteArray, page);
    CannedServer server(response);
    HttpDownload download;
    QSignalSpy finished(&download, &HttpDownload::finished);
    QSignalSpy failed(&download, &HttpDownload::failed);
    download.start(QStringLiteral("127.0.0.1"), server.port(), path);
    QVERIFY(download.isRunning());
    QVERIFY(finished.wait(5000));
    QCOMPARE(server.request,
             "GET " + path.toUtf8() + " HTTP/1.0\r\nAccept: */*\r\nAccept: text/html\r\n\r\n");
    QCOMPARE(finished.at(0).at(0).toByteArray(), page);
    QVERIFY(!download.isRunning());
    QCOMPARE(failed.count(), 0);
}

void TestHttpDownload::refusedConnectionFails()
{
    // A port just freed: nothing listens there.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();

    HttpDownload download;
    QSignalSpy finished(&download, &HttpDownload::finished);
    QSignalSpy failed(&download, &HttpDownload::failed);
    download.start(QStringLiteral("127.0.0.1"), port, QStringLiteral("/"));
    QVERIFY(failed.wait(5000));
    QVERIFY2(failed.at(0).at(0).toString().contains(QStringLiteral("refused"), Qt::CaseInsensitive),
             qPrintable(failed.at(0).at(0).toString()));
    QVERIFY(!download.isRunning());
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
}

QTEST_GUILESS_MAIN(TestHttpDownload)
#include "test_http_download.moc"
