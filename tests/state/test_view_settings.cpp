#include <QtTest>

#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "state/view_settings.h"

// The view settings file: what is written reads back, and a damaged line
// keeps its field's default.
class TestViewSettings : public QObject
{
    Q_OBJECT
private slots:
    void writtenReadsBack();
    void besideSizesFromFile_data();
    void besideSizesFromFile();
};

void TestViewSettings::writtenReadsBack()
{
    Sandbox box;
    ViewSettings settings;
    settings.folding = false;
    settings.zoom = 3;
    settings.previewBeside = true;
    settings.besideText = 640;
    settings.besidePreview = 380;
    QVERIFY(WriteViewSettings(settings));
    const ViewSettings read = ReadViewSettings();
    QVERIFY(!read.folding);
    QCOMPARE(read.zoom, 3);
    QVERIFY(read.previewBeside);
    QCOMPARE(read.besideText, 640);
    QCOMPARE(read.besidePreview, 380);
}

void TestViewSettings::besideSizesFromFile_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("preview");
    QTest::newRow("two widths") << "PreviewBesideSizes=600,400" << 600 << 400;
    QTest::newRow("blanks around") << "PreviewBesideSizes = 600 , 400 " << 600 << 400;
    QTest::newRow("one hidden") << "PreviewBesideSizes=0,400" << 0 << 400;
    QTest::newRow("both zero") << "PreviewBesideSizes=0,0" << 0 << 0;
    QTest::newRow("negative") << "PreviewBesideSizes=-5,400" << 0 << 0;
    QTest::newRow("three") << "PreviewBesideSizes=1,2,3" << 0 << 0;
    QTest::newRow("one") << "PreviewBesideSizes=500" << 0 << 0;
    QTest::newRow("words") << "PreviewBesideSizes=wide,narrow" << 0 << 0;
    QTest::newRow("beyond any screen") << "PreviewBesideSizes=100001,5" << 0 << 0;
    QTest::newRow("overflowing int") << "PreviewBesideSizes=99999999999,5" << 0 << 0;
}

void TestViewSettings::besideSizesFromFile()
{
    QFETCH(QString, line);
    QFETCH(int, text);
    QFETCH(int, preview);
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::View), {"PreviewBeside=1", line}));
    const ViewSettings read = ReadViewSettings();
    QVERIFY(read.previewBeside);
    QCOMPARE(read.besideText, text);
    QCOMPARE(read.besidePreview, preview);
}

QTEST_GUILESS_MAIN(TestViewSettings)
#include "test_view_settings.moc"
