#include <QtTest>

#include "filepane/dir_list_widget.h"
#include "filepane/drive_list_widget.h"
#include "filepane/file_list_widget.h"
#include "filepane/side_pane_widget.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/tag_tree_view.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/plugin_ui.h"
#include "editor/text_area.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

// A plugin in the running editor: read at start-up from the start-up list,
// then its link menu, its tag and its event log used as a user would.
class TestPluginWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void startupPluginTakesEffect();
    void pluginTagWritesThroughTheDialog();
    void eventLogShowsTheSummary();
    void linkMenuRunsTheProgram();
    void toolsMenuCommands();
    void longSummaryFitsTheScreen();
    void longRunOfMessagesCanBeStopped();

private:
    QTreeWidgetItem *selectNode(const QString &key)
    {
        QTreeWidgetItem *item = m_window->tree()->node(key);
        if (item) m_window->tree()->setCurrentItem(item);
        return item;
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
    QString m_plugin;
    QString m_messageTitle, m_messageText;
};

void TestPluginWindow::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"Ann", "", "", ""}));
    m_plugin = m_box->writeFile(
        "Plugins/Site Tools.vlp",
        "set caption\r\nSite Builder\r\n"
        "set out\r\nMark it\r\ntouch \"" +
            m_box->root().toUtf8() +
            "/marked\"\r\nf\r\n"
            "set filestyle\r\nCourier\r\n11\r\n1\r\n14\r\n"
            "set message\r\nHello\r\nFrom <b>a</b> plugin\r\nGreeting\r\n"
            "set tag\r\nforms\r\nmytag\r\n8\r\nhref\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n%size\r\n"
            "<mytag>\r\n<mytag\r\n></mytag>\r\n8\r\n");
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::StartupPlugins), {m_plugin}));
    m_window = std::make_unique<Form1>();
    AnswerMessageBox(QMessageBox::Ok, &m_messageTitle, &m_messageText);
    m_window->StartUp();
}

void TestPluginWindow::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestPluginWindow::startupPluginTakesEffect()
{
    Form1 &w = *m_window;
    QCOMPARE(m_messageTitle, QStringLiteral("Greeting"));
    QCOMPARE(m_messageText, QStringLiteral("Hello\n\nFrom <b>a</b> plugin"));
    QCOMPARE(w.findChild<QLabel *>("InfoBarCaption")->text(),
             QStringLiteral("[Plugins: 1]   [Profile: None]"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Site Builder"));

    // One link: the first entry shows, the rest stay hidden; the button works.
    const QList<QAction *> entries = w.plugins()->MenuPluginsSetOut->actions();
    QCOMPARE(entries.size(), 30);
    QCOMPARE(entries[0]->text(), QStringLiteral("Mark it"));
    QVERIFY(entries[0]->isVisible() && !entries[1]->isVisible());
    QVERIFY(w.findChild<QToolButton *>("pPlugins")->isEnabled());

    // Blue text on yellow in all three lists.
    SidePaneWidget *pane = w.sidePane();
    for (QWidget *list :
         {static_cast<QWidget *>(pane->driveList()), static_cast<QWidget *>(pane->dirList()),
          static_cast<QWidget *>(pane->fileList())}) {
        QCOMPARE(list->font().family(), QStringLiteral("Courier"));
        QCOMPARE(list->font().pointSizeF(), 11.0);
        QCOMPARE(list->palette().color(QPalette::Text), QColor(0x000080));
        QCOMPARE(list->palette().color(QPalette::Base), QColor(0xFFFF00));
    }

    QTreeWidgetItem *tag = w.tree()->node("plugin1");
    QVERIFY(tag);
    QCOMPARE(TagTreeView::keyOf(tag->parent()), QStringLiteral("Forms"));
    QCOMPARE(tag->text(0), QStringLiteral("<mytag>"));
    QTreeWidgetItem *log = w.tree()->node("Plugs_" + m_plugin);
    QVERIFY(log);
    QCOMPARE(log->text(0), QStringLiteral("Site Tools.vlp Event Log"));
    QCOMPARE(TagTreeView::iconOf(log), 10);
    QVERIFY(log->parent()->isExpanded());
}

void TestPluginWindow::pluginTagWritesThroughTheDialog()
{
    QVERIFY(selectNode("plugin1"));
    QString caption;
    OnNextModal(
        [&](QWidget *d) {
            caption = d->windowTitle();
            d->findChild<QComboBox *>("Combo1")->setEditText("top.html");
            d->findChild<QPushButton *>("Command2")->click();
        },
        "CreateTag");
    m_window->tree()->dispatchSelected();
    QCOMPARE(caption, QStringLiteral("<mytag>"));
    // Written at the caret, which lands between the two tags.
    TextArea *text = m_window->text();
    const qsizetype at = text->text().indexOf("<mytag href=\"top.html\"></mytag>");
    QVERIFY(at >= 0);
    QCOMPARE(text->selStart(), at + QString("<mytag href=\"top.html\">").size());
}

void TestPluginWindow::eventLogShowsTheSummary()
{
    QVERIFY(selectNode("Plugs_" + m_plugin));
    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    m_window->tree()->dispatchSelected();
    QCOMPARE(title, m_plugin.toLower());
    QVERIFY2(text.startsWith("Set caption to: Site Builder\nAdd App Link:\n   Caption: Mark it\n"),
             qPrintable(text));
    QVERIFY(text.endsWith("\nCreate tag: <mytag>"));
}

void TestPluginWindow::linkMenuRunsTheProgram()
{
    Form1 &w = *m_window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *button = w.findChild<QToolButton *>("pPlugins");
    QTest::mouseClick(button, Qt::LeftButton);
    QMenu *menu = w.plugins()->MenuPluginsSetOut;
    QTRY_VERIFY(menu->isVisible());
    menu->actions().first()->trigger();
    menu->hide();
    QTRY_VERIFY(QFile::exists(m_box->root() + "/marked"));
}

void TestPluginWindow::toolsMenuCommands()
{
    Form1 &w = *m_window;
    QAction *use = w.findChild<QAction *>("MenuTools_UsePlugin");
    QAction *select = w.findChild<QAction *>("MenuTools_SelectPluginsForStartup");
    QCOMPARE(use->text(), QStringLiteral("&Use Plugin..."));
    QCOMPARE(use->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    QCOMPARE(select->text(), QStringLiteral("&Select plugins to load at startup"));
    QCOMPARE(select->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F6));

    QString caption;
    OnNextModal(
        [&](QWidget *d) {
            caption = d->windowTitle();
            static_cast<QDialog *>(d)->reject();
        },
        "UCDialog");
    use->trigger();
    QCOMPARE(caption, QStringLiteral("Open Plugin"));
    QCOMPARE(w.state().AllPlugins, 1);

    bool shown = false;
    OnNextModal(
        [&](QWidget *d) {
            shown = true;
            d->findChild<QPushButton *>("Command3")->click();
        },
        "SelectPlugins");
    select->trigger();
    QVERIFY(shown);
    // The list as shown is written back.
    QCOMPARE(ReadAll(SettingsFilePath(SettingsFiles::StartupPlugins)), m_plugin.toUtf8() + "\r\n");
}

void TestPluginWindow::longSummaryFitsTheScreen()
{
    Form1 &w = *m_window;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QByteArray bytes;
    QStringList expected;
    for (int i = 0; i < 200; ++i) {
        bytes += "set tag\r\nforms\r\nt" + QByteArray::number(i) + "\r\n8\r\n" +
                 QByteArray("\r\n").repeated(14);
        expected << QString("Create tag: <t%1>").arg(i);
    }
    const QString path = m_box->writeFile("Plugins/Big.vlp", bytes);
    w.plugins()->controller().ParsePlugin(QString(), path);
    QVERIFY(selectNode("Plugs_" + path));

    QString title, text;
    QRect available, frame, ok;
    bool okShown = false;
    OnNextModal([&](QWidget *d) {
        title = d->windowTitle();
        auto *box = qobject_cast<QMessageBox *>(d);
        auto *view = d->findChild<QPlainTextEdit *>();
        text = box ? box->text() : view ? view->toPlainText() : QString();
        available = d->screen()->availableGeometry();
        frame = d->frameGeometry();
        QPushButton *button = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        okShown = button->isVisible();
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        button->click();
    });
    w.tree()->dispatchSelected();
    QCOMPARE(title, path.toLower());
    QCOMPARE(text, expected.join('\n'));
    // The window and its OK button are on the screen.
    QVERIFY2(frame.height() <= available.height(), qPrintable(QString::number(frame.height())));
    QVERIFY(available.contains(frame));
    QVERIFY(okShown && frame.contains(ok) && available.contains(ok));
}

namespace
{

// Answers every message box while it lives: "Stop this plugin" where a box
// offers it, OK otherwise.
class BoxAnswerer
{
public:
    int boxes = 0;
    int stopped = 0;

    BoxAnswerer()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { answer(); });
        m_timer.start();
    }

private:
    void answer()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++boxes;
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            if (button->text().remove('&') == QStringLiteral("Stop this plugin")) {
                ++stopped;
                button->click();
                return;
            }
        }
        box->button(QMessageBox::Ok)->click();
    }

    QTimer m_timer;
};

} // namespace

void TestPluginWindow::longRunOfMessagesCanBeStopped()
{
    m_window.reset();
    const QString many = m_box->writeFile(
        "Plugins/many.vlp",
        QByteArray("set message\r\nAgain\r\nand again\r\nNews\r\n").repeated(1000) +
            "set tag\r\nforms\r\nlate\r\n8\r\n");
    const QString after = m_box->writeFile("Plugins/after.vlp", "set caption\r\nAfter\r\n");
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::StartupPlugins), {many, after}));

    // At start-up: three boxes, then one that offers the way out, taken once.
    // The next plugin of the list still runs.
    auto answers = std::make_unique<BoxAnswerer>();
    Form1 w;
    w.StartUp();
    QCOMPARE(answers->boxes, 4);
    QCOMPARE(answers->stopped, 1);
    QVERIFY(!w.tree()->node("plugin1"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - After"));
    QCOMPARE(w.findChild<QLabel *>("InfoBarCaption")->text(),
             QStringLiteral("[Plugins: 2]   [Profile: None]"));

    // The same plugin read again, as "Use Plugin..." reads it.
    answers = std::make_unique<BoxAnswerer>();
    w.plugins()->controller().ParsePlugin(QString(), many);
    QCOMPARE(answers->boxes, 4);
    QCOMPARE(answers->stopped, 1);
}

QTEST_MAIN(TestPluginWindow)
#include "test_plugin_window.moc"
