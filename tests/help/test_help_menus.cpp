/*
 * Tests the Help and Online menus built by HelpMenus, and the About, ReadMe and users'-comments
 * windows they open. init gives each test a fresh Sandbox, parent window and EditorState, and
 * builds the menus on that window. Modal windows are handled through OnNextModal and
 * AnswerMessageBox, which read what the windows show and then close them. URL handlers, installed
 * once for the whole run, send every opened address into m_opened, where tests compare it with
 * what they expect.
 */
#include <QtTest>

#include "sandbox.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "help/about_window.h"
#include "ui/application.h"
#include "help/help_menus.h"
#include "help/read_me_window.h"
#include "help/what_they_said_window.h"
#include "window_checks.h"

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

// The Help and Online menus and the windows they open. Addresses never reach
// the desktop: this object takes every http, https and mailto URL.
class TestHelpMenus : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by name, so it must remain a slot that takes a single QUrl.
    void openUrl(const QUrl &url) { m_opened << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void helpMenuItems_data();
    void helpMenuItems();
    void onlineMenuItems();
    void onlineItemsOpenTheirAddresses_data();
    void onlineItemsOpenTheirAddresses();
    void aboutUserLine_data();
    void aboutUserLine();
    void aboutOpensTheWebSiteAndCloses();
    void aboutFitsItsWordsAndShowsItsEdge_data();
    void aboutFitsItsWordsAndShowsItsEdge();
    void readMeShowsItsText();
    void whatTheySaid();

private:
    // Returns null when no action in the menu has that object name.
    QAction *action(QMenu *menu, const QString &name)
    {
        for (QAction *a : menu->actions())
            if (a->objectName() == name) return a;
        return nullptr;
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<QWidget> m_window;
    // init assigns a fresh value in place, so any reference to this member taken by earlier
    // objects still points here.
    EditorState m_state;
    HelpMenus *m_menus = nullptr;
    QList<QUrl> m_opened;
};

void TestHelpMenus::initTestCase()
{
    ConfigureApplication();
    // Installed once for the run and removed in cleanupTestCase, so triggered links land in
    // m_opened rather than on the desktop.
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

void TestHelpMenus::cleanupTestCase()
{
    for (const char *scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TestHelpMenus::init()
{
    m_box = std::make_unique<Sandbox>();
    m_window = std::make_unique<QWidget>();
    // Every test starts from a default EditorState, so names set by one test do not carry into the
    // next.
    m_state = EditorState();
    m_menus = new HelpMenus(m_window.get(), m_state);
    m_opened.clear();
}

void TestHelpMenus::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestHelpMenus::helpMenuItems_data()
{
    QTest::addColumn<bool>("withWhatsThis");
    QTest::newRow("alone") << false;
    QTest::newRow("What's This first") << true;
}

void TestHelpMenus::helpMenuItems()
{
    QFETCH(bool, withWhatsThis);
    QWidget window;
    auto *whatsThis = new QAction(QStringLiteral("&What's This?"), &window);
    // When given a What's This action, HelpMenus puts it first with a separator after it, making
    // five items; without one, only the three fixed items remain.
    HelpMenus menus(&window, m_state, withWhatsThis ? whatsThis : nullptr);
    QMenu *help = menus.helpMenu();
    QCOMPARE(help->objectName(), QStringLiteral("MenuHelp"));
    QCOMPARE(help->title(), QStringLiteral("&Help"));

    QList<QAction *> items = help->actions();
    if (withWhatsThis) {
        QCOMPARE(items.size(), 5);
        QCOMPARE(items.takeFirst(), whatsThis);
        QVERIFY(items.takeFirst()->isSeparator());
    }
    QCOMPARE(items.size(), 3);
    const QList<QPair<QString, QString>> expected{
        {"MenuHelp_ReadMe", "&View ReadMe..."},
        {"MenuHelp_About", "&About Veltrano..."},
        {"MenuHelp_WhatTheySaid", "Veltrano &Users' Comments..."},
    };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(items[i]->objectName(), expected[i].first);
        QCOMPARE(items[i]->text(), expected[i].second);
    }
}

void TestHelpMenus::onlineMenuItems()
{
    QMenu *online = m_menus->onlineMenu();
    QCOMPARE(online->objectName(), QStringLiteral("MenuOnline"));
    QCOMPARE(online->title(), QStringLiteral("&Online"));
    QStringList names, captions;
    for (QAction *a : online->actions()) {
        names << a->objectName();
        captions << a->text();
    }
    QCOMPARE(names, QStringList({"MenuOnline_www", "MenuOnline_OfficialPlugins", "MenuOnline_Email",
                                 "MenuOnline_DotNet"}));
    // The web-site item's caption is the address itself.
    QCOMPARE(captions[0], MakerLinks::WebSite());
    QCOMPARE(captions[1], QStringLiteral("&Official Plugins Page"));
    QCOMPARE(captions[2], QStringLiteral("&Email your queries..."));
    // Only part of the fourth caption is pinned down.
    QVERIFY(captions[3].contains(QStringLiteral("Magazine")));
}

void TestHelpMenus::onlineItemsOpenTheirAddresses_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("web site") << "MenuOnline_www" << QUrl("http://www.veltrano.example/");
    QTest::newRow("plugins") << "MenuOnline_OfficialPlugins"
                             << QUrl("http://www.veltrano.example/plugins/");
    QTest::newRow("e-mail") << "MenuOnline_Email" << QUrl("mailto:support@veltrano.example");
    QTest::newRow("magazine") << "MenuOnline_DotNet" << QUrl(MakerLinks::MagazineSite());
}

void TestHelpMenus::onlineItemsOpenTheirAddresses()
{
    QFETCH(QString, item);
    QFETCH(QUrl, expected);
    QAction *a = action(m_menus->onlineMenu(), item);
    QVERIFY(a);
    a->trigger();
    // Exactly one URL: triggering an item opens its own address once and nothing else.
    QCOMPARE(m_opened, QList<QUrl>{expected});
}

void TestHelpMenus::aboutUserLine_data()
{
    QTest::addColumn<bool>("detailsFile");
    QTest::addColumn<bool>("named");
    QTest::newRow("details file") << true << true;
    // Names loaded from a profile alone do not make this copy the user's.
    QTest::newRow("no details file, names from a profile") << false << false;
}

void TestHelpMenus::aboutUserLine()
{
    QFETCH(bool, detailsFile);
    QFETCH(bool, named);
    m_state.Users_Name = QStringLiteral("Ann Lee");
    m_state.Users_Org = QStringLiteral("Lee & Co");
    if (detailsFile)
        QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails),
                               {"Ann Lee", "Lee & Co", "", ""}));
    frmAbout about(m_state);
    const QString line = about.findChild<QLabel *>("Label2")->text();
    // When named, the line ends with the name, " of " and the organisation. Otherwise the name
    // does not appear at all, though the line still has text.
    QCOMPARE(line.endsWith(QStringLiteral("Ann Lee of Lee & Co")), named);
    QCOMPARE(line.contains(QStringLiteral("Ann Lee")), named);
    QVERIFY(!line.isEmpty());
}

void TestHelpMenus::aboutOpensTheWebSiteAndCloses()
{
    // Read inside, compared outside: a failed check must not leave the box open.
    QString urlText, okText;
    QList<QUrl> openedByClick;
    bool okIsDefault = false, closedByEscape = false;
    OnNextModal(
        [&](QWidget *w) {
            if (auto *url = w->findChild<QLabel *>("lblURL")) {
                urlText = url->text();
                // A click on the address label, not a button, opens the address. m_opened is
                // copied here so the comparison can wait until the box has closed.
                QTest::mouseClick(url, Qt::LeftButton);
                openedByClick = m_opened;
            }
            if (auto *ok = w->findChild<QPushButton *>("cmdOK")) {
                okText = ok->text();
                okIsDefault = ok->isDefault();
            }
            QTest::keyClick(w, Qt::Key_Escape);
            // Escape must hide the box by itself. The close that follows only makes sure the modal
            // loop ends even if Escape did not.
            closedByEscape = !w->isVisible();
            w->close();
        },
        "frmAbout");
    action(m_menus->helpMenu(), "MenuHelp_About")->trigger();
    QCOMPARE(urlText, MakerLinks::WebSite());
    QCOMPARE(openedByClick, QList<QUrl>{QUrl(MakerLinks::WebSite())});
    QCOMPARE(okText, QStringLiteral("&OK"));
    QVERIFY(okIsDefault);
    QVERIFY(closedByEscape);
}

void TestHelpMenus::aboutFitsItsWordsAndShowsItsEdge_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no name yet") << QString();
    QTest::newRow("long name") << QStringLiteral("Annabel Leontyne Featherstonehaugh-Whitcombe");
}

// The box is white, without a title bar, over the white text area: its own
// edge shows where it ends, and every line of it fits.
void TestHelpMenus::aboutFitsItsWordsAndShowsItsEdge()
{
    QFETCH(QString, name);
    if (!name.isEmpty()) {
        m_state.Users_Name = name;
        m_state.Users_Org = QStringLiteral("The Society of Rather Long Organisation Names");
        QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails),
                               {name, m_state.Users_Org, "", ""}));
    }
    frmAbout about(m_state);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // An empty fault list is the "every line fits" half of the check, made for both the empty name
    // and the long one.
    QCOMPARE(LayoutFaults(&about), QStringList());
    const QImage shot = about.grab().toImage();
    QList<QPoint> edge;
    for (int x = 0; x < shot.width(); ++x)
        edge << QPoint(x, 0) << QPoint(x, shot.height() - 1);
    for (int y = 0; y < shot.height(); ++y)
        edge << QPoint(0, y) << QPoint(shot.width() - 1, y);
    // Each pixel on the outermost ring of the grab must have a gray level of 160 or less, so some
    // darker edge runs all the way round. The pixel three rows down at the top centre must be pure
    // white.
    int pale = 0;
    for (const QPoint &at : edge)
        pale += qGray(shot.pixel(at)) > 160;
    QCOMPARE(pale, 0);
    QCOMPARE(shot.pixelColor(shot.width() / 2, 3), QColor(Qt::white)); // inside: white
}

void TestHelpMenus::readMeShowsItsText()
{
    QString title, text;
    bool readOnly = false;
    OnNextModal(
        [&](QWidget *w) {
            title = w->windowTitle();
            if (auto *box = w->findChild<QPlainTextEdit *>("Text1")) {
                text = box->toPlainText();
                readOnly = box->isReadOnly();
            }
            w->close();
        },
        "ReadMeNow");
    action(m_menus->helpMenu(), "MenuHelp_ReadMe")->trigger();
    QCOMPARE(title, QStringLiteral("ReadMe"));
    QVERIFY(readOnly);
    QCOMPARE(text, ReadMeNow::ReadMeText());
    // Besides matching ReadMeText exactly, the text must open with a heading line built from
    // VELTRANO_VERSION.
    QVERIFY(text.startsWith(QStringLiteral("VELTRANO " VELTRANO_VERSION "\n")));
}

void TestHelpMenus::whatTheySaid()
{
    QString title, text;
    // The comments appear in a message box, which is answered with Ok and captured.
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    action(m_menus->helpMenu(), "MenuHelp_WhatTheySaid")->trigger();
    QCOMPARE(title, QStringLiteral("What They Said"));
    QCOMPARE(text, WhatTheySaidText());

    // Heading and blank line, five comments of three lines, a blank, thanks.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2 + 5 * 3 + 2);
    QCOMPARE(lines[0], QStringLiteral("A few of the comments I received about Veltrano:"));
    QVERIFY(lines[1].isEmpty());
    for (int i = 0; i < 5; ++i) {
        const QString &words = lines[2 + 3 * i], &author = lines[3 + 3 * i];
        // Requiring more than two characters rules out a lone quote mark, which both starts and
        // ends with a quote, and an empty pair of quotes.
        QVERIFY2(words.size() > 2 && words.startsWith('"') && words.endsWith('"'),
                 qPrintable(words));
        QVERIFY2(author.startsWith('(') && author.endsWith(')'), qPrintable(author));
        QVERIFY(lines[4 + 3 * i].isEmpty());
    }
    QVERIFY(lines[17].isEmpty());
    QCOMPARE(lines[18], QStringLiteral("Thanks to everyone who has supported, tested and commented "
                                       "on this program... see you next version!"));
}

// QTEST_MAIN creates a full QApplication, which the menus and windows need.
QTEST_MAIN(TestHelpMenus)
#include "test_help_menus.moc"
