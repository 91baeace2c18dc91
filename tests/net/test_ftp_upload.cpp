#include <QtTest>

#include "ftp_server.h"
#include "net/ftp_upload.h"
#include "sandbox.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

// The upload protocol against a real pyftpdlib server on loopback: the bytes
// that arrive on the server's disk, the progress after each chunk, and the
// replies that stop the dialogue.
class TestFtpUpload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void uploads_data();
    void uploads();
    void repliesThatFitNoStep_data();
    void repliesThatFitNoStep();
    void unreachableServer_data();
    void unreachableServer();
    void unreadableLocalFile_data();
    void unreadableLocalFile();
    void takenDataPortIsAvoided();
    void startAgain();

private:
    bool startServer(const QString &greeting = QStringLiteral("plain"))
    {
        return m_server->start(QFINDTESTDATA("ftp_server.py"), m_home, "ann", "secret", greeting);
    }
    FtpUploadJob job(const QString &localPath, const QString &remoteDir = QString()) const
    {
        FtpUploadJob j;
        j.host = m_server->host();
        j.user = QStringLiteral("ann");
        j.password = QStringLiteral("secret");
        j.localPath = localPath;
        j.remoteDir = remoteDir;
        return j;
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<FtpTestServer> m_server;
    QString m_home;
};

namespace
{

QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

void TestFtpUpload::init()
{
    m_box = std::make_unique<Sandbox>();
    m_server = std::make_unique<FtpTestServer>();
    m_home = m_box->root() + "/server";
    QVERIFY(QDir().mkpath(m_home + "/www"));
}

void TestFtpUpload::cleanup()
{
    m_server.reset();
    m_box.reset();
}

void TestFtpUpload::uploads_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("remoteDir");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("small") << 100 << "" << false << "plain";
    QTest::newRow("one whole chunk") << 2920 << "" << false << "plain";
    QTest::newRow("one byte past a chunk") << 2921 << "" << false << "plain";
    QTest::newRow("empty") << 0 << "" << false << "plain";
    QTest::newRow("a few MB") << 3 * 1024 * 1024 + 7 << "" << false << "plain";
    QTest::newRow("remote dir") << 500 << "www" << false << "plain";
    QTest::newRow("passive") << 10000 << "" << true << "plain";
    QTest::newRow("passive, a few MB") << 3 * 1024 * 1024 + 7 << "www" << true << "plain";
    QTest::newRow("passive, empty") << 0 << "" << true << "plain";
    QTest::newRow("greeting of several lines") << 100 << "" << false << "multiline";
    QTest::newRow("greeting in pieces") << 100 << "" << false << "split";
}

void TestFtpUpload::uploads()
{
    QFETCH(int, size);
    QFETCH(QString, remoteDir);
    QFETCH(bool, passive);
    QFETCH(QString, greeting);
    QVERIFY(startServer(greeting));
    const QByteArray bytes = randomBytes(size);
    const QString local = m_box->writeFile("local/page one.html", bytes);

    FtpUpload upload;
    QSignalSpy completed(&upload, &FtpUpload::completed);
    QSignalSpy progress(&upload, &FtpUpload::progress);
    QSignalSpy failed(&upload, &FtpUpload::failed);
    QSignalSpy notice(&upload, &FtpUpload::notice);
    FtpUploadJob j = job(local, remoteDir);
    j.passive = passive;
    upload.start(j);
    QTRY_VERIFY_WITH_TIMEOUT(completed.count() || failed.count() || notice.count(), 10000);
    QCOMPARE(failed, QList<QList<QVariant>>());
    QCOMPARE(notice, QList<QList<QVariant>>());
    QCOMPARE(completed.count(), 1);

    const QString remote = remoteDir.isEmpty() ? "/page one.html" : "/www/page one.html";
    QVERIFY(ReadAll(m_home + remote) == bytes);
    const QStringList reports = m_server->reports();
    QCOMPARE(reports.filter(QRegularExpression("^PASV$")).size(), passive ? 1 : 0);
    QCOMPARE(reports.filter(QRegularExpression("^PORT ")).size(), passive ? 0 : 1);

    // One report after every chunk but the last, each a whole chunk further.
    const int chunks = int((size + FtpUpload::ChunkSize - 1) / FtpUpload::ChunkSize);
    QCOMPARE(progress.count(), qMax(0, chunks - 1));
    for (int i = 0; i < progress.count(); ++i) {
        QCOMPARE(progress[i][0].toLongLong(), (i + 1) * FtpUpload::ChunkSize);
        QCOMPARE(progress[i][1].toLongLong(), qint64(size));
    }

    // Nothing left open once the server has confirmed.
    QVERIFY(!upload.isActive());
    QTRY_VERIFY(upload.findChildren<QTcpSocket *>().isEmpty());
    QVERIFY(upload.findChildren<QTcpServer *>().isEmpty());
}

void TestFtpUpload::repliesThatFitNoStep_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("remoteDir");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong password") << "wrong"
                                    << ""
                                    << "Remote server replies: 530 Authentication failed.";
    QTest::newRow("no such remote dir") << "secret"
                                        << "nowhere"
                                        << "Remote server replies: 550 No such file or directory.";
}

void TestFtpUpload::repliesThatFitNoStep()
{
    QFETCH(QString, password);
    QFETCH(QString, remoteDir);
    QFETCH(QString, text);
    QVERIFY(startServer());
    FtpUpload upload;
    QSignalSpy notice(&upload, &FtpUpload::notice);
    QSignalSpy completed(&upload, &FtpUpload::completed);
    FtpUploadJob j = job(m_box->writeFile("a.html", "<p>"), remoteDir);
    j.password = password;
    upload.start(j);
    QTRY_COMPARE_WITH_TIMEOUT(notice.count(), 1, 10000);
    QCOMPARE(notice[0][0].toString(), text);
    // The dialogue waits where it was; nothing was stored.
    QTest::qWait(100);
    QVERIFY(upload.isActive());
    QCOMPARE(notice.count(), 1);
    QCOMPARE(completed.count(), 0);
    QVERIFY(!QFile::exists(m_home + "/a.html"));
}

void TestFtpUpload::unreachableServer_data()
{
    QTest::addColumn<QString>("portText");
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    QTest::newRow("nobody listening") << QString::number(closed.serverPort());
    QTest::newRow("port out of range") << "70000";
}

void TestFtpUpload::unreachableServer()
{
    QFETCH(QString, portText);
    FtpUpload upload;
    QSignalSpy failed(&upload, &FtpUpload::failed);
    FtpUploadJob j = job(m_box->writeFile("a.html", "<p>"));
    j.host = "127.0.0.1:" + portText;
    upload.start(j);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed[0][0].toString(), QStringLiteral("Couldn't reach server 127.0.0.1."));
    QVERIFY(!upload.isActive());
}

void TestFtpUpload::unreadableLocalFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.html"
                             << "No such file or directory";
    QTest::newRow("a folder") << "www"
                              << "";
}

void TestFtpUpload::unreadableLocalFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(startServer());
    const QString path = m_box->root() + "/" + name;
    QDir().mkpath(m_box->root() + "/www");
    FtpUpload upload;
    QSignalSpy failed(&upload, &FtpUpload::failed);
    upload.start(job(path));
    QCOMPARE(failed.count(), 1);
    // The file and the system's reason.
    const QString text = failed[0][0].toString();
    const QString start = "Couldn't read " + path + ": ";
    QVERIFY2(text.startsWith(start) && text.size() > start.size() + 1 && text.endsWith('.'),
             qPrintable(text));
    if (!reason.isEmpty()) QCOMPARE(text, start + reason + ".");
    // The server never hears of it.
    QTest::qWait(200);
    QCOMPARE(m_server->connections(), 0);
}

void TestFtpUpload::takenDataPortIsAvoided()
{
    QVERIFY(startServer());
    const QByteArray bytes = randomBytes(5000);
    FtpUpload upload;
    QSignalSpy completed(&upload, &FtpUpload::completed);
    upload.start(job(m_box->writeFile("a.html", bytes)));
    // The port is chosen at start and listened on only after the login.
    const quint16 chosen = upload.dataPort();
    QVERIFY(chosen >= 5 * 256 + 1 && chosen <= 16 * 256 + 254 && chosen % 256 != 0 &&
            chosen % 256 != 255);
    QTcpServer squatter;
    QVERIFY2(squatter.listen(QHostAddress::LocalHost, chosen), "port already taken");
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 10000);
    QVERIFY(ReadAll(m_home + "/a.html") == bytes);

    const quint16 used = upload.dataPort();
    QVERIFY(used != chosen);
    QVERIFY(used / 256 >= 5 && used / 256 <= 16 && used % 256 >= 1 && used % 256 <= 254);
    QCOMPARE(m_server->reports().filter("PORT "),
             QStringList{QStringLiteral("PORT 127,0,0,1,%1,%2").arg(used / 256).arg(used % 256)});
    QVERIFY(!squatter.hasPendingConnections());
}

void TestFtpUpload::startAgain()
{
    QVERIFY(startServer());
    const QByteArray big = randomBytes(4 * 1024 * 1024);
    const QByteArray small = randomBytes(100 * 1024);
    const QString bigPath = m_box->writeFile("big.html", big);
    const QString smallPath = m_box->writeFile("small.html", small);
    FtpUpload upload;
    QSignalSpy completed(&upload, &FtpUpload::completed);
    QSignalSpy failed(&upload, &FtpUpload::failed);

    // Send pressed again while the first file is under way: only the second
    // one goes on, and it is reported once.
    bool restarted = false;
    connect(&upload, &FtpUpload::progress, this, [&]() {
        if (restarted) return;
        restarted = true;
        upload.start(job(smallPath));
    });
    upload.start(job(bigPath));
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 1, 10000);
    QVERIFY(restarted);
    QVERIFY(ReadAll(m_home + "/small.html") == small);
    QTest::qWait(100);
    QCOMPARE(completed.count(), 1);
    QCOMPARE(m_server->connections(), 2);

    // And the same object sends a whole file after that.
    upload.start(job(bigPath));
    QTRY_COMPARE_WITH_TIMEOUT(completed.count(), 2, 10000);
    QVERIFY(ReadAll(m_home + "/big.html") == big);
    QCOMPARE(failed.count(), 0);
}

QTEST_MAIN(TestFtpUpload)
#include "test_ftp_upload.moc"
