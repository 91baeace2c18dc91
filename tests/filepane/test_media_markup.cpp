#include <QtTest>

#include "filepane/media_markup.h"

// The markup a media file turns into, and which files count as media.
class TestMediaMarkup : public QObject
{
    Q_OBJECT
private slots:
    void classByLastFourCharacters_data();
    void classByLastFourCharacters();
    void imageMarkup_data();
    void imageMarkup();
    void flashMarkupKeepsNameAsGiven();
};

Q_DECLARE_METATYPE(MediaClass)

void TestMediaMarkup::classByLastFourCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<MediaClass>("expected");
    QTest::newRow("upper-case gif") << "Logo.GIF" << MediaClass::Image;
    QTest::newRow("upper-case jpg") << "Banner.JPG" << MediaClass::Image;
    QTest::newRow("upper-case swf") << "Intro.SWF" << MediaClass::Flash;
    QTest::newRow("only the end counts") << "a.gif.txt" << MediaClass::Text;
    QTest::newRow("jpeg is not .jpg") << "photo.jpeg" << MediaClass::Text;
    QTest::newRow("html") << "index.html" << MediaClass::Text;
    QTest::newRow("name is just the ending") << ".gif" << MediaClass::Image;
    QTest::newRow("shorter than four") << "gif" << MediaClass::Text;
}

void TestMediaMarkup::classByLastFourCharacters()
{
    QFETCH(QString, name);
    QFETCH(MediaClass, expected);
    QCOMPARE(ClassifyMediaFile(name), expected);
}

void TestMediaMarkup::imageMarkup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("gif") << "Logo.GIF"
                         << "\r\n<img src=\"logo.gif\" alt=\"logo.gif\">";
    QTest::newRow("jpg") << "Banner.JPG"
                         << "\r\n<img src=\"banner.jpg\" alt=\"banner.jpg\">";
    QTest::newRow("non-ASCII lowered too") << "ÉTÉ.jpg"
                                           << "\r\n<img src=\"été.jpg\" alt=\"été.jpg\">";
}

void TestMediaMarkup::imageMarkup()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(ImageMarkup(name), expected);
}

void TestMediaMarkup::flashMarkupKeepsNameAsGiven()
{
    const QString markup = FlashMarkup(QStringLiteral("Intro.SWF"));
    QVERIFY(markup.startsWith(QStringLiteral("\r\n")));
    QVERIFY(markup.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = markup.mid(2).chopped(2).split(QStringLiteral("\r\n"));
    const QStringList expected{
        "<OBJECT classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"" +
            FlashPlayerAddresses::ControlCodebase + "\" ID=tester width=100% height=100%>",
        "<PARAM NAME=movie VALUE=\"Intro.SWF\">  <PARAM NAME=quality VALUE=high>",
        "<PARAM NAME=bgcolor VALUE=#000000>",
        "<EMBED SRC=\"Intro.SWF\" swLiveConnect=FALSE width=100% height=100% QUALITY=high "
        "BGCOLOR=#000000 TYPE=\"application/x-shockwave-flash\" PLUGINSPAGE=\"" +
            FlashPlayerAddresses::DownloadPage + "\">",
        "</EMBED></OBJECT>"};
    QCOMPARE(lines, expected);
    // The control's address asks for player version 3.
    QVERIFY(FlashPlayerAddresses::ControlCodebase.endsWith(QStringLiteral("#version=3,0,0,0")));
}

QTEST_APPLESS_MAIN(TestMediaMarkup)
#include "test_media_markup.moc"
