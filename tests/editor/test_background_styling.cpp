#include <QtTest>

#include "ui/application.h"
#include "editor/text_area.h"

// Colouring never holds the keys: a jump far into a large document colours
// the lines in view at once, and the colouring that goes on in the
// background ends exactly as colouring the whole text in order would.
class TestBackgroundStyling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void jumpColoursTheViewAtOnce_data();
    void jumpColoursTheViewAtOnce();
    void keysDuringAColouringSwitchAreKept();
    void gapFollowsAJumpWhileIdle();

private:
    static long send(TextArea &text, unsigned int message, long w = 0, long l = 0)
    {
        return text.SendScintilla(message, static_cast<unsigned long>(w), l);
    }
    // The styles of every byte, coloured in order from the start.
    static QByteArray referenceStyles(const QByteArray &bytes)
    {
        TextArea text;
        text.setColouring(true);
        text.load(bytes, true);
        send(text, QsciScintillaBase::SCI_COLOURISE, 0, -1);
        return styles(text, 0, bytes.size());
    }
    static QByteArray styles(TextArea &text, qsizetype from, qsizetype to)
    {
        QByteArray out;
        for (qsizetype at = from; at < to; ++at)
            out.append(char(send(text, QsciScintillaBase::SCI_GETSTYLEAT, at)));
        return out;
    }
};

namespace
{

QByteArray page(const QByteArray &middle)
{
    const QByteArray line =
        "<p class=\"x\">Text &amp; <b>more</b> <a href=\"a.html\">link</a></p>\r\n";
    return "<html>\r\n<body>\r\n" + line.repeated(12000) + middle + line.repeated(12000) +
           "</body>\r\n</html>\r\n";
}

} // namespace

void TestBackgroundStyling::jumpColoursTheViewAtOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("mark"); // the view is put on the line holding it
    const QByteArray script =
        "<script type=\"text/javascript\">\r\n" +
        QByteArray("var x = \"<b>\"; // a comment with <tags>\r\nif (x < 3) { f('y'); }\r\n")
            .repeated(3000) +
        "var last = 'MARK';\r\n</script>\r\n";
    QTest::newRow("inside a long script") << page(script) << QByteArray("MARK");
    const QByteArray comment =
        "<!-- a comment\r\n" + QByteArray("<p>not a tag</p>\r\n").repeated(2000) + "MARK -->\r\n";
    QTest::newRow("inside a long comment") << page(comment) << QByteArray("MARK");
    QTest::newRow("plain markup") << page("<h1>MARK</h1>\r\n") << QByteArray("MARK");
}

void TestBackgroundStyling::jumpColoursTheViewAtOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, mark);
    const QByteArray reference = referenceStyles(bytes);

    TextArea text;
    text.resize(600, 400);
    text.setColouring(true);
    text.load(bytes, true);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    const qsizetype at = bytes.indexOf(mark);
    const long line = send(text, QsciScintillaBase::SCI_LINEFROMPOSITION, at);
    send(text, QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, line - 5);
    text.repaint(); // one frame
    QVERIFY(text.colouredInOrder() < at - 100000);
    const qsizetype viewFrom = send(text, QsciScintillaBase::SCI_POSITIONFROMLINE, line - 5);
    const qsizetype viewTo = send(text, QsciScintillaBase::SCI_GETLINEENDPOSITION, line + 5);
    QCOMPARE(styles(text, viewFrom, viewTo), reference.mid(viewFrom, viewTo - viewFrom));

    // Typed into meanwhile, the colours end as for the typed text in order.
    text.setSelection(text.length(), 0);
    text.replaceSelection(QStringLiteral("<i>typed</i>"));
    QTRY_VERIFY_WITH_TIMEOUT(text.colouredInOrder() >= text.bytes().size(), 20000);
    QCOMPARE(styles(text, 0, text.bytes().size()), referenceStyles(text.bytes()));
}

// A page on one line: keys that arrive while colouring is switched off and
// on again all land, in order, and the caret's line stops blinking.
void TestBackgroundStyling::keysDuringAColouringSwitchAreKept()
{
    QByteArray line = page("<p>middle</p>");
    line.replace("\r\n", "");
    TextArea text;
    text.resize(600, 400);
    text.setColouring(true);
    text.load(line, true);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    text.setFocus();
    text.setSelection(text.length() / 2, 0);
    const auto post = [&](const QString &keys) {
        for (const QChar c : keys) {
            QCoreApplication::postEvent(&text,
                                        new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, c));
            QCoreApplication::postEvent(&text,
                                        new QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, c));
        }
    };
    post(QStringLiteral("abc"));
    text.setColouring(false);
    post(QStringLiteral("def"));
    text.setColouring(true);
    post(QStringLiteral("ghi"));
    QTRY_COMPARE(text.length(), line.size() + 9);
    QVERIFY(text.text().contains(QStringLiteral("abcdefghi")));
    QTRY_COMPARE(text.SendScintilla(QsciScintillaBase::SCI_GETCARETPERIOD), 0L);
}

// After a jump far back, the widget's gap goes to the caret while the window
// is idle, so that the first key does not move megabytes at once.
void TestBackgroundStyling::gapFollowsAJumpWhileIdle()
{
    const QByteArray bytes = page("<p>x</p>\r\n").repeated(8);
    TextArea text;
    text.resize(600, 400);
    text.setColouring(true);
    text.load(bytes, true);
    text.show();
    QVERIFY(QTest::qWaitForWindowExposed(&text));
    text.setFocus();
    QCOMPARE(send(text, QsciScintillaBase::SCI_GETGAPPOSITION), long(bytes.size()));
    QTest::keyClick(&text, Qt::Key_Home, Qt::ControlModifier);
    QTRY_COMPARE(send(text, QsciScintillaBase::SCI_GETGAPPOSITION), 0L);
    QTRY_COMPARE_WITH_TIMEOUT(text.colouredInOrder(), bytes.size(), 20000);
}

QTEST_MAIN(TestBackgroundStyling)
#include "test_background_styling.moc"
