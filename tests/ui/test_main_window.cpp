#include <QtTest>

#include "filepane/side_pane_widget.h"
#include "markup/template_options.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/tag_tree_view.h"
#include "ui/application.h"
#include "ui/editing_services.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <QAction>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

// The main window as a user meets it: start-up, typing, the Edit menu's keys,
// closing and quitting.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void startUpWithStoredDetails();
    void startUpAsksForDetailsFirst();
    void shortUserDetailsFileRepeatsLastLine();
    void typingUpdatesSizeLineAndCorrects();
    void menuKeysReachMenus();
    void cutPutsTextOnClipboard();
    void pasteMakesLineEndsCrLf();
    void undoPutsBackTheSelection();
    void closeTreesFromThePreviewTab();
    void selectNoneKeepsCaret();
    void fontSwitch();
    void textDrawnInTheFontItIsMeasuredIn();
    void openUrlFollowsSelection();
    void closingAsksQuitDoesNot();
    void sidePanePlaceWrittenOnClose();
    void commandLineFileOpens();

private:
    void writeDetails(const QStringList &lines)
    {
        QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), lines));
    }
    QAction *action(Form1 &w, const char *name)
    {
        return w.findChild<QAction *>(QString::fromLatin1(name));
    }
    void showActive(Form1 &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.text()->setFocus();
    }
};

void TestMainWindow::startUpWithStoredDetails()
{
    Sandbox box;
    writeDetails({"Ann", "Org", "ann@example.org", "http://ann.example.org"});
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::QuickLinks),
                           {"/site/a.html", "", "/site/a.html", "/site/b.gif"}));
    Form1 w;
    w.StartUp();
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Veltrano"));
    // Quick links: one node a distinct non-empty line, in file order.
    QTreeWidgetItem *links = w.tree()->node(QStringLiteral("Favourites"));
    QCOMPARE(links->text(0), QStringLiteral("Quick Links for Ann"));
    QCOMPARE(links->childCount(), 4);
    QCOMPARE(links->child(2)->text(0), QStringLiteral("/site/a.html"));
    QCOMPARE(links->child(3)->text(0), QStringLiteral("/site/b.gif"));
    QCOMPARE(w.findChild<QLabel *>("InfoBarCaption")->text(),
             QStringLiteral("[Plugins: 0]   [Profile: None]"));
    QCOMPARE(w.state().Users_Name, QStringLiteral("Ann"));
    QCOMPARE(w.state().Users_URL, QStringLiteral("http://ann.example.org"));
    QCOMPARE(w.findChild<QAction *>("MenuFile_Quit")->text(), QStringLiteral("&Quit\tAlt+F4"));
    // The new document is in the preview file, followed by CR LF, and unsaved.
    const QStringList expected = {
        "<!--------",
        " Ann (Org)",
        " http://ann.example.org",
        " -------->",
        "<html>",
        "",
        "<head>",
        "<meta name=generator content=\"Palverin Veltrano (" + QString(kMakerHost) + ")\">",
        "<meta name=description content=\"\">",
        "<meta name=keywords content=\"\">",
        "<title></title>",
        "</head>",
        "",
        "<body alink=808000 background=\"\" bgcolor=ffffff bottommargin=10 leftmargin=10 "
        "link=0000ff marginwidth=10 marginheight=10 rightmargin=10 text=000000 topmargin=10 "
        "vlink=808000>",
        "",
        "",
        "",
        "</body>",
        "",
        "</html>"};
    const QByteArray written = ReadAll(GetTmpPath() + QStringLiteral("veltrtmp.html"));
    QCOMPARE(QString::fromUtf8(written),
             expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QCOMPARE(written, w.text()->bytes() + "\r\n");
    QVERIFY(!w.state().SavedTF);
}

void TestMainWindow::startUpAsksForDetailsFirst()
{
    Sandbox box;
    bool asked = false;
    OnNextModal(
        [&](QWidget *dialog) {
            asked = true;
            dialog->findChild<QPushButton *>("Command2")->click(); // later
        },
        QStringLiteral("frmUserDetails"));
    Form1 w;
    w.StartUp();
    QVERIFY(asked);
    QCOMPARE(w.state().Users_Name, QString());
    QCOMPARE(w.tree()->node(QStringLiteral("Favourites"))->text(0),
             QStringLiteral("Quick Links for User"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Veltrano"));
    QVERIFY(!QFileInfo::exists(SettingsFilePath(SettingsFiles::UserDetails)));

    // Entering the details stores them for the next start.
    OnNextModal(
        [&](QWidget *dialog) {
            dialog->findChild<QPushButton *>("Command1")->click();
            QVERIFY(!dialog->findChild<QPushButton *>("Command2")->isEnabled());
            dialog->findChild<QLineEdit *>("txtName")->setText("Bo");
            AnswerMessageBox(QMessageBox::Ok);
            dialog->findChild<QPushButton *>("Command3")->click();
        },
        QStringLiteral("frmUserDetails"));
    Form1 second;
    second.StartUp();
    QCOMPARE(second.state().Users_Name, QStringLiteral("Bo"));
    QStringList stored;
    QVERIFY(ReadTextLines(SettingsFilePath(SettingsFiles::UserDetails), &stored));
    QCOMPARE(stored, (QStringList{"Bo", "", "", "http://"}));
}

void TestMainWindow::shortUserDetailsFileRepeatsLastLine()
{
    Sandbox box;
    writeDetails({"Ann", "Org"});
    Form1 w;
    w.StartUp();
    QCOMPARE(w.state().Users_Email, QStringLiteral("Org"));
    QCOMPARE(w.state().Users_URL, QStringLiteral("Org"));
}

void TestMainWindow::typingUpdatesSizeLineAndCorrects()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    showActive(w);
    w.text()->setText(QString());
    w.state().SavedTF = true;
    QTest::keyClicks(w.text(), QStringLiteral("xHTTP: c:\\"));
    QCOMPARE(w.text()->text(), QStringLiteral("xhttp: file:///c:/"));
    QVERIFY(!w.state().SavedTF);
    QCOMPARE(w.findChild<QWidget *>("Label1")->property("text").toString(),
             QStringLiteral("Document size = 18 bytes =  .0175 Kb"));
    QTest::keyClick(w.text(), Qt::Key_Return);
    QCOMPARE(w.text()->text(), QStringLiteral("xhttp: file:///c:/\r\n"));
    // Non-ASCII characters count as one each.
    for (const QString &c : {QStringLiteral("\u00e9"), QStringLiteral("\u20ac")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QApplication::sendEvent(w.text(), &press);
    }
    QCOMPARE(w.text()->length(), 22);
    QTest::keyClick(w.text(), Qt::Key_Backspace);
    QCOMPARE(w.findChild<QWidget *>("Label1")->property("text").toString().left(24),
             QStringLiteral("Document size = 21 bytes"));
}

void TestMainWindow::menuKeysReachMenus()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    showActive(w);
    TextArea *text = w.text();
    text->load("abc", true);
    text->setSelection(1, 0);
    w.undoStore().UndoAvailable(QStringLiteral("Bold"));
    text->replaceSelection(QStringLiteral("<b></b>"));
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text->text(), QStringLiteral("abc"));
    QCOMPARE(action(w, "MenuFormat_Redo")->text(), QStringLiteral("&Redo Bold"));
    QVERIFY(!action(w, "MenuFormat_Undo")->isEnabled());
    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(text->text(), QStringLiteral("a<b></b>bc"));
    // Keys the widget has bindings of its own for (Ctrl+L deletes a line,
    // Ctrl+U lowers the case) run the menus' formatting commands.
    text->setText(QStringLiteral("abc"));
    text->setSelection(3, 0);
    QTest::keyClick(text, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(text->text(), QStringLiteral("abc<p align=left>\r\n\r\n</p>"));
    QCOMPARE(action(w, "MenuFormat_Undo")->text(), QStringLiteral("&Undo Align Left"));
    text->setText(QStringLiteral("abc"));
    text->setSelection(0, 3);
    QTest::keyClick(text, Qt::Key_U, Qt::ControlModifier);
    QCOMPARE(text->text(), QStringLiteral("<u>abc</u>"));
    QTest::keyClick(text, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(text->text(), QStringLiteral("<u>abc</u><b></b>"));
    text->setText(QStringLiteral("a<b></b>bc"));
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(text->selLength(), text->length());
    QTest::keyClick(text, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(text->selLength(), 0);
    QCOMPARE(text->text(), QStringLiteral("a<b></b>bc"));
}

void TestMainWindow::cutPutsTextOnClipboard()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    w.text()->setText(QStringLiteral("hello world"));
    w.text()->setSelection(0, 5);
    action(w, "MenuFormat_Cut")->trigger();
    QCOMPARE(w.text()->text(), QStringLiteral(" world"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("hello"));
    w.text()->setSelection(6, 0);
    action(w, "MenuFormat_Paste")->trigger();
    QCOMPARE(w.text()->text(), QStringLiteral(" worldhello"));
}

void TestMainWindow::pasteMakesLineEndsCrLf()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    showActive(w);
    w.text()->setText(QStringLiteral("[]"));
    w.text()->setSelection(1, 0);
    QApplication::clipboard()->setText(QStringLiteral("a\nb\rc\r\nd"));
    QTest::keyClick(w.text(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w.text()->text(), QStringLiteral("[a\r\nb\r\nc\r\nd]"));
}

void TestMainWindow::undoPutsBackTheSelection()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    showActive(w);
    w.text()->setText(QStringLiteral("hello world"));
    w.text()->setSelection(6, 5); // the caret at the selection's moving end
    QTest::keyClick(w.text(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(w.text()->text(), QStringLiteral("hello <b>world</b>"));
    QTest::keyClick(w.text(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w.text()->text(), QStringLiteral("hello world"));
    QCOMPARE(w.text()->selStart(), qsizetype(6));
    QCOMPARE(w.text()->selLength(), qsizetype(5));
}

void TestMainWindow::closeTreesFromThePreviewTab()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    w.show();
    w.findChild<QTabWidget *>("Tab1")->setCurrentIndex(1);
    QAction *toggle = action(w, "MenuFormat_CloseTrees");
    toggle->trigger();
    QVERIFY(w.sidePane()->isHidden());
    toggle->trigger();
    QVERIFY(!w.sidePane()->isHidden());
}

void TestMainWindow::selectNoneKeepsCaret()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    w.text()->setText(QStringLiteral("abcdef"));
    w.text()->setSelection(2, 3);
    action(w, "MenuFormat_SelectNone")->trigger();
    QCOMPARE(w.text()->selStart(), 2);
    QCOMPARE(w.text()->selLength(), 0);
}

void TestMainWindow::fontSwitch()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    auto *button = w.findChild<QPushButton *>("btnSwitchFont");
    QCOMPARE(button->accessibleName(), QStringLiteral("F IXEDSYS"));
    QVERIFY(action(w, "MenuFormat_FontCourier")->isChecked());
    button->click();
    QVERIFY(action(w, "MenuFormat_FontFixedsys")->isChecked());
    QVERIFY(!action(w, "MenuFormat_FontCourier")->isChecked());
    QCOMPARE(button->accessibleName(), QStringLiteral("COUR IER"));
    QCOMPARE(button->font().family(), QStringLiteral("Courier"));
    action(w, "MenuFormat_FontCourier")->trigger();
    QCOMPARE(button->accessibleName(), QStringLiteral("F IXEDSYS"));
}

// The text area measures each run in a font of the style's face and size
// alone, and draws it in that font completed from the widget's own: the two
// must be one font, or every run is drawn in another than it was measured in.
void TestMainWindow::textDrawnInTheFontItIsMeasuredIn()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    for (const char *face : {"MenuFormat_FontFixedsys", "MenuFormat_FontCourier"}) {
        action(w, face)->trigger();
        const QFont own = w.text()->font();
        QFont measured;
        measured.setStyleStrategy(QFont::PreferDefault);
        measured.setFamily(own.family());
        measured.setPointSizeF(own.pointSizeF());
        measured.setItalic(own.italic());
        measured.setWeight(own.weight());
        QCOMPARE(measured.resolve(own), measured);
    }
}

void TestMainWindow::openUrlFollowsSelection()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    Form1 w;
    w.StartUp();
    showActive(w);
    QAction *openUrl = action(w, "MenuTools_OpenURL");
    const QString start = openUrl->text();
    QVERIFY(!openUrl->isEnabled());
    w.text()->setText(QStringLiteral("see http://a.b/ here"));
    w.text()->setSelection(4, 11);
    QTest::keyRelease(w.text(), Qt::Key_Shift);
    QVERIFY(openUrl->isEnabled());
    QCOMPARE(openUrl->text(), QStringLiteral("&Open URL http://a.b/"));
    w.text()->setSelection(4, 7); // "http://" alone
    QTest::keyRelease(w.text(), Qt::Key_Shift);
    QVERIFY(!openUrl->isEnabled());
    QCOMPARE(openUrl->text(), start);
}

void TestMainWindow::closingAsksQuitDoesNot()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    {
        Form1 w;
        w.StartUp();
        w.show();
        QString title, text;
        AnswerMessageBox(QMessageBox::No, &title, &text);
        QVERIFY(w.close());
        QCOMPARE(title, QStringLiteral("Quit"));
        QCOMPARE(text, QStringLiteral("Save changes to Untitled?"));
        QVERIFY(QFileInfo::exists(SettingsFilePath(SettingsFiles::SidePane)));
    }
    QFile::remove(SettingsFilePath(SettingsFiles::SidePane));
    {
        // Quit on a saved document ends without a question and writes nothing.
        Form1 w;
        w.StartUp();
        w.show();
        w.state().SavedTF = true;
        action(w, "MenuFile_Quit")->trigger();
        QVERIFY(!w.isVisible());
        QVERIFY(!QFileInfo::exists(SettingsFilePath(SettingsFiles::SidePane)));
    }
    {
        // Quit after typing still offers to save the work.
        Form1 w;
        w.StartUp();
        w.show();
        QString title;
        AnswerMessageBox(QMessageBox::No, &title);
        action(w, "MenuFile_Quit")->trigger();
        QCOMPARE(title, QStringLiteral("Quit"));
        QVERIFY(!QFileInfo::exists(SettingsFilePath(SettingsFiles::SidePane)));
    }
}

void TestMainWindow::sidePanePlaceWrittenOnClose()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::SidePane), {"/", "/tmp/a,b"}));
    Form1 w;
    w.StartUp();
    QCOMPARE(w.state().GetDirForToon, QStringLiteral("/tmp/a,b"));
    w.show();
    w.state().SavedTF = true;
    QVERIFY(w.close());
    QStringList lines;
    QVERIFY(ReadTextLines(SettingsFilePath(SettingsFiles::SidePane), &lines));
    QCOMPARE(lines.size(), 2);
}

void TestMainWindow::commandLineFileOpens()
{
    Sandbox box;
    writeDetails({"", "", "", ""});
    const QString path = box.writeFile(QStringLiteral("docs/Start.HTML"), "<p>\n");
    Form1 w;
    w.StartUp();
    w.openFromCommandLine(path);
    QCOMPARE(w.text()->text(), QStringLiteral("<p>\r\n"));
    QCOMPARE(w.windowTitle(), QStringLiteral("start.html - Veltrano"));
    QVERIFY(w.state().SavedTF);
    QCOMPARE(w.state().FilesPath, box.root() + QStringLiteral("/docs/"));
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
