#include <QtTest>

#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

// Changes other programs make to the open document's file, as the user meets
// them in the main window: real message boxes, real activation, a real watch.
class TestDocumentWatch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void outsideChangeAskedOnActivation();

private:
    void activate(QWidget &w)
    {
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
};

void TestDocumentWatch::outsideChangeAskedOnActivation()
{
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    const QString path = box.writeFile(QStringLiteral("site/page.html"), "<p>old</p>\n");
    Form1 w;
    w.StartUp();
    w.openFromCommandLine(path);
    w.show();
    QWidget elsewhere; // another program's window
    elsewhere.show();
    activate(w);

    // Changed while the user was away: asked on coming back.
    activate(elsewhere);
    box.writeFile(QStringLiteral("site/page.html"), "<p>new</p>\n");
    QTest::qWait(400); // the watch has reported it meanwhile
    QVERIFY(!QApplication::activeModalWidget());
    QString title, text;
    AnswerMessageBox(QMessageBox::Yes, &title, &text);
    activate(w);
    QTRY_COMPARE(w.text()->text(), QStringLiteral("<p>new</p>\r\n"));
    QCOMPARE(title, QStringLiteral("File Changed"));
    QCOMPARE(text, QStringLiteral("page.html has been changed by another program. Reload it?"));
    QCOMPARE(w.windowTitle(), QStringLiteral("page.html - Veltrano"));

    // Coming back again with nothing new asks nothing.
    activate(elsewhere);
    activate(w);
    QTest::qWait(300);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(w.state().SavedTF);

    // Changed while the window is active, over unsaved work: No keeps it.
    w.text()->setText(QStringLiteral("mine"));
    QTRY_VERIFY(!w.state().SavedTF);
    text.clear();
    AnswerMessageBox(QMessageBox::No, &title, &text);
    box.writeFile(QStringLiteral("site/page.html"), "<p>third</p>\n");
    QTRY_VERIFY(!text.isEmpty());
    QVERIFY(text.contains(QStringLiteral("lose the changes made here")));
    QCOMPARE(w.text()->text(), QStringLiteral("mine"));
    QVERIFY(!w.state().SavedTF);
    w.state().SavedTF = true; // no save prompt on closing
}

QTEST_MAIN(TestDocumentWatch)
#include "test_document_watch.moc"
