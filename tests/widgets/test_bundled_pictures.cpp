#include <QtTest>

#include "markup/text_format.h"
#include "tagtree/tag_tree_model.h"
#include "tagtree/tag_tree_view.h"
#include "widgets/app_icon.h"
#include "widgets/bundled_pictures.h"
#include "widgets/veltrano_style.h"

#include <QApplication>

// Every picture the program asks for by name is built in, at its size: a
// renamed or missing PNG would otherwise leave an empty button or tree row.
class TestBundledPictures : public QObject
{
    Q_OBJECT
private slots:
    void namedPicturesExist();
    void treeAndToolbarPicturesExist();
    void styleSuppliesStartUpPictures_data();
    void styleSuppliesStartUpPictures();
    void strikeThroughIsStruckThrough_data();
    void strikeThroughIsStruckThrough();
};

void TestBundledPictures::namedPicturesExist()
{
    QCOMPARE(BundledPixmap("icons/veltrano-128").size(), QSize(128, 128));
    QCOMPARE(BundledPixmap("icons/tree/link-16").size(), QSize(16, 16));
    QVERIFY(BundledPixmap("icons/no-such-picture").isNull());
    const QList<QSize> sizes = AppIcon().availableSizes();
    QCOMPARE(sizes, (QList<QSize>{{32, 32}, {64, 64}, {128, 128}}));
    // Pixels come out as stored: a corner of the tree's link picture is clear.
    QCOMPARE(qAlpha(BundledPixmap("icons/tree/link-16").toImage().pixel(0, 0)), 0);
}

void TestBundledPictures::treeAndToolbarPicturesExist()
{
    for (int number = 1; number <= TreeIcon::Count; ++number)
        QVERIFY2(!TagTreeView::treeIcon(number).isNull(), qPrintable(QString::number(number)));
    for (const FormatCommand &command : FormatCommands()) {
        QVERIFY2(!BundledPixmap(QByteArray("icons/toolbar/") + command.toolbarKey).isNull(),
                 command.toolbarKey);
    }
}

void TestBundledPictures::styleSuppliesStartUpPictures_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("drive") << int(QStyle::SP_DriveHDIcon);
    QTest::newRow("closed folder") << int(QStyle::SP_DirClosedIcon);
    QTest::newRow("open folder") << int(QStyle::SP_DirOpenIcon);
    QTest::newRow("toolbar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("vertical extension") << int(QStyle::SP_ToolBarVerticalExtensionButton);
}

void TestBundledPictures::styleSuppliesStartUpPictures()
{
    QFETCH(int, which);
    QIcon::setThemeName(QString()); // no desktop theme: the built-in art
    VeltranoStyle style;
    const QIcon icon = style.standardIcon(QStyle::StandardPixmap(which));
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}}));
    // Other pictures still come from the desktop's style.
    QVERIFY(!style.standardIcon(QStyle::SP_MessageBoxQuestion).isNull());
}

void TestBundledPictures::strikeThroughIsStruckThrough_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("1x") << QByteArray("icons/toolbar/pStrike");
    QTest::newRow("2x") << QByteArray("icons/toolbar/pStrike@2x");
}

// Not a plain "S": a line runs across the picture, well beyond the letter.
void TestBundledPictures::strikeThroughIsStruckThrough()
{
    QFETCH(QByteArray, name);
    const QImage art = BundledPixmap(name).toImage();
    QVERIFY(!art.isNull());
    int longest = 0;
    for (int y = 0; y < art.height(); ++y) {
        int run = 0;
        for (int x = 0; x < art.width(); ++x) {
            run = qAlpha(art.pixel(x, y)) == 255 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    QVERIFY2(longest >= art.width() * 3 / 4, qPrintable(QString::number(longest)));
}

QTEST_MAIN(TestBundledPictures)
#include "test_bundled_pictures.moc"
