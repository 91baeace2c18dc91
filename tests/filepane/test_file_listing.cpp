#include <QtTest>

#include "filepane/directory_listing.h"
#include "filepane/file_patterns.h"
#include "sandbox.h"

#include <unistd.h>

class TestFileListing : public QObject
{
    Q_OBJECT
private slots:
    void patternList_data();
    void patternList();
    void listsMatchingFilesSortedByName();
    void listsSubdirectories();
    void unlistableDirectory();
    void directoryChain_data();
    void directoryChain();
    void nearestListableDirectory();
};

void TestFileListing::patternList_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<bool>("matches");
    QTest::newRow("htm* takes html") << "a.html"
                                     << "*.htm*" << true;
    QTest::newRow("case ignored") << "A.HTML"
                                  << "*.htm*" << true;
    QTest::newRow("htm* takes htm") << "page.htm"
                                    << "*.htm*" << true;
    QTest::newRow("htm in the middle") << "a.xhtml.txt"
                                       << "*.htm*" << false;
    QTest::newRow("second of list") << "style.CSS"
                                    << "*.htm*;*.css" << true;
    QTest::newRow("none of list") << "logo.png"
                                  << "*.htm*;*.css;*.js" << false;
    QTest::newRow("blanks around") << "a.js"
                                   << "*.htm* ; *.js" << true;
    QTest::newRow("empty entries") << "a.vlp"
                                   << ";;*.vlp;" << true;
    QTest::newRow("empty list takes all") << "anything"
                                          << "" << true;
    QTest::newRow("question mark one char") << "a1.gif"
                                            << "a?.gif" << true;
    QTest::newRow("question mark not zero") << "a.gif"
                                            << "a?.gif" << false;
    QTest::newRow("star not a suffix") << "a.css.bak"
                                       << "*.css" << false;
    QTest::newRow("backtracking") << "a.b.c.html"
                                  << "*.*.html" << true;
    QTest::newRow("several stars") << "index.html"
                                   << "**i*x*.h*l" << true;
    QTest::newRow("bracket literal") << "a[1].html"
                                     << "a[1].*" << true;
    QTest::newRow("bracket not a set") << "a1.html"
                                       << "a[1].*" << false;
    QTest::newRow("dot needed") << "README"
                                << "*.*" << false;
    QTest::newRow("php*") << "x.php3"
                          << "*.htm*;*.php*" << true;
}

void TestFileListing::patternList()
{
    QFETCH(QString, name);
    QFETCH(QString, patterns);
    QFETCH(bool, matches);
    QCOMPARE(MatchesPatternList(name, patterns), matches);
}

void TestFileListing::listsMatchingFilesSortedByName()
{
    Sandbox box;
    for (const char *name : {"b.html", "A.htm", "c.CSS", "a.txt", ".hidden.html", "Z.html"})
        box.writeFile(QStringLiteral("site/") + QLatin1String(name), "x");
    QDir().mkpath(box.root() + QStringLiteral("/site/folder.html"));

    const auto files = ListMatchingFiles(box.root() + QStringLiteral("/site"), "*.htm*;*.css");
    QVERIFY(files);
    QCOMPARE(*files, QStringList({"A.htm", "b.html", "c.CSS", "Z.html"}));
}

void TestFileListing::listsSubdirectories()
{
    Sandbox box;
    const QString root = box.root() + QStringLiteral("/tree");
    for (const char *name : {"beta", "Alpha", "gamma", ".git"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(name));
    box.writeFile(QStringLiteral("tree/file.html"), "x");

    const auto dirs = ListSubdirectories(root);
    QVERIFY(dirs);
    QCOMPARE(*dirs, QStringList({"Alpha", "beta", "gamma"}));
}

void TestFileListing::unlistableDirectory()
{
    Sandbox box;
    const QString file = box.writeFile(QStringLiteral("plain.txt"), "x");
    QCOMPARE(CheckDirectoryAccess(box.root()), DirectoryAccess::Ok);
    QCOMPARE(CheckDirectoryAccess(box.root() + QStringLiteral("/missing")),
             DirectoryAccess::Unavailable);
    QCOMPARE(CheckDirectoryAccess(file), DirectoryAccess::Unavailable);
    QCOMPARE(CheckDirectoryAccess(QString()), DirectoryAccess::Unavailable);
    QVERIFY(!ListMatchingFiles(box.root() + QStringLiteral("/missing"), "*"));
    QVERIFY(!ListSubdirectories(file));

    if (::getuid() == 0) QSKIP("root reads directories without read permission");
    const QString locked = box.root() + QStringLiteral("/locked");
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QCOMPARE(CheckDirectoryAccess(locked), DirectoryAccess::Unreadable);
    QVERIFY(!ListMatchingFiles(locked, "*"));
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestFileListing::directoryChain_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QStringList>("chain");
    QTest::newRow("root itself") << "/"
                                 << "/" << QStringList{"/"};
    QTest::newRow("from root") << "/"
                               << "/home/u" << QStringList{"/", "/home", "/home/u"};
    QTest::newRow("from a mount") << "/media/usb"
                                  << "/media/usb/site/"
                                  << QStringList{"/media/usb", "/media/usb/site"};
    QTest::newRow("outside the top")
        << "/media/usb"
        << "/media/usbstick/a"
        << QStringList{"/", "/media", "/media/usbstick", "/media/usbstick/a"};
    QTest::newRow("dot dot") << "/"
                             << "/home/u/../v" << QStringList{"/", "/home", "/home/v"};
}

void TestFileListing::directoryChain()
{
    QFETCH(QString, top);
    QFETCH(QString, dir);
    QFETCH(QStringList, chain);
    QCOMPARE(DirectoryChain(top, dir), chain);
}

void TestFileListing::nearestListableDirectory()
{
    Sandbox box;
    QCOMPARE(NearestListableDirectory(box.root() + QStringLiteral("/gone/deeper/")), box.root());
    QCOMPARE(NearestListableDirectory(box.root()), box.root());
    QCOMPARE(NearestListableDirectory(QString()), QStringLiteral("/"));
}

QTEST_GUILESS_MAIN(TestFileListing)
#include "test_file_listing.moc"
