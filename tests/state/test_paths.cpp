#include <QtTest>

#include "sandbox.h"
#include "state/paths.h"

#include <sys/stat.h>
#include <unistd.h>

class TestPaths : public QObject
{
    Q_OBJECT
private slots:
    void settingsDirectory();
    void temporaryDirectoryIsPrivate();
    void temporaryDirectoryRefusesSymlink();
    void joinPath_data();
    void joinPath();
};

void TestPaths::settingsDirectory()
{
    Sandbox box;
    const QString dir = GetWinPath();
    QCOMPARE(dir, box.root() + QStringLiteral("/config/veltrano"));
    QVERIFY(QFileInfo(dir).isDir());
    QVERIFY(!dir.endsWith(QLatin1Char('/')));
    QCOMPARE(SettingsFilePath(QStringLiteral("vltset01.dat")),
             dir + QStringLiteral("/vltset01.dat"));
}

void TestPaths::temporaryDirectoryIsPrivate()
{
    Sandbox box;
    const QString dir = GetTmpPath();
    QCOMPARE(dir, box.root() + QStringLiteral("/tmp/veltrano-") + QString::number(getuid()) +
                      QLatin1Char('/'));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(dir).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0700);
    QCOMPARE(dir + QStringLiteral("veltrtmp.html"), JoinPath(dir, QStringLiteral("veltrtmp.html")));
}

void TestPaths::temporaryDirectoryRefusesSymlink()
{
    Sandbox box;
    const QString target = box.root() + QStringLiteral("/elsewhere");
    QDir().mkpath(target);
    const QString link = box.root() + QStringLiteral("/tmp/veltrano-") + QString::number(getuid());
    QVERIFY(QFile::link(target, link));
    QCOMPARE(GetTmpPath(), QString());
}

void TestPaths::joinPath_data()
{
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("joined");
    QTest::newRow("root") << "/"
                          << "a.html"
                          << "/a.html";
    QTest::newRow("plain") << "/home/u"
                           << "a.html"
                           << "/home/u/a.html";
    QTest::newRow("trailing") << "/home/u/"
                              << "a.html"
                              << "/home/u/a.html";
    QTest::newRow("no dir") << ""
                            << "/full/a.html"
                            << "/full/a.html";
}

void TestPaths::joinPath()
{
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, joined);
    QCOMPARE(JoinPath(dir, name), joined);
}

QTEST_GUILESS_MAIN(TestPaths)
#include "test_paths.moc"
