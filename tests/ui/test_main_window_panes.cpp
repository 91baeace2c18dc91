#include <QtTest>

#include "filepane/file_actions.h"
#include "filepane/file_list_widget.h"
#include "filepane/side_pane_widget.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/tag_tree_view.h"
#include "ui/application.h"
#include "preview/browser_module.h"
#include "ui/main_window.h"
#include "preview/preview_view.h"
#include "editor/text_area.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

// The main window's panes working together: the file dialog behind Save, the
// tag tree writing into the document, the side pane, drops and the preview.
class TestMainWindowPanes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void saveUntitledThroughFileDialog();
    void treeTagWritesAtCaret();
    void sidePaneClosesAndReopens();
    void doubleClickTextFileAsksFirst();
    void dropImageOverSelection();
    void previewShowsDocument();
    void inputBoxSetsValues();
    void toolsOpenFromMenuAndButtons();

private:
    QAction *action(const char *name) { return w->findChild<QAction *>(QString::fromLatin1(name)); }
    QString site() const { return box->root() + QStringLiteral("/site"); }
    std::unique_ptr<Sandbox> box;
    std::unique_ptr<Form1> w;
};

void TestMainWindowPanes::init()
{
    box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"Ann", "", "", ""}));
    QDir().mkpath(site());
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::SidePane), {"/", site()}));
    w = std::make_unique<Form1>();
    w->StartUp();
    w->show();
    QCOMPARE(w->sidePane()->currentDirectory(), site());
}

void TestMainWindowPanes::cleanup()
{
    w.reset();
    box.reset();
}

void TestMainWindowPanes::saveUntitledThroughFileDialog()
{
    w->text()->setText(QStringLiteral("<p>hello</p>"));
    OnNextModal(
        [](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("Text1")->setText("Page.html");
            dialog->findChild<QPushButton *>("Command1")->click();
        },
        QStringLiteral("UCDialog"));
    action("MenuFile_Save")->trigger();
    QCOMPARE(ReadAll(site() + QStringLiteral("/Page.html")), QByteArray("<p>hello</p>\r\n"));
    QCOMPARE(w->windowTitle(), QStringLiteral("page.html - Veltrano"));
    QVERIFY(w->state().SavedTF);
    // The saved file shows in the side pane's file list at once.
    QVERIFY(w->sidePane()->fileList()->selectFile(QStringLiteral("Page.html")));

    // Save As into the same name asks before overwriting; Cancel keeps the file.
    w->text()->setText(QStringLiteral("changed"));
    OnNextModal(
        [](QWidget *dialog) {
            QCOMPARE(dialog->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("index.html"));
            dialog->findChild<QLineEdit *>("Text1")->setText("Page.html");
            AnswerMessageBox(QMessageBox::Cancel);
            dialog->findChild<QPushButton *>("Command1")->click();
        },
        QStringLiteral("UCDialog"));
    action("MenuFile_SaveAs")->trigger();
    QCOMPARE(ReadAll(site() + QStringLiteral("/Page.html")), QByteArray("<p>hello</p>\r\n"));
}

void TestMainWindowPanes::treeTagWritesAtCaret()
{
    TagTreeView *tree = w->tree();
    QVERIFY(tree->node(QStringLiteral("Hypertext"))->isExpanded() == false);
    QVERIFY(tree->node(QStringLiteral("HTML"))->isExpanded());
    QCOMPARE(tree->node(QStringLiteral("Favourites"))->text(0),
             QStringLiteral("Quick Links for Ann"));
    w->text()->setText(QStringLiteral("xy"));
    w->text()->setSelection(1, 0);
    tree->setCurrentItem(tree->node(QStringLiteral("a")));
    OnNextModal(
        [](QWidget *dialog) {
            dialog->findChild<QComboBox *>("Combo1")->setEditText("index.html");
            dialog->findChild<QPushButton *>("Command2")->click();
        },
        QStringLiteral("CreateTag"));
    tree->dispatchSelected();
    QCOMPARE(w->text()->text(), QStringLiteral("x<a href=\"index.html\"></a>y"));
    QCOMPARE(w->text()->selStart(), 22);
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo <a>"));
    // The "Body" node inserts the body section with its own undo step.
    tree->setCurrentItem(tree->node(QStringLiteral("Body")));
    tree->dispatchSelected();
    QVERIFY(w->text()->text().contains(QStringLiteral("</body>")));
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo <body>"));
}

void TestMainWindowPanes::sidePaneClosesAndReopens()
{
    QAction *toggle = action("MenuFormat_CloseTrees");
    QCOMPARE(toggle->text(), QStringLiteral("Close File && Tag Trees"));
    const int textWidth = w->text()->width();
    toggle->trigger();
    QVERIFY(!w->sidePane()->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Open File && Tag Trees"));
    QTRY_VERIFY(w->text()->width() > textWidth); // the text takes the freed width
    toggle->trigger();
    QVERIFY(w->sidePane()->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Close File && Tag Trees"));
    w->sidePane()->findChild<QPushButton *>("Command1")->click(); // "X"
    QVERIFY(!w->sidePane()->isVisible());
    QCOMPARE(toggle->text(), QStringLiteral("Open File && Tag Trees"));
}

void TestMainWindowPanes::doubleClickTextFileAsksFirst()
{
    box->writeFile(QStringLiteral("site/other.html"), "<p>other</p>\n");
    w->text()->setText(QStringLiteral("unsaved"));
    QString title;
    AnswerMessageBox(QMessageBox::No, &title);
    emit w->sidePane()->fileDoubleClicked(site(), QStringLiteral("other.html"));
    QCOMPARE(title, QStringLiteral("Open File"));
    QCOMPARE(w->text()->text(), QStringLiteral("<p>other</p>\r\n"));
    QCOMPARE(w->state().FilesPath, site() + QLatin1Char('/'));
    QVERIFY(w->state().SavedTF);
}

void TestMainWindowPanes::dropImageOverSelection()
{
    const QString image = box->writeFile(QStringLiteral("site/Logo.GIF"), "GIF89a");
    w->text()->setText(QStringLiteral("a[old]b"));
    w->text()->setSelection(1, 5);
    std::unique_ptr<QMimeData> data(NewFileListDragData(image));
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->text()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->text()->viewport(), &drop);
    QCOMPARE(w->text()->text(), QStringLiteral("a\r\n<img src=\"logo.gif\" alt=\"logo.gif\">b"));
    QCOMPARE(action("MenuFormat_Undo")->text(), QStringLiteral("&Undo <img> Tag"));
    action("MenuFormat_Undo")->trigger();
    QCOMPARE(w->text()->text(), QStringLiteral("a[old]b"));
}

void TestMainWindowPanes::previewShowsDocument()
{
    auto writePng = [](const QString &path, int width) {
        QImage image(width, 2, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(path, "PNG"));
    };
    const QString page = QStringLiteral(
        "<html><body><img id=p src=\"pic.png\"><script>window.onload=function(){"
        "document.title='w'+document.getElementById('p').naturalWidth;};</script></body></html>");
    writePng(site() + QStringLiteral("/pic.png"), 31);
    QDir().mkpath(site() + QStringLiteral("/saved"));
    writePng(site() + QStringLiteral("/saved/pic.png"), 47);

    // Nothing of the browser exists until the preview is first shown.
    QVERIFY(!w->findChild<QWidget *>(QStringLiteral("Browser")));
    QVERIFY(!WebEngineLoaded());
    auto *tabs = w->findChild<QTabWidget *>("Tab1");
    PreviewView *preview = w->preview();
    auto titleOf = [&]() { return preview->title(); };

    // A modified document previews from the temporary file, headed by the
    // side pane's directory.
    w->text()->setText(page);
    QSignalSpy loaded(preview, &PreviewView::loadFinished);
    tabs->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(), QStringLiteral("w31"), 20000);
    QVERIFY(!w->findChild<QToolBar *>("StatBar")->findChild<QWidget *>("pBold")->isEnabled());
    QVERIFY(w->findChild<QPushButton *>("GoBack")->isVisible());
    QVERIFY(!w->findChild<QPushButton *>("btnSwitchFont")->isVisible());
    const QUrl first = preview->url();

    // A saved document previews from its own file and its own directory.
    tabs->setCurrentIndex(0);
    box->writeFile(QStringLiteral("site/saved/x.html"), page.toUtf8());
    QVERIFY(w->document().OpenASCII(site() + QStringLiteral("/saved/"), QStringLiteral("x.html")));
    w->state().SavedTF = true;
    tabs->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(titleOf(), QStringLiteral("w47"), 20000);

    // Back returns to the earlier page.
    w->findChild<QPushButton *>("GoBack")->click();
    QTRY_COMPARE_WITH_TIMEOUT(preview->url(), first, 20000);
    tabs->setCurrentIndex(0);
    QVERIFY(w->findChild<QToolBar *>("StatBar")->findChild<QWidget *>("pBold")->isEnabled());
}

void TestMainWindowPanes::inputBoxSetsValues()
{
    // Structure > Set Up <BODY> Attributes > bgcolor, through the real input box.
    auto answer = [](const QString &value) {
        OnNextModal(
            [value](QWidget *box) {
                box->findChild<QLineEdit *>("Text1")->setText(value);
                box->findChild<QPushButton *>("Command1")->click();
            },
            QStringLiteral("UCInputBox"));
    };
    answer(QStringLiteral("#FF0000"));
    action("MenuSUBAT_bgcolor")->trigger();
    QCOMPARE(w->state().Var_Body_bgcolor, QStringLiteral("#FF0000"));
    answer(QString()); // an empty answer keeps the value
    action("MenuSUBAT_bgcolor")->trigger();
    QCOMPARE(w->state().Var_Body_bgcolor, QStringLiteral("#FF0000"));

    // The "<h>" node asks for the level.
    w->text()->setText(QString());
    TagTreeView *tree = w->tree();
    tree->setCurrentItem(tree->node(QStringLiteral("H")));
    answer(QStringLiteral("9"));
    tree->dispatchSelected();
    QCOMPARE(w->text()->text(), QStringLiteral("<h5>\r\n</h5>"));
    QCOMPARE(w->text()->selStart(), 4);
}

void TestMainWindowPanes::toolsOpenFromMenuAndButtons()
{
    bool opened = false;
    OnNextModal(
        [&](QWidget *dialog) {
            opened = true;
            dialog->close();
        },
        QStringLiteral("InsertTable"));
    action("MenuTools_TableCreator")->trigger();
    QVERIFY(opened);

    w->findChild<QPushButton *>("btnInsertIM")->click();
    QWidget *mapper = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("ImgMapper") && top->isVisible()) mapper = top;
    QVERIFY(mapper);
    mapper->close();

    // The Style tab's button opens the style-sheet editor for the document.
    auto *lower = w->findChild<QTabWidget *>("Picture1");
    QCOMPARE(lower->tabText(4), QStringLiteral("&Style"));
    lower->setCurrentIndex(4);
    w->text()->setText(QStringLiteral("keep"));
    opened = false;
    OnNextModal(
        [&](QWidget *dialog) {
            opened = true;
            dialog->findChild<QPushButton *>("Command2")->click(); // Cancel
        },
        QStringLiteral("StylesEdit"));
    w->findChild<QPushButton *>("btnStyleSheets")->click();
    QVERIFY(opened);
    QCOMPARE(Shared().StyleEditTarget, 0);
    QCOMPARE(w->text()->text(), QStringLiteral("keep"));

    // Text with a NUL character goes in whole.
    w->text()->setText(QStringLiteral("ab"));
    w->text()->setSelection(1, 0);
    w->text()->replaceSelection(QString(QStringLiteral("x")) + QChar(0) + QStringLiteral("y"));
    QCOMPARE(w->text()->length(), 5);
    QCOMPARE(w->text()->bytes(), QByteArray("ax\0yb", 5));
    QCOMPARE(w->text()->selStart(), 4);
}

int main(int argc, char *argv[])
{
    PrepareApplication(); // as the program does: the preview's engine needs it
    QApplication app(argc, argv);
    TestMainWindowPanes test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_main_window_panes.moc"
