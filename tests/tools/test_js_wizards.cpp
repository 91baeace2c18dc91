#include <QtTest>

#include "document/string_text_model.h"
#include "tools/javascript/js_wizards.h"

#include <QRegularExpression>
#include <QSet>

// The JavaScript wizards' text apart from their windows: the quick script
// block and the rollover's code and names.
class TestJsWizards : public QObject
{
    Q_OBJECT
private slots:
    void quickScriptTagLeavesTheCaretOnTheMiddleLine();
    void rolloverMarkup();
    void rolloverNames();
};

void TestJsWizards::quickScriptTagLeavesTheCaretOnTheMiddleLine()
{
    StringTextModel text(QStringLiteral("<head>OLD</head>"));
    text.setSelection(6, 3);
    QuickScriptTag(text);
    QCOMPARE(text.text(),
             QStringLiteral("<head><script><!--\r\n\r\n\r\n\r\n//--></script></head>"));
    QCOMPARE(text.selLength(), 0);
    // Behind the block's first two line ends: the start of the second of its
    // three empty lines.
    QCOMPARE(text.selStart(), 6 + 16);
}

void TestJsWizards::rolloverMarkup()
{
    QCOMPARE(RolloverMarkup(QStringLiteral("FGHXYK"), QStringLiteral("idle.gif"),
                            QStringLiteral("lit.jpg"), QStringLiteral("home page.html")),
             QStringLiteral("<!-- Section A: Put this anywhere: -->\r\n"
                            "<script><!--\r\n"
                            "FGHXYKon = new Image();\r\n"
                            "FGHXYKon.src = \"lit.jpg\";\r\n"
                            "FGHXYKoff = new Image();\r\n"
                            "FGHXYKoff.src = \"idle.gif\";\r\n"
                            "//--></script>\r\n"
                            "<!-- End Section A -->\r\n"
                            "\r\n"
                            "\r\n"
                            "<!-- Rollover Button Code -->\r\n"
                            "<a href=home page.html onmouseover=\"FGHXYK.src=FGHXYKon.src\" "
                            "onmouseout=\"FGHXYK.src=FGHXYKoff.src\">\r\n"
                            "<img src=idle.gif name=\"FGHXYK\" border=0></a>\r\n"
                            "<!-- End Rollover Button Code -->\r\n"));
}

void TestJsWizards::rolloverNames()
{
    // 300 independent letters miss one of the 20 with a chance of about 1 in
    // 5 million, so both ends of the range must show up.
    const QRegularExpression shape(QStringLiteral("^[F-Y]{6}$"));
    QSet<QString> names;
    QSet<QChar> letters;
    for (int i = 0; i < 50; ++i) {
        const QString name = RolloverName();
        QVERIFY2(shape.match(name).hasMatch(), qPrintable(name));
        names << name;
        for (QChar c : name)
            letters << c;
    }
    QCOMPARE(letters.size(), 20);
    QVERIFY(names.size() > 45);
}

QTEST_MAIN(TestJsWizards)
#include "test_js_wizards.moc"
