#include <QtTest>

#include "document/document_codec.h"
#include "document/editing_rules.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

// Find and replace in the main window, driven by keys and the bar's buttons.
class TestFindBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void keysOpenTheBarAndFind();
    void badInputSaysSoAndDoesNothing();
    void replaceAllIsOneUndoStep();
    void replaceOneReplacesTheMatchThenFinds();
    void findFromThePreviewShowsTheCode();
    void matchIsScrolledIntoView();

private:
    template <class T = QWidget> T *child(const char *name)
    {
        T *widget = m_window->findChild<T *>(QLatin1String(name));
        if (!widget) qFatal("no %s", name);
        return widget;
    }
    QAbstractButton *button(const char *name) { return child<QAbstractButton>(name); }
    QString status() { return child<QLabel>("FindStatus")->text(); }
    QString undoCaption() { return m_window->findChild<QAction *>("MenuFormat_Undo")->text(); }
    // Ctrl+H with `pattern` and `replacement` typed into the bar.
    void openReplace(const QString &pattern, const QString &replacement)
    {
        QTest::keyClick(m_text, Qt::Key_H, Qt::ControlModifier);
        child<QLineEdit>("FindText")->setText(pattern);
        child<QLineEdit>("ReplaceText")->setText(replacement);
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
    TextArea *m_text = nullptr;
};

void TestFindBar::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_text = m_window->text();
    m_text->setFocus();
}

void TestFindBar::cleanup()
{
    m_window->state().SavedTF = true; // closes without asking
    m_window.reset();
    m_box.reset();
}

void TestFindBar::keysOpenTheBarAndFind()
{
    QVERIFY(!m_window->findChild<QWidget *>("FindBar")); // built when first needed
    m_text->setText(QStringLiteral("one two one\r\nTwo"));
    m_text->setSelection(4, 3);
    QTest::keyClick(m_text, Qt::Key_F, Qt::ControlModifier);
    auto *bar = child("FindBar");
    auto *findText = child<QLineEdit>("FindText");
    QVERIFY(bar->isVisible());
    QVERIFY(!child("ReplaceText")->isVisible());
    QCOMPARE(findText->text(), QStringLiteral("two"));
    QCOMPARE(QApplication::focusWidget(), findText);
    QCOMPARE(findText->selectedText(), QStringLiteral("two"));

    // Enter finds the next match (any case), Shift+Enter the previous one,
    // both going round the ends.
    QTest::keyClick(findText, Qt::Key_Return);
    QCOMPARE(m_text->selStart(), 13);
    QCOMPARE(m_text->selectedText(), QStringLiteral("Two"));
    QCOMPARE(status(), QString());
    QTest::keyClick(findText, Qt::Key_Return);
    QCOMPARE(m_text->selStart(), 4);
    QCOMPARE(status(), QStringLiteral("Wrapped to the start"));
    QTest::keyClick(findText, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(m_text->selStart(), 13);
    QCOMPARE(status(), QStringLiteral("Wrapped to the end"));
    QTest::keyClick(findText, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QCOMPARE(m_text->selStart(), 4);
    QCOMPARE(status(), QString());

    QTest::keyClick(findText, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_text);

    // A selection over a line end is no pattern: the last one stays.
    m_text->setSelection(8, 6);
    QTest::keyClick(m_text, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(bar->isVisible());
    QVERIFY(child("ReplaceText")->isVisible());
    QCOMPARE(findText->text(), QStringLiteral("two"));
    QCOMPARE(QApplication::focusWidget(), findText);
    // Tab takes the user from the pattern to its replacement.
    QTest::keyClick(findText, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child("ReplaceText"));
    findText->setFocus();
    // With Regex on, a selected pattern is taken literally.
    child<QCheckBox>("FindRegex")->setChecked(true);
    m_text->setText(QStringLiteral("a.b(c) axb"));
    m_text->setSelection(0, 6);
    QTest::keyClick(m_text, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(findText->text(), QStringLiteral("a\\.b\\(c\\)"));
    QVERIFY(!child("ReplaceText")->isVisible());
    // The keys work from the bar too.
    QTest::keyClick(findText, Qt::Key_H, Qt::ControlModifier);
    QVERIFY(child("ReplaceText")->isVisible());
    QCOMPARE(findText->text(), QStringLiteral("a\\.b\\(c\\)"));
}

void TestFindBar::badInputSaysSoAndDoesNothing()
{
    m_text->setText(QStringLiteral("a(b"));
    m_text->setSelection(1, 0);
    const QString undo = undoCaption();
    openReplace(QStringLiteral("zzz"), QStringLiteral("y"));
    button("FindNext")->click();
    QCOMPARE(status(), QStringLiteral("Not found"));
    QCOMPARE(m_text->selStart(), 1);
    button("ReplaceAll")->click();
    QCOMPARE(status(), QStringLiteral("Not found"));
    QCOMPARE(undoCaption(), undo);

    child<QCheckBox>("FindRegex")->setChecked(true);
    child<QLineEdit>("FindText")->setText(QStringLiteral("a("));
    for (const char *name : {"FindNext", "FindPrevious", "ReplaceOne", "ReplaceAll"}) {
        button(name)->click();
        QVERIFY2(status().startsWith(QStringLiteral("Invalid regular expression: missing")),
                 qPrintable(status()));
        QCOMPARE(m_text->selStart(), 1);
        QCOMPARE(m_text->text(), QStringLiteral("a(b"));
    }
    // A Latin-1 document cannot take the euro sign.
    m_text->setBytes("caf\xE9", false);
    child<QCheckBox>("FindRegex")->setChecked(false);
    child<QLineEdit>("FindText")->setText(QStringLiteral("É"));
    child<QLineEdit>("ReplaceText")->setText(QStringLiteral("€"));
    button("ReplaceAll")->click();
    QVERIFY(status().contains(QStringLiteral("Latin-1")));
    QCOMPARE(m_text->bytes(), QByteArray("caf\xE9"));
    child<QLineEdit>("ReplaceText")->setText(QStringLiteral("è"));
    button("ReplaceAll")->click();
    QCOMPARE(m_text->bytes(), QByteArray("caf\xE8"));
}

void TestFindBar::replaceAllIsOneUndoStep()
{
    const QByteArray before = "<p>Café</p>\r\n<P>café</P>\r\nxcafé and CAFÉ.\r\n";
    const QByteArray after = "<p>tea</p>\r\n<P>tea</P>\r\nxcafé and tea.\r\n";
    m_text->setBytes(before, true);
    m_text->setSelection(28, 0); // in "xcafé", between two matches
    m_window->state().SavedTF = true;
    openReplace(QStringLiteral("café"), QStringLiteral("tea"));
    child<QCheckBox>("FindWholeWord")->setChecked(true);
    button("ReplaceAll")->click();
    QCOMPARE(m_text->bytes(), after);
    QCOMPARE(status(), QStringLiteral("3 replaced"));
    QCOMPARE(m_text->selStart(), 26); // where it was in the text around the matches
    // The saved flag and the size line follow, with an exact character count.
    QVERIFY(!m_window->state().SavedTF);
    QCOMPARE(m_text->length(), CountCharacters(after, true));
    QCOMPARE(child("Label1")->property("text").toString(), DocumentSizeText(m_text->length()));
    QCOMPARE(undoCaption(), QStringLiteral("&Undo Replace All"));

    m_text->setFocus();
    QTest::keyClick(m_text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_text->bytes(), before);
    QCOMPARE(m_text->length(), CountCharacters(before, true));
    QTest::keyClick(m_text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_text->bytes(), after);

    // Nothing to replace: no undo step, the text untouched.
    m_text->setFocus();
    QTest::keyClick(m_text, Qt::Key_Z, Qt::ControlModifier);
    child<QLineEdit>("FindText")->setText(QStringLiteral("coffee"));
    button("ReplaceAll")->click();
    QCOMPARE(status(), QStringLiteral("Not found"));
    QCOMPARE(m_text->bytes(), before);
    QCOMPARE(m_window->findChild<QAction *>("MenuFormat_Redo")->text(),
             QStringLiteral("&Redo Replace All"));
}

void TestFindBar::replaceOneReplacesTheMatchThenFinds()
{
    // The replacement and the text before it would both be typing
    // corrections' business; a replacement is no typing.
    m_text->setBytes("c:\\cat cat", true);
    m_text->setSelection(0, 0);
    const QString undo = undoCaption();
    openReplace(QStringLiteral("cat"), QStringLiteral("xHTTP:"));
    button("ReplaceOne")->click(); // the caret is no match: finds the first
    QCOMPARE(m_text->bytes(), QByteArray("c:\\cat cat"));
    QCOMPARE(m_text->selStart(), 3);
    QCOMPARE(m_text->selLength(), 3);
    QCOMPARE(undoCaption(), undo);
    button("ReplaceOne")->click();
    QCOMPARE(m_text->bytes(), QByteArray("c:\\xHTTP: cat"));
    QCOMPARE(m_text->selStart(), 10);
    QCOMPARE(m_text->selectedText(), QStringLiteral("cat"));
    QCOMPARE(undoCaption(), QStringLiteral("&Undo Replace"));
    button("ReplaceOne")->click();
    QCOMPARE(m_text->bytes(), QByteArray("c:\\xHTTP: xHTTP:"));
    QCOMPARE(status(), QStringLiteral("Not found"));
    QCOMPARE(m_text->length(), 16);
    m_window->findChild<QAction *>("MenuFormat_Undo")->trigger();
    QCOMPARE(m_text->bytes(), QByteArray("c:\\xHTTP: cat"));
}

void TestFindBar::findFromThePreviewShowsTheCode()
{
    auto *tabs = child<QTabWidget>("Tab1");
    tabs->setCurrentIndex(1);
    m_window->findChild<QAction *>("MenuFormat_Find")->trigger();
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), child("FindText"));
}

void TestFindBar::matchIsScrolledIntoView()
{
    QByteArray lines;
    for (int i = 0; i < 500; ++i)
        lines += QByteArray(300, ' ') + (i == 400 ? "match" : "other") + "\r\n";
    m_text->setBytes(lines, true);
    QTest::keyClick(m_text, Qt::Key_F, Qt::ControlModifier);
    child<QLineEdit>("FindText")->setText(QStringLiteral("match"));
    button("FindNext")->click();
    QCOMPARE(m_text->selectedText(), QStringLiteral("match"));
    const auto send = [&](unsigned int message) { return m_text->SendScintilla(message); };
    const long first = send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    QVERIFY(first <= 400 && 400 < first + send(QsciScintillaBase::SCI_LINESONSCREEN));
    // Far right on its line, and still in view.
    const long x = m_text->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL,
                                         long(m_text->selectionStartByte()));
    QVERIFY(x >= 0 && x < m_text->viewport()->width());
}

QTEST_MAIN(TestFindBar)
#include "test_find_bar.moc"
