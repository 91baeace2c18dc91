#include <QtTest>

#include "sandbox.h"
#include "state/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

class TestPaths : public QObject
{
    Q_OBJECT
private slots:
    void settingsDirectory();
    void temporaryDirectoryIsPrivate_data();
    void temporaryDirectoryIsPrivate();
    void temporaryDirectoryRefused_data();
    void temporaryDirectoryRefused();
    void fallbackPlaces_data();
    void fallbackPlaces();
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

namespace
{

// Sets environment variables for the life of the object ("" unsets).
class EnvOverride
{
public:
    EnvOverride(std::initializer_list<std::pair<const char *, QString>> values)
    {
        for (const auto &[name, value] : values) {
            m_old.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            if (value.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, QFile::encodeName(value));
        }
    }
    ~EnvOverride()
    {
        for (const Saved &old : m_old) {
            if (old.set)
                qputenv(old.name, old.value);
            else
                qunsetenv(old.name);
        }
    }

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> m_old;
};

struct stat statOf(const QString &path)
{
    struct stat st {
    };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The usual place within the sandbox.
QString usualPlace(const Sandbox &box)
{
    return box.root() + QStringLiteral("/tmp/veltrano-") + QString::number(getuid());
}

void verifyPrivateFolder(const QString &dir)
{
    const struct stat st = statOf(dir);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, getuid());
    QCOMPARE(int(st.st_mode & 0777), 0700);
}

} // namespace

void TestPaths::temporaryDirectoryIsPrivate_data()
{
    QTest::addColumn<int>("existingMode"); // 0: not there yet
    QTest::newRow("made") << 0;
    QTest::newRow("already private") << 0700;
    QTest::newRow("readable by others") << 0755;
    QTest::newRow("readable by the group") << 0750;
}

void TestPaths::temporaryDirectoryIsPrivate()
{
    QFETCH(int, existingMode);
    Sandbox box;
    const QString usual = usualPlace(box);
    if (existingMode) {
        QVERIFY(QDir().mkpath(usual));
        QCOMPARE(::chmod(QFile::encodeName(usual).constData(), mode_t(existingMode)), 0);
    }
    const TmpDirChoice choice = ChooseTmpDir();
    QCOMPARE(choice.problem, QString());
    QCOMPARE(choice.path, usual + QLatin1Char('/'));
    QCOMPARE(GetTmpPath(), choice.path);
    verifyPrivateFolder(usual);
    QCOMPARE(usual + QStringLiteral("/veltrtmp.html"),
             JoinPath(GetTmpPath(), QStringLiteral("veltrtmp.html")));
}

void TestPaths::temporaryDirectoryRefused_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("reason");
    QTest::newRow("symlink to another's folder") << "symlink"
                                                 << "is a symbolic link";
    QTest::newRow("open to everyone") << "0777"
                                      << "is writable by other users";
    QTest::newRow("writable by the group") << "0770"
                                           << "is writable by other users";
    QTest::newRow("another user's") << "chown"
                                    << "belongs to another user";
    QTest::newRow("plain file") << "file"
                                << "is not a folder";
    QTest::newRow("cannot be made") << "missing parent"
                                    << "could not be created: No such file or directory";
}

// Whatever someone else left at the usual place, the program tells why it is
// refused and keeps its files in a private folder of its own elsewhere.
void TestPaths::temporaryDirectoryRefused()
{
    QFETCH(QString, setUp);
    QFETCH(QString, reason);
    Sandbox box;
    const QString runtime = box.root() + QStringLiteral("/run");
    QVERIFY(QDir().mkpath(runtime));
    QString usual = usualPlace(box);
    const QByteArray native = QFile::encodeName(usual);
    QString tmpdir = box.root() + QStringLiteral("/tmp");
    if (setUp == QLatin1String("symlink")) {
        QVERIFY(QDir().mkpath(box.root() + QStringLiteral("/theirs")));
        QVERIFY(QFile::link(box.root() + QStringLiteral("/theirs"), usual));
    } else if (setUp == QLatin1String("0777") || setUp == QLatin1String("0770")) {
        QVERIFY(QDir().mkpath(usual));
        QCOMPARE(::chmod(native.constData(), setUp.toUInt(nullptr, 8)), 0);
    } else if (setUp == QLatin1String("chown")) {
        if (getuid() != 0) QSKIP("only root can give a folder to another user");
        QVERIFY(QDir().mkpath(usual));
        QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
    } else if (setUp == QLatin1String("file")) {
        box.writeFile(QStringLiteral("tmp/veltrano-") + QString::number(getuid()), "x");
    } else {
        tmpdir = box.root() + QStringLiteral("/no/such");
        usual = tmpdir + QStringLiteral("/veltrano-") + QString::number(getuid());
    }
    const struct stat before = statOf(usual);
    EnvOverride env{{"TMPDIR", tmpdir}, {"XDG_RUNTIME_DIR", runtime}};

    const TmpDirChoice choice = ChooseTmpDir();
    QCOMPARE(choice.problem, usual + QLatin1Char(' ') + reason);
    const QString fallback = runtime + QStringLiteral("/veltrano-tmp");
    QCOMPARE(choice.path, fallback + QLatin1Char('/'));
    QCOMPARE(GetTmpPath(), choice.path);
    verifyPrivateFolder(fallback);
    // What was found is left as it was.
    const struct stat after = statOf(usual);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QVERIFY(QDir(box.root() + QStringLiteral("/theirs")).isEmpty());
}

void TestPaths::fallbackPlaces_data()
{
    QTest::addColumn<bool>("runtimeSet");
    QTest::addColumn<bool>("runtimeRefused"); // its veltrano-tmp is someone's symlink
    QTest::addColumn<bool>("cacheSet");       // else ~/.cache
    QTest::addColumn<bool>("cacheRefused");
    QTest::addColumn<QString>("expected"); // under the sandbox; "" for none
    QTest::newRow("runtime folder") << true << false << true << false << "/run/veltrano-tmp/";
    QTest::newRow("no runtime folder") << false << false << true << false << "/cache/veltrano-tmp/";
    QTest::newRow("runtime refused") << true << true << true << false << "/cache/veltrano-tmp/";
    QTest::newRow("default cache")
        << false << false << false << false << "/home/.cache/veltrano-tmp/";
    QTest::newRow("none safe") << true << true << true << true << "";
}

void TestPaths::fallbackPlaces()
{
    QFETCH(bool, runtimeSet);
    QFETCH(bool, runtimeRefused);
    QFETCH(bool, cacheSet);
    QFETCH(bool, cacheRefused);
    QFETCH(QString, expected);
    Sandbox box;
    const QString root = box.root();
    QVERIFY(QDir().mkpath(root + QStringLiteral("/run")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/theirs")));
    QVERIFY(QFile::link(root + QStringLiteral("/theirs"), usualPlace(box)));
    if (runtimeRefused)
        QVERIFY(QFile::link(root + QStringLiteral("/theirs"),
                            root + QStringLiteral("/run/veltrano-tmp")));
    if (cacheRefused) {
        QVERIFY(QDir().mkpath(root + QStringLiteral("/cache")));
        QVERIFY(QFile::link(root + QStringLiteral("/theirs"),
                            root + QStringLiteral("/cache/veltrano-tmp")));
    }
    EnvOverride env{{"XDG_RUNTIME_DIR", runtimeSet ? root + QStringLiteral("/run") : QString()},
                    {"XDG_CACHE_HOME", cacheSet ? root + QStringLiteral("/cache") : QString()},
                    {"HOME", root + QStringLiteral("/home")}};
    const TmpDirChoice choice = ChooseTmpDir();
    QCOMPARE(choice.problem, usualPlace(box) + QStringLiteral(" is a symbolic link"));
    if (expected.isEmpty()) {
        QCOMPARE(choice.path, QString());
        QCOMPARE(GetTmpPath(), QString());
        QVERIFY2(choice.fallbackProblem.contains(
                     QStringLiteral("/run/veltrano-tmp is a symbolic link")) &&
                     choice.fallbackProblem.contains(
                         QStringLiteral("/cache/veltrano-tmp is a symbolic link")),
                 qPrintable(choice.fallbackProblem));
        return;
    }
    QCOMPARE(choice.path, root + expected);
    verifyPrivateFolder(choice.path);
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
