#include <QtTest>

#include "editor/text_area.h"
#include "projects/project_file.h"
#include "projects/project_window.h"
#include "sandbox.h"
#include "state/paths.h"
#include "tools/sitecheck/site_check_widget.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/project_ui.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

// Tools > "Check Site" in the real window: the pane made on first use, the
// rows a project's pages give, a row opening its page at its place, Cancel,
// and a folder chosen when no project is open.
class TestSiteCheckUi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void projectRowsOpenTheirPlace();
    void cancelStopsAtOnce();
    void folderWithoutProject();

private:
    QString site(const QString &name = QString()) const
    {
        return m_box->root() + "/site" + (name.isEmpty() ? QString() : "/" + name);
    }
    // Writes the project file naming `pages` (under site/) and opens it
    // through File > "Op&en Project...".
    void openProject(const QStringList &pages);
    QAction *checkSite() const
    {
        return m_window->findChild<QAction *>(QStringLiteral("MenuTools_CheckSite"));
    }
    SiteCheckWidget *pane() const
    {
        return m_window->findChild<SiteCheckWidget *>(QStringLiteral("SiteCheck"));
    }
    QTreeView *list() const { return pane()->findChild<QTreeView *>("SiteCheckList"); }
    int rowCount() const { return list()->model()->rowCount(); }
    QString summary() const { return pane()->findChild<QLabel *>("SiteCheckSummary")->text(); }
    QStringList rows() const;

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestSiteCheckUi::init()
{
    m_box = std::make_unique<Sandbox>();
    Shared() = ProgramValues();
    m_window = std::make_unique<Form1>();
    m_window->show();
}

void TestSiteCheckUi::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestSiteCheckUi::openProject(const QStringList &pages)
{
    ProjectFile project = NewProjectFile(site() + "/");
    for (const QString &page : pages) {
        project.paths << site(page);
        project.displayNames << ProjectDisplayName(site(page));
    }
    QVERIFY(WriteProjectFile(site("site.pvl"), project));
    Shared().DialogDir = site();
    Shared().DialogDrive = QStringLiteral("/");
    OnNextModal(
        [](QWidget *dialog) {
            dialog->findChild<QLineEdit *>("Text1")->setText("site.pvl");
            dialog->findChild<QPushButton *>("Command1")->click();
        },
        QStringLiteral("UCDialog"));
    m_window->projects()->MenuFile_OpenProject->trigger();
    QVERIFY(m_window->projects()->projectWindow());
}

QStringList TestSiteCheckUi::rows() const
{
    const QAbstractItemModel *model = list()->model();
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        out << cells.join(" | ");
    }
    return out;
}

void TestSiteCheckUi::projectRowsOpenTheirPlace()
{
    m_box->writeFile("site/index.html", "<html>\n<body>\n<a href=\"about.html\">About</a>\n"
                                        "<img src=\"logo.png\">\n<a href=\"gone.html\">x</a>\n");
    m_box->writeFile("site/about.html", "<p>\n  <a href=\"index.html\">home</a>\n");
    m_box->writeFile("site/extra.html", "<p>no links</p>");
    m_box->writeFile("site/logo.png", "png");
    openProject({"index.html", "about.html", "extra.html", "logo.png"});

    QVERIFY(checkSite());
    QCOMPARE(checkSite()->text(), QStringLiteral("Check Site"));
    QVERIFY(!pane()); // made on first use only
    checkSite()->trigger();
    QVERIFY(pane() && pane()->isVisible());
    QCOMPARE(m_window->dockWidgetArea(pane()), Qt::BottomDockWidgetArea);
    QTRY_VERIFY(!summary().isEmpty());
    QCOMPARE(rows(), (QStringList{"index.html | 4 | 1 | Picture without alt: logo.png",
                                  "index.html | 5 | 10 | Missing file: gone.html",
                                  "extra.html | 1 | 1 | No other page links to this page"}));
    QCOMPARE(summary(), QStringLiteral("Checked 3 pages, 4 links: 1 missing file, 1 picture "
                                       "without alt, 1 page not linked."));

    // A double click opens the page with the caret on the link.
    m_window->state().SavedTF = true;
    const QPoint centre = list()->visualRect(list()->model()->index(1, 3)).center();
    // The events of a real double click (the widget overload of mouseDClick
    // sends the double-click event alone).
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(JoinPath(m_window->state().FilesPath, m_window->state().FilesName),
             site("index.html"));
    int line = -1, column = -1;
    m_window->text()->getCursorPosition(&line, &column);
    QCOMPARE(QPoint(line, column), QPoint(4, 9));

    // Enter on a row does the same.
    list()->setFocus();
    list()->setCurrentIndex(list()->model()->index(0, 0));
    QTest::keyClick(list(), Qt::Key_Return);
    m_window->text()->getCursorPosition(&line, &column);
    QCOMPARE(QPoint(line, column), QPoint(3, 0));
}

// Cancel ends the check there and then; a check started after it lists its
// own rows once, whatever the cancelled one had left queued.
void TestSiteCheckUi::cancelStopsAtOnce()
{
    QStringList pages;
    for (int i = 0; i < 2000; ++i) {
        const QString name = QStringLiteral("p%1.html").arg(i);
        m_box->writeFile("site/" + name, "<a href=\"index.html\">home</a><img src=\"x.png\">");
        pages << name;
    }
    m_box->writeFile("site/index.html", "<a href=\"gone.html\">");
    m_box->writeFile("site/x.png", "png");
    openProject(pages + QStringList{"index.html"});

    checkSite()->trigger();
    auto *cancel = pane()->findChild<QPushButton *>("SiteCheckCancel");
    QVERIFY(cancel->isEnabled());
    cancel->click();
    QVERIFY(!cancel->isEnabled());
    QCOMPARE(pane()->findChild<QLabel *>("SiteCheckProgress")->text(), QStringLiteral("Cancelled"));
    QVERIFY(summary().startsWith("Cancelled after 0 of 0 pages"));
    QCOMPARE(rowCount(), 0);

    checkSite()->trigger();
    // (a generous wait: sanitizer builds on a busy machine take half a minute)
    QTRY_VERIFY_WITH_TIMEOUT(!summary().isEmpty(), 120000);
    // Each page a picture without alt and no page linking to it; the index a
    // missing file.
    QCOMPARE(rowCount(), 2000 * 2 + 1);
    QCOMPARE(summary(), QStringLiteral("Checked 2,001 pages, 4,001 links: 1 missing file, 2,000 "
                                       "pictures without alt, 2,000 pages not linked."));
}

void TestSiteCheckUi::folderWithoutProject()
{
    m_box->writeFile("site/index.html", "<a href=\"Sub/Page.html\">");
    m_box->writeFile("site/sub/page.html", "<p>");

    // Called off: nothing is made.
    OnNextModal([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    checkSite()->trigger();
    QVERIFY(!pane());

    const QString folder = site();
    OnNextModal([folder](QWidget *dialog) {
        auto *chooser = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(chooser);
        chooser->setDirectory(folder);
        static_cast<QDialog *>(chooser)->accept(); // QFileDialog::accept(), as its button
    });
    checkSite()->trigger();
    QVERIFY(pane());
    QTRY_VERIFY(!summary().isEmpty());
    QCOMPARE(rows(), (QStringList{"index.html | 1 | 10 | Sub/Page.html differs only by case "
                                  "from sub/page.html"}));
}

QTEST_MAIN(TestSiteCheckUi)
#include "test_site_check_ui.moc"
