#include <QtTest>

#include "filepane/side_pane_widget.h"
#include "markup/template_options.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "widgets/bundled_pictures.h"
#include "ui/main_window.h"
#include "ui/plugin_ui.h"
#include "editor/text_area.h"
#include "widgets/whats_this_popup.h"
#include "ui/whats_this_ui.h"
#include "window_checks.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <memory>

// The toolbar of the running editor and What's This mode: the buttons and
// what they run, and the help text each covered control shows instead of
// acting while the mode is on.
class TestToolbar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void buttonsInOrderWithSeparators();
    void tooltipsAndPictures_data();
    void tooltipsAndPictures();
    void tooltipsShownAsWritten_data() { tooltipsAndPictures_data(); }
    void tooltipsShownAsWritten();
    void picturesDrawnAtTheirShownSize_data() { tooltipsAndPictures_data(); }
    void picturesDrawnAtTheirShownSize();
    void straightLinesStayCrisp_data();
    void straightLinesStayCrisp();
    void buttonsRunTheirCommands();
    void fileButtonsPressedWhileTheirDialogIsUp_data();
    void fileButtonsPressedWhileTheirDialogIsUp();
    void buttonsPopUpTheirMenus_data();
    void buttonsPopUpTheirMenus();
    void coveredControlsShowTheirHelp_data();
    void coveredControlsShowTheirHelp();
    void toolbarButtonsShowTheirHelp();
    void helpAboutTagsShownAsWritten_data();
    void helpAboutTagsShownAsWritten();
    void whatsThisTwiceEndsTheMode();
    void saveInTheModeSavesNothing();
    void popUpGrowsDownwardsOnly();

private:
    QToolButton *button(const QString &key) const
    {
        return m_window->findChild<QToolBar *>("StatBar")->findChild<QToolButton *>(key);
    }
    // Runs `gesture`; returns the text the help pop-up it opened showed, ""
    // when none opened within the gesture.
    QString helpShownBy(const std::function<void()> &gesture);

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestToolbar::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestToolbar::cleanup()
{
    m_window.reset();
    m_box.reset();
    Shared().WhatsThisMode = false;
}

QString TestToolbar::helpShownBy(const std::function<void()> &gesture)
{
    auto shown = std::make_shared<QString>();
    auto answered = std::make_shared<bool>(false);
    OnNextModal(
        [shown, answered](QWidget *popUp) {
            *answered = true;
            *shown = ShownText(popUp->findChild<QLabel *>("Info"));
            static_cast<QDialog *>(popUp)->accept();
        },
        QStringLiteral("WhatItIs"));
    gesture();
    // A gesture that opened nothing leaves the poll waiting; let it find
    // nothing rather than a later test's pop-up.
    if (!*answered) QTest::qWait(200);
    return *shown;
}

void TestToolbar::buttonsInOrderWithSeparators()
{
    auto *bar = m_window->findChild<QToolBar *>("StatBar");
    QStringList shown;
    for (QAction *action : bar->actions()) {
        QWidget *widget = bar->widgetForAction(action);
        shown << (action->isSeparator() ? QStringLiteral("|") : widget->objectName());
    }
    const QStringList expected = QStringLiteral("| pNew pOpen pSave | pBold pItalics pUnderline "
                                                "pStrike pSub pSup | pCenter pLeft pRight | "
                                                "pAbout pHead pBody pPlugins")
                                     .split(QLatin1Char(' '));
    QCOMPARE(shown.mid(0, expected.size()), expected);
    // The info bar and Publish stay at the right.
    QVERIFY(shown.contains(QStringLiteral("InfoBar")));
    QCOMPARE(shown.last(), QStringLiteral("btnPublish"));
}

void TestToolbar::tooltipsAndPictures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tooltip");
    const char *rows[][2] = {{"pNew", "New File"},
                             {"pOpen", "Open File"},
                             {"pSave", "Save"},
                             {"pBold", "Bold"},
                             {"pItalics", "Italics"},
                             {"pUnderline", "Underline"},
                             {"pStrike", "Strikethrough"},
                             {"pSub", "Subscript"},
                             {"pSup", "Superscript"},
                             {"pCenter", "Align Center"},
                             {"pLeft", "Align Left"},
                             {"pRight", "Align Right"},
                             {"pAbout", "What's This?"},
                             {"pHead", "What to include in <HEAD>"},
                             {"pBody", "What to include in <BODY>"},
                             {"pPlugins", "Application Link"}};
    for (const auto &row : rows)
        QTest::newRow(row[0]) << row[0] << row[1];
}

void TestToolbar::tooltipsAndPictures()
{
    QFETCH(QString, key);
    QFETCH(QString, tooltip);
    QToolButton *b = button(key);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), tooltip);
    QVERIFY(!b->icon().isNull());
}

// What the pointer resting on a button shows: "<HEAD>" is no markup there.
void TestToolbar::tooltipsShownAsWritten()
{
    QFETCH(QString, key);
    QFETCH(QString, tooltip);
    QCOMPARE(ShownToolTip(button(key)), tooltip);
}

// Each button's art is drawn for the size the toolbar shows it at, on 1x and
// 2x screens alike: the pixels painted are the built-in ones, unscaled.
void TestToolbar::picturesDrawnAtTheirShownSize()
{
    QFETCH(QString, key);
    const QSize shown = m_window->findChild<QToolBar *>("StatBar")->iconSize();
    const QByteArray name = "icons/toolbar/" + key.toLatin1();
    for (const int ratio : {1, 2}) {
        const QImage art = BundledPixmap(ratio == 1 ? name : name + "@2x").toImage();
        QCOMPARE(art.size(), shown * ratio);
        QImage painted = button(key)->icon().pixmap(shown, ratio).toImage();
        QCOMPARE(painted.size(), shown * ratio);
        painted.setDevicePixelRatio(1);
        QCOMPARE(painted.convertToFormat(art.format()), art);
    }
}

void TestToolbar::straightLinesStayCrisp_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("ratio");
    for (const char *key : {"pCenter", "pLeft", "pRight"})
        for (const int ratio : {1, 2})
            QTest::addRow("%s at %dx", key, ratio) << key << ratio;
}

// Pictures made of straight lines show no grey fringes: every pixel painted
// is either clear or fully covered.
void TestToolbar::straightLinesStayCrisp()
{
    QFETCH(QString, key);
    QFETCH(int, ratio);
    const QSize shown = m_window->findChild<QToolBar *>("StatBar")->iconSize();
    const QImage painted = button(key)->icon().pixmap(shown, ratio).toImage();
    int fringe = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const int alpha = qAlpha(painted.pixel(x, y));
            fringe += alpha != 0 && alpha != 255;
        }
    QCOMPARE(fringe, 0);
}

void TestToolbar::buttonsRunTheirCommands()
{
    TextArea *text = m_window->text();
    text->setText(QStringLiteral("xy"));
    text->setSelection(1, 1);
    button("pBold")->click();
    QCOMPARE(text->text(), QStringLiteral("x<b>y</b>"));

    // pSave writes the named document; pNew replaces it with the template.
    m_window->state().FilesPath = m_box->root() + QLatin1Char('/');
    m_window->state().FilesName = QStringLiteral("page.html");
    button("pSave")->click();
    QCOMPARE(ReadAll(m_box->root() + QStringLiteral("/page.html")), QByteArray("x<b>y</b>\r\n"));
    QVERIFY(m_window->state().SavedTF);
    button("pNew")->click();
    QVERIFY(text->text().contains(QStringLiteral("<html>"), Qt::CaseInsensitive));
    QCOMPARE(m_window->state().FilesName, QStringLiteral("veltrtmp.html"));
}

void TestToolbar::fileButtonsPressedWhileTheirDialogIsUp_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Open") << "pOpen";
    QTest::newRow("Save As of the untitled document") << "pSave";
}

void TestToolbar::fileButtonsPressedWhileTheirDialogIsUp()
{
    QFETCH(QString, key);
    m_window->state().SavedTF = true; // no question before Open
    bool down = false;
    OnNextModal(
        [&](QWidget *dialog) {
            down = button(key)->isDown();
            static_cast<QDialog *>(dialog)->reject();
        },
        QStringLiteral("UCDialog"));
    button(key)->click();
    QVERIFY(down);
    QVERIFY(!button(key)->isDown());
}

void TestToolbar::buttonsPopUpTheirMenus_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("pHead") << "pHead"
                           << "HEADTags";
    QTest::newRow("pBody") << "pBody"
                           << "BODYAttributes";
    QTest::newRow("pPlugins") << "pPlugins"
                              << "MenuPluginsSetOut";
}

void TestToolbar::buttonsPopUpTheirMenus()
{
    QFETCH(QString, key);
    QFETCH(QString, menu);
    m_window->plugins()->pPlugins->setEnabled(true); // as the first link does
    button(key)->click();
    auto *popUp = m_window->findChild<QMenu *>(menu);
    QVERIFY(popUp);
    QTRY_VERIFY(popUp->isVisible());
    popUp->close();
}

void TestToolbar::coveredControlsShowTheirHelp_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<QString>("help"); // "" when the press shows nothing

    const QString tree = QStringLiteral(
        "This is the tag tree. Here you can double click a tag, and a dialog will appear with "
        "the tag's important parameters. You can then fill in the dialog and the tag will be "
        "created.");
    const QString text = QStringLiteral(
        "This is the main text editing area. Here you can edit text files, and you can also "
        "drag files from the file system into here to be viewed.");
    QTest::newRow("Tab1") << "Tab1" << Qt::RightButton
                          << "These are the tabs. Use them to flick between code view and 'real' "
                             "view.";
    QTest::newRow("Picture1")
        << "Picture1" << Qt::LeftButton
        << "This is the file details box. It displays the details of files which are dragged "
           "into it, or defined in image tags in the main editing area.";
    QTest::newRow("Dir1") << "Dir1" << Qt::RightButton
                          << "This is the directory system. Use it to navigate your computer's "
                             "hard disk.";
    QTest::newRow("File1") << "File1" << Qt::LeftButton
                           << "This is the file system. Double click files here to open them or "
                              "to create code for them if they're images/movies. You can also "
                              "drag files from here and drop them in different places in the "
                              "program.";
    QTest::newRow("File1 right") << "File1" << Qt::RightButton << "";
    QTest::newRow("TreeView1 right") << "TreeView1" << Qt::RightButton << tree;
    QTest::newRow("Command1") << "Command1" << Qt::RightButton
                              << "Click this button to close the side-pane which contains the "
                                 "system tree and the tag tree. You can open it again from the "
                                 "Edit menu.";
    QTest::newRow("Text") << "Text" << Qt::LeftButton << text;
    QTest::newRow("Text right") << "Text" << Qt::RightButton << "";
    QTest::newRow("Label1") << "Label1" << Qt::LeftButton
                            << "This is the file size bar - it shows you roughly how big your "
                               "document is.";
    QTest::newRow("btnSwitchFont")
        << "btnSwitchFont" << Qt::LeftButton
        << "Clicking this button toggles the font between Fixedsys (Notepad-style) and Courier.";
    QTest::newRow("Option1") << "Option1" << Qt::LeftButton
                             << "Selecting this button means you will be prompted before the "
                                "program saves a file.";
    QTest::newRow("Option2") << "Option2" << Qt::LeftButton
                             << "Selecting this button means you will NOT be prompted before the "
                                "program saves a file - the file will be automatically saved.";
    QTest::newRow("Option2 right") << "Option2" << Qt::RightButton << "";
}

void TestToolbar::coveredControlsShowTheirHelp()
{
    QFETCH(QString, control);
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(QString, help);
    QWidget *widget = m_window->findChild<QWidget *>(control);
    QVERIFY(widget);
    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) widget = tabs->tabBar();
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) widget = area->viewport();
    const bool fixedsys = m_window->findChild<QAction *>("MenuFormat_FontFixedsys")->isChecked();
    const bool prompt = m_window->promptForSave();

    m_window->findChild<QAction *>("MenuHelp_WhatsThis")->trigger();
    QVERIFY(Shared().WhatsThisMode);
    QVERIFY(button("pAbout")->isChecked());
    QCOMPARE(
        helpShownBy([&]() { QTest::mouseClick(widget, mouseButton, {}, widget->rect().center()); }),
        help);
    QCOMPARE(Shared().WhatsThisMode, help.isEmpty());
    QCOMPARE(button("pAbout")->isChecked(), help.isEmpty());
    // A control that showed its help did not act.
    if (!help.isEmpty()) {
        QCOMPARE(m_window->findChild<QAction *>("MenuFormat_FontFixedsys")->isChecked(), fixedsys);
        QCOMPARE(m_window->promptForSave(), prompt);
        QVERIFY(m_window->sidePane()->isVisibleTo(m_window.get()));
    }
}

void TestToolbar::toolbarButtonsShowTheirHelp()
{
    m_window->plugins()->pPlugins->setEnabled(true);
    const QString underline =
        QStringLiteral("This button creates a tags which underline text within them.");
    const QString plugins =
        QStringLiteral("This is the Application Link button. Clicking this button brings up a "
                       "menu which contains a list of links out to applications. The links are "
                       "created by specially-writtten plugins for Veltrano. Be careful- the links "
                       "could point to any program. If you're unsure, always use "
                       "Palverin-approved plugins. (See http://") +
        QLatin1String(kMakerHost) +
        QStringLiteral("/plugins/ for more details and a list of approved plugins free for "
                       "download.)");
    m_window->text()->setText(QStringLiteral("kept"));
    const QList<std::pair<QString, QString>> rows{{"pUnderline", underline}, {"pPlugins", plugins}};
    for (const auto &row : rows) {
        button("pAbout")->click();
        QCOMPARE(helpShownBy([&]() { button(row.first)->click(); }), row.second);
        QVERIFY(!Shared().WhatsThisMode);
    }
    QCOMPARE(m_window->text()->text(), QStringLiteral("kept"));
    QVERIFY(!m_window->findChild<QMenu *>("MenuPluginsSetOut")->isVisible());
}

void TestToolbar::helpAboutTagsShownAsWritten_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("help");
    QTest::newRow("pHead") << "pHead"
                           << "This brings up a menu where you can check all the things you want "
                              "to be included in the <HEAD> tag when it is created.";
    QTest::newRow("pBody") << "pBody"
                           << "This button brings up a menu which allows you to check all the "
                              "attributes you want to be included in the <BODY> tag when it is "
                              "created.";
}

void TestToolbar::helpAboutTagsShownAsWritten()
{
    QFETCH(QString, key);
    QFETCH(QString, help);
    button("pAbout")->click();
    QCOMPARE(helpShownBy([&]() { button(key)->click(); }), help);
}

void TestToolbar::whatsThisTwiceEndsTheMode()
{
    QWidget *viewport = m_window->text()->viewport();
    const Qt::CursorShape normal = viewport->cursor().shape();
    button("pAbout")->click();
    QVERIFY(Shared().WhatsThisMode);
    QVERIFY(button("pAbout")->isChecked());
    QCOMPARE(viewport->cursor().shape(), Qt::WhatsThisCursor);
    QCOMPARE(helpShownBy([&]() { button("pAbout")->click(); }),
             QStringLiteral("This is the What's This button... you just pressed it, duh!"));
    QVERIFY(!Shared().WhatsThisMode);
    QVERIFY(!button("pAbout")->isChecked());
    QCOMPARE(viewport->cursor().shape(), normal);
}

void TestToolbar::saveInTheModeSavesNothing()
{
    const QString path = m_box->root() + QStringLiteral("/page.html");
    m_window->state().FilesPath = m_box->root() + QLatin1Char('/');
    m_window->state().FilesName = QStringLiteral("page.html");
    m_window->text()->setText(QStringLiteral("body"));
    button("pAbout")->click();
    QCOMPARE(helpShownBy([&]() { button("pSave")->click(); }),
             QStringLiteral("This is the Save button, which lets you save the current document."));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(helpShownBy([&]() { button("pSave")->click(); }), QString());
    QCOMPARE(ReadAll(path), QByteArray("body\r\n"));
}

void TestToolbar::popUpGrowsDownwardsOnly()
{
    auto measure = [&](const QString &text) {
        QSize before, after;
        int labelWidth = 0;
        OnNextModal(
            [&](QWidget *popUp) {
                before = popUp->size();
                QTest::qWait(250); // the fitting runs 100 ms after the pop-up opens
                after = popUp->size();
                QLabel *info = popUp->findChild<QLabel *>("Info");
                labelWidth = info->width();
                QTest::mouseClick(info, Qt::LeftButton); // a click on the text closes it
            },
            QStringLiteral("WhatItIs"));
        ShowWhatItIs(text, m_window.get());
        return std::tuple{before, after, labelWidth};
    };
    const auto [openedShort, shortSize, shortWidth] = measure(QStringLiteral("Short."));
    const auto [openedLong, longSize, longWidth] =
        measure(QStringLiteral("A much longer help text that wraps. ").repeated(12));
    QCOMPARE(openedShort.width(), qRound(4215 * m_window->logicalDpiX() / 1440.0));
    QCOMPARE(shortSize.width(), shortWidth);
    QCOMPARE(longSize.width(), longWidth);
    QCOMPARE(longWidth, shortWidth);
    QVERIFY(longSize.height() > shortSize.height() * 3);
    QVERIFY(openedLong != longSize);
}

QTEST_MAIN(TestToolbar)
#include "test_toolbar.moc"
