/*
 * Checks the volume helpers the file panes use to offer drives: which mounts count as user
 * volumes, the order of ListVolumes, which drive holds a given path, and each drive's remembered
 * directory. The mount and path cases are pure calls on made-up inputs. rootIsAlwaysFirst reads
 * the machine's real mounts, and rememberedDirectory works in a sandbox.
 */
#include <QtTest>

#include "filepane/volumes.h"
#include "sandbox.h"

class TestVolumes : public QObject
{
    Q_OBJECT
private slots:
    void userVolumes_data();
    void userVolumes();
    void rootIsAlwaysFirst();
    void driveForPath_data();
    void driveForPath();
    void rememberedDirectory();
};

void TestVolumes::userVolumes_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("shown");
    QTest::newRow("root") << "/" << QByteArray("ext4") << true;
    QTest::newRow("container root") << "/" << QByteArray("overlay") << true;
    QTest::newRow("usb stick") << "/media/u/STICK" << QByteArray("vfat") << true;
    QTest::newRow("removable under run") << "/run/media/u/CD" << QByteArray("iso9660") << true;
    // The type alone does not decide: tmpfs is shown at /tmp but hidden at /run/user and /dev/shm,
    // so the path is judged as well. The /device row shows /dev is matched as a whole path
    // component, not as a text prefix.
    QTest::newRow("tmp in memory") << "/tmp" << QByteArray("tmpfs") << true;
    QTest::newRow("proc") << "/proc" << QByteArray("proc") << false;
    QTest::newRow("cgroup") << "/sys/fs/cgroup" << QByteArray("cgroup2") << false;
    QTest::newRow("user runtime") << "/run/user/1000" << QByteArray("tmpfs") << false;
    QTest::newRow("shared memory") << "/dev/shm" << QByteArray("tmpfs") << false;
    QTest::newRow("snap image") << "/snap/core/1" << QByteArray("squashfs") << false;
    QTest::newRow("name only starts alike") << "/device" << QByteArray("ext4") << true;
}

void TestVolumes::userVolumes()
{
    QFETCH(QString, root);
    QFETCH(QByteArray, type);
    QFETCH(bool, shown);
    QCOMPARE(IsUserVolume(root, type), shown);
}

void TestVolumes::rootIsAlwaysFirst()
{
    const QList<Volume> volumes = ListVolumes();
    QVERIFY(!volumes.isEmpty());
    QCOMPARE(volumes.first().rootPath, QStringLiteral("/"));
    QStringList roots;
    for (const Volume &v : volumes)
        roots << v.rootPath;
    // removeDuplicates returns how many entries it dropped, so zero means every root appears
    // exactly once.
    QCOMPARE(roots.removeDuplicates(), 0);
    QVERIFY(!roots.contains(QStringLiteral("/proc")));
}

void TestVolumes::driveForPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");
    QTest::newRow("plain") << "/etc"
                           << "/";
    QTest::newRow("mount itself") << "/media/usb"
                                  << "/media/usb";
    QTest::newRow("below mount") << "/media/usb/site"
                                 << "/media/usb";
    // The longest matching mount wins, but only on whole components: /media/usbstick shares only
    // characters with /media/usb, so it falls to /.
    QTest::newRow("longest wins") << "/media/usb/inner/x"
                                  << "/media/usb/inner";
    QTest::newRow("prefix of a name") << "/media/usbstick"
                                      << "/";
    // A trailing slash is dropped before matching, so /home/ maps to /home.
    QTest::newRow("trailing slash") << "/home/"
                                    << "/home";
}

void TestVolumes::driveForPath()
{
    QFETCH(QString, path);
    QFETCH(QString, drive);
    // This form takes the mount list as an argument, which keeps these cases independent of the
    // machine.
    QCOMPARE(DriveForPath(path, {"/", "/media/usb", "/media/usb/inner", "/home"}), drive);
}

void TestVolumes::rememberedDirectory()
{
    Sandbox box;
    const QString drive = box.root();
    const QString site = box.root() + QStringLiteral("/site");
    QDir().mkpath(site);

    // With nothing remembered, a drive's directory is its own root.
    QCOMPARE(DriveDirectory(drive), drive);
    RememberDriveDirectory(drive, site);
    QCOMPARE(DriveDirectory(drive), site);

    // Gone since: back to the root rather than to a place that cannot be shown.
    QDir(site).removeRecursively();
    // Remembering does not pin a directory: it is checked when read back.
    QCOMPARE(DriveDirectory(drive), drive);

    // A directory off the drive is never handed out for it.
    RememberDriveDirectory(drive, QStringLiteral("/"));
    QCOMPARE(DriveDirectory(drive), drive);
}

// QTEST_GUILESS_MAIN is enough because nothing here builds a widget.
QTEST_GUILESS_MAIN(TestVolumes)
#include "test_volumes.moc"
