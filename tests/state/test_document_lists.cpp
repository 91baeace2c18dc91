#include <QtTest>

#include "sandbox.h"
#include "state/document_lists.h"
#include "state/paths.h"
#include "state/settings_files.h"

// The lists of documents kept between runs: what is read back is what was
// written, and a damaged or hostile file yields only usable entries.
class TestDocumentLists : public QObject
{
    Q_OBJECT
private slots:
    void recentFilesNewestFirst_data();
    void recentFilesNewestFirst();
    void openTabsRoundTrip();
    void hostileFilesYieldUsableEntries();
};

void TestDocumentLists::recentFilesNewestFirst_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("into empty") << QStringList() << "/a" << QStringList{"/a"};
    QTest::newRow("moved up") << QStringList{"/a", "/b", "/c"} << "/c"
                              << QStringList{"/c", "/a", "/b"};
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("/f%1").arg(i);
    QTest::newRow("oldest drops") << ten << "/new" << (QStringList{"/new"} + ten.mid(0, 9));
}

void TestDocumentLists::recentFilesNewestFirst()
{
    QFETCH(QStringList, before);
    QFETCH(QString, added);
    QFETCH(QStringList, after);
    QCOMPARE(WithRecentFile(before, added), after);
    Sandbox box;
    QVERIFY(WriteRecentFiles(after));
    QCOMPARE(ReadRecentFiles(), after);
}

void TestDocumentLists::openTabsRoundTrip()
{
    Sandbox box;
    OpenTabs open;
    open.tabs = {{"/site/a b.html", 3, 7}, {"/site/tab\there.html", 0, 0}};
    open.current = 1;
    QVERIFY(WriteOpenTabs(open));
    const OpenTabs read = ReadOpenTabs();
    QCOMPARE(read.current, 1);
    QCOMPARE(int(read.tabs.size()), 2);
    QCOMPARE(read.tabs[0].path, QStringLiteral("/site/a b.html"));
    QCOMPARE(read.tabs[0].line, 3);
    QCOMPARE(read.tabs[0].column, 7);
    QCOMPARE(read.tabs[1].path, QStringLiteral("/site/tab\there.html"));
}

void TestDocumentLists::hostileFilesYieldUsableEntries()
{
    Sandbox box;
    QByteArray tabs = "current 999\r\nnot a tab\r\n-5\t-2\trelative.html\r\n-5\t-2\t/abs.html\r\n";
    for (int i = 0; i < 500; ++i)
        tabs += "1\t1\t/many" + QByteArray::number(i) + ".html\r\n";
    QFile file(SettingsFilePath(SettingsFiles::OpenTabs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tabs);
    file.close();
    const OpenTabs read = ReadOpenTabs();
    QCOMPARE(int(read.tabs.size()), kMostOpenTabs);
    QCOMPARE(read.tabs[0].path, QStringLiteral("/abs.html"));
    QCOMPARE(read.tabs[0].line, 0);
    QCOMPARE(read.current, 0);

    // A file far larger than any list is not read at all.
    QFile huge(SettingsFilePath(SettingsFiles::RecentFiles));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(QByteArray(1024 * 1024, '/'));
    huge.close();
    QVERIFY(ReadRecentFiles().isEmpty());
}

QTEST_MAIN(TestDocumentLists)
#include "test_document_lists.moc"
