#include <QtTest>

#include "editor/text_area.h"
#include "markup/css_colouring.h"
#include "main_window_fixture.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "state/view_settings.h"
#include "ui/application.h"
#include "ui/main_window.h"

#include <Qsci/qscilexerhtml.h>

// Typing aids for markup through the real window and real keys: end tags
// written while typing, the partner of a tag, and the colours of a page's
// other languages and its character references.
class TestHtmlTyping : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void typingCompletesEndTags_data();
    void typingCompletesEndTags();
    void oneUndoTakesTheKeyAndItsEndTag();
    void switchedOffTypesPlainlyAndIsRemembered();
    void ctrlMJumpsBetweenPartners();
    void selectElementSelectsTheWholeElement();
    void partnersAreHighlighted();
    void phpIsColoured();
    void unknownReferencesAreMarked();
    void styleSheetsAreColoured();

private:
    TextArea *text() { return m_window->text(); }
    QAction *action(const char *name) { return m_window->findChild<QAction *>(name); }
    qsizetype caret() { return text()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }
    void putCaret(qsizetype at)
    {
        text()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(at));
    }
    bool marked(int indicator, qsizetype at)
    {
        return text()->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT,
                                     static_cast<unsigned long>(indicator),
                                     static_cast<long>(at)) != 0;
    }
    void colourAll() { text()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0, -1); }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestHtmlTyping::init()
{
    m_box = std::make_unique<Sandbox>();
    m_window = StartMainWindow();
    text()->setFocus();
    text()->load(QByteArray(), true);
}

void TestHtmlTyping::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestHtmlTyping::typingCompletesEndTags_data()
{
    QTest::addColumn<bool>("colouring");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("caret");

    for (const bool colouring : {true, false}) {
        const char *tail = colouring ? " (coloured)" : " (plain)";
        QTest::addRow("opening tag%s", tail)
            << colouring << QByteArray() << "<div>" << QByteArray("<div></div>") << 5;
        QTest::addRow("void element%s", tail)
            << colouring << QByteArray("<p>") << "<br>" << QByteArray("<p><br>") << 7;
        QTest::addRow("self-closing%s", tail)
            << colouring << QByteArray() << "<x/>" << QByteArray("<x/>") << 4;
        QTest::addRow("in a comment%s", tail)
            << colouring << QByteArray("<!-- ") << "<b>" << QByteArray("<!-- <b>") << 8;
        QTest::addRow("in PHP%s", tail) << colouring << QByteArray("<?php echo \"") << "<b>"
                                        << QByteArray("<?php echo \"<b>") << 15;
        QTest::addRow("slash after open elements%s", tail)
            << colouring << QByteArray("<ul>\r\n<li>one") << "</"
            << QByteArray("<ul>\r\n<li>one</li>") << 18;
    }
}

// The document is coloured before the keys where the row says so, so that the
// colours, not only the bytes before the caret, are asked.
void TestHtmlTyping::typingCompletesEndTags()
{
    QFETCH(bool, colouring);
    QFETCH(QByteArray, start);
    QFETCH(QString, typed);
    QFETCH(QByteArray, after);
    QFETCH(int, caret);
    text()->setColouring(colouring);
    text()->load(start, true);
    if (colouring) colourAll();
    putCaret(start.size());
    QTest::keyClicks(text(), typed);
    QCOMPARE(text()->bytes(), after);
    QCOMPARE(this->caret(), caret);
}

void TestHtmlTyping::oneUndoTakesTheKeyAndItsEndTag()
{
    text()->load("<p>a</p>\r\n<table", true);
    putCaret(text()->bytes().size());
    QTest::keyClick(text(), '>');
    QCOMPARE(text()->bytes(), QByteArray("<p>a</p>\r\n<table></table>"));
    QTest::keyClick(text(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text()->bytes(), QByteArray("<p>a</p>\r\n<table"));
    QTest::keyClick(text(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(text()->bytes(), QByteArray("<p>a</p>\r\n<table></table>"));
}

void TestHtmlTyping::switchedOffTypesPlainlyAndIsRemembered()
{
    QAction *toggle = action("MenuEdit_CloseTags");
    QVERIFY(toggle);
    QVERIFY(toggle->isCheckable());
    QVERIFY(toggle->isChecked());
    toggle->trigger();
    QVERIFY(!ReadViewSettings().closeTags);
    QTest::keyClicks(text(), "<div>a</");
    QCOMPARE(text()->bytes(), QByteArray("<div>a</"));
    // A new window starts as the user left it.
    m_window = std::make_unique<Form1>();
    QVERIFY(!action("MenuEdit_CloseTags")->isChecked());
    QVERIFY(!text()->closeTags());
}

void TestHtmlTyping::ctrlMJumpsBetweenPartners()
{
    text()->load("<div>\r\n<div>a</div>\r\n</div>", true);
    putCaret(2);
    QTest::keyClick(text(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(caret(), 23); // in the outer end tag's name
    QTest::keyClick(text(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(caret(), 1);
    putCaret(15); // after "</" of the inner end tag: the inner opening tag
    QTest::keyClick(text(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(caret(), 8);
    QCOMPARE(text()->bytes(), QByteArray("<div>\r\n<div>a</div>\r\n</div>"));
    putCaret(12); // in text: nothing to jump to
    QTest::keyClick(text(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(caret(), 12);
}

void TestHtmlTyping::selectElementSelectsTheWholeElement()
{
    text()->load("<ul><li>a<br>b</li></ul>", true);
    putCaret(6);
    action("MenuEdit_SelectElement")->trigger();
    QCOMPARE(text()->selectedText(), QString("<li>a<br>b</li>"));
    putCaret(21); // in the end tag's name
    action("MenuEdit_SelectElement")->trigger();
    QCOMPARE(text()->selectedText(), QString("<ul><li>a<br>b</li></ul>"));
}

void TestHtmlTyping::partnersAreHighlighted()
{
    text()->load("<p><b>x</b></p>", true);
    putCaret(5);                            // in "b"
    QTest::keyClick(text(), Qt::Key_Right); // a real caret move, then the rest
    putCaret(5);
    QTRY_VERIFY(marked(TextArea::kTagMatchIndicator, 4));
    QVERIFY(marked(TextArea::kTagMatchIndicator, 9));
    QVERIFY(!marked(TextArea::kTagMatchIndicator, 1));
    QVERIFY(!marked(TextArea::kTagMatchIndicator, 13));
    // Setting the marks and painting them asks for no further round.
    auto *timer = text()->findChild<QTimer *>("MarksTimer");
    QVERIFY(timer);
    text()->refreshMarks();
    text()->repaint();
    QApplication::processEvents();
    QVERIFY(!timer->isActive());
    putCaret(7); // in text: the highlight goes
    QTRY_VERIFY(!marked(TextArea::kTagMatchIndicator, 4));
}

void TestHtmlTyping::phpIsColoured()
{
    text()->setColouring(true);
    const QByteArray page = "<p><?php $name = 'x'; // note\r\necho 42; ?></p>";
    text()->load(page, true);
    colourAll();
    const auto *lexer = qobject_cast<const QsciLexerHTML *>(text()->lexer());
    QVERIFY(lexer);
    QSet<QRgb> colours;
    for (const char *needle : {"$name", "'x'", "// note", "echo", "42"}) {
        const int style = int(text()->SendScintilla(
            QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(page.indexOf(needle))));
        QVERIFY2(style >= QsciLexerHTML::PHPDefault, needle);
        QVERIFY2(lexer->color(style) != QColor(Qt::black), needle);
        colours.insert(lexer->color(style).rgb());
    }
    QCOMPARE(colours.size(), 5);
}

void TestHtmlTyping::unknownReferencesAreMarked()
{
    text()->setColouring(true);
    const QByteArray page = "<p>&amp; &bogus; &#xZZ; &#169; &Atilde; &atilde; &hellip;</p>";
    text()->load(page, true);
    colourAll();
    text()->refreshMarks();
    for (const char *bad : {"&bogus;", "&#xZZ;"})
        QVERIFY2(marked(TextArea::kBadEntityIndicator, page.indexOf(bad) + 1), bad);
    for (const char *good : {"&amp;", "&#169;", "&Atilde;", "&atilde;", "&hellip;"})
        QVERIFY2(!marked(TextArea::kBadEntityIndicator, page.indexOf(good) + 1), good);
}

// The widget's colouring leaves a style element's contents plain; they get
// colours of their own, which go with the colouring.
void TestHtmlTyping::styleSheetsAreColoured()
{
    text()->setColouring(true);
    const QByteArray page = "<p>a { b: c }</p><style>\r\np.x { color: red } /* n */\r\n</style>";
    text()->load(page, true);
    colourAll();
    text()->refreshMarks();
    const int first = TextArea::kFirstCssIndicator;
    QVERIFY(marked(first + int(CssPart::Selector), page.indexOf("p.x") + 1));
    QVERIFY(marked(first + int(CssPart::Property), page.indexOf("color")));
    QVERIFY(marked(first + int(CssPart::Value), page.indexOf("red")));
    QVERIFY(marked(first + int(CssPart::Comment), page.indexOf("/* n")));
    for (int indicator = first; indicator <= TextArea::kLastCssIndicator; ++indicator) {
        QVERIFY(!marked(indicator, page.indexOf("a {"))); // text, not a style sheet
        QVERIFY(!marked(indicator, page.indexOf("style>")));
    }
    action("MenuFormat_SyntaxColouring")->trigger();
    QVERIFY(!text()->colouring());
    QVERIFY(!marked(first + int(CssPart::Property), page.indexOf("color")));
}

QTEST_MAIN(TestHtmlTyping)
#include "test_html_typing.moc"
