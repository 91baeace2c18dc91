/*
 * Qt Test cases for the Find in Files pane of the main window, driven through its named child
 * widgets. init starts a window, marks it saved, shows it and waits until it is active, so
 * shortcuts and focus work as for a user. openPane presses Ctrl+Shift+F and looks the dock up by
 * name; search fills the folder and text fields and clicks the start button, and a search is done
 * once that button reads Find again. Sites come from WriteMadeUpSite and WriteSiteFile, and
 * results are read through FindResultsModel.
 */
#include <QtTest>

#include "editor/text_area.h"
#include "made_up_site.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tools/findinfiles/find_in_files_settings.h"
#include "tools/findinfiles/find_results_model.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/project_ui.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

// Edit > "Find in Files..." in the running editor: the pane appears under
// the text only when first asked for, searches a folder, cancels at once,
// and a chosen match opens its file at its line.
class TestFindInFilesUi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void paneIsMadeOnFirstUse();
    void searchFindsAndOpensAtTheLine();
    void cancelStopsAtOnceAndTheWindowStaysUsable();
    void projectFilesAreSearchedWhileAProjectIsOpen();
    void lastSearchIsRemembered();

private:
    QDockWidget *openPane();
    // Logs the name of a widget that is not found, so the log shows which one was looked for.
    template <typename T> T *child(const char *name)
    {
        T *found = m_window->findChild<T *>(QLatin1String(name));
        if (!found) qWarning("no %s", name);
        return found;
    }
    void search(const QString &folder, const QString &text);

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestFindInFilesUi::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    // Opening a match may replace the document; marked saved, the window asks no question first.
    m_window->state().SavedTF = true; // no save question before a match opens
    m_window->show();
    // The window must be active for key sequences and focus to reach it.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->text()->setFocus();
}

void TestFindInFilesUi::cleanup()
{
    m_window.reset();
    m_box.reset();
}

QDockWidget *TestFindInFilesUi::openPane()
{
    // The shortcut both makes the pane on first use and shows it.
    QTest::keySequence(m_window.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    return child<QDockWidget>("FindInFiles");
}

void TestFindInFilesUi::search(const QString &folder, const QString &text)
{
    child<QLineEdit>("FindFolder")->setText(folder);
    child<QLineEdit>("FindText")->setText(text);
    QTest::mouseClick(child<QPushButton>("FindStart"), Qt::LeftButton);
}

void TestFindInFilesUi::paneIsMadeOnFirstUse()
{
    // No pane exists until it is first asked for.
    QVERIFY(!m_window->findChild<QDockWidget *>(QStringLiteral("FindInFiles")));
    // In the Edit menu, right after Find and Replace.
    QMenu *edit = m_window->menuBar()->findChild<QMenu *>(QStringLiteral("MenuFormat"));
    QVERIFY(edit);
    const QList<QAction *> actions = edit->actions();
    const auto at = std::find_if(actions.cbegin(), actions.cend(), [](QAction *a) {
        return a->objectName() == QLatin1String("MenuEdit_FindInFiles");
    });
    QVERIFY(at != actions.cend());
    QCOMPARE((*at)->text(), QStringLiteral("Find in Files..."));
    // The item just before Find in Files must be MenuFormat_Replace.
    QCOMPARE((*(at - 1))->objectName(), QStringLiteral("MenuFormat_Replace"));

    // The selection becomes the pattern; the default file types.
    m_window->text()->setText(QStringLiteral("find this word"));
    m_window->text()->QsciScintilla::setSelection(0, 5, 0, 9);
    QDockWidget *dock = openPane();
    QVERIFY(dock);
    QVERIFY(dock->isVisible());
    // The pane docks under the text.
    QCOMPARE(m_window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    QCOMPARE(child<QLineEdit>("FindText")->text(), QStringLiteral("this"));
    QVERIFY(child<QLineEdit>("FindText")->hasFocus());
    QCOMPARE(child<QLineEdit>("FindFiles")->text(), QStringLiteral("*.htm*;*.css;*.js;*.php"));
    QVERIFY(child<QAbstractItemView>("FindResults"));
    // Disabled while no project is open.
    QVERIFY(!child<QCheckBox>("FindInProject")->isEnabled()); // no project open
}

void TestFindInFilesUi::searchFindsAndOpensAtTheLine()
{
    QTemporaryDir dir;
    const std::vector<SiteHit> expected = WriteMadeUpSite(dir.path());
    QVERIFY(openPane());
    child<QLineEdit>("FindFiles")->setText(QStringLiteral("*.htm*;*.css"));
    search(dir.path(), QStringLiteral("needle"));
    auto *results = child<QAbstractItemView>("FindResults");
    auto *start = child<QPushButton>("FindStart");
    // Waits up to 60 seconds for the search to end.
    QTRY_COMPARE_WITH_TIMEOUT(start->text(), QStringLiteral("Find"), 60000);
    QCOMPARE(results->model()->rowCount(), int(expected.size()));
    // The counts are those of the site WriteMadeUpSite writes; only the match count is taken from
    // expected.
    QCOMPARE(child<QLabel>("FindProgress")->text(),
             QStringLiteral("%1 matches in 312 files searched (2 files skipped: too large, not "
                            "text or unreadable)")
                 .arg(expected.size()));

    // A page with CR line ends, its match below the first line.
    const auto *model = static_cast<FindResultsModel *>(results->model());
    int row = -1;
    // Finds the row for page3.html, whose match lies below its first line.
    for (int r = 0; r < model->rowCount() && row < 0; ++r)
        if (model->hit(r).path.endsWith(QLatin1String("d0/s0/page3.html"))) row = r;
    QVERIFY(row >= 0);
    // Hit lines and columns are counted as getCursorPosition counts them, so they can be compared
    // with the caret directly.
    QCOMPARE(model->hit(row).line, 4);
    QCOMPARE(model->hit(row).column, 9);
    const QModelIndex index = model->index(row, FindResultsModel::TextColumn);
    results->scrollTo(index);
    const QPoint centre = results->visualRect(index).center();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, centre);
    // A click picks the row and the double click opens the match.
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, centre);
    TextArea *text = m_window->text();
    int line = -1, column = -1;
    text->getCursorPosition(&line, &column);
    QCOMPARE(line, 4);
    QCOMPARE(column, 9);
    QCOMPARE(m_window->state().FilesName, QStringLiteral("page3.html"));
    // The caret sits at the match with nothing selected.
    QCOMPARE(text->selectedText(), QString());
    QCOMPARE(text->QsciScintilla::text(line).mid(column, 6), QStringLiteral("needle"));

    // Enter on another match: a UTF-8 line read as the text area reads it.
    WriteSiteFile(dir.path() + QStringLiteral("/utf.html"), "a\r\n\xc3\xa9\xc3\xa9 needle\r\n");
    search(dir.path(), QStringLiteral("needle"));
    QTRY_COMPARE_WITH_TIMEOUT(start->text(), QStringLiteral("Find"), 60000);
    row = -1;
    for (int r = 0; r < model->rowCount() && row < 0; ++r)
        if (model->hit(r).path.endsWith(QLatin1String("/utf.html"))) row = r;
    QVERIFY(row >= 0);
    results->setFocus();
    results->setCurrentIndex(model->index(row, 0));
    // Return on the current row opens the match, as the double click did.
    QTest::keyClick(results, Qt::Key_Return);
    text->getCursorPosition(&line, &column);
    QCOMPARE(line, 1);
    QCOMPARE(column, 3);
    QCOMPARE(text->QsciScintilla::text(line).mid(column, 6), QStringLiteral("needle"));
}

void TestFindInFilesUi::cancelStopsAtOnceAndTheWindowStaysUsable()
{
    QTemporaryDir dir;
    QByteArray pages;
    // Each file holds 40 pages, and 3000 files spread over 30 folders, so the search cannot end
    // before the cancel click.
    for (int i = 0; i < 40; ++i)
        pages += SitePage(i);
    for (int i = 0; i < 3000; ++i)
        WriteSiteFile(dir.path() + QStringLiteral("/f%1/p%2.html").arg(i % 30).arg(i), pages);
    QVERIFY(openPane());
    search(dir.path(), QStringLiteral("needle"));
    auto *start = child<QPushButton>("FindStart");
    // The search runs in the background: right after Start, the button offers Cancel.
    QCOMPARE(start->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(start, Qt::LeftButton);
    // No waiting before this check: the cancel takes effect within the click.
    QCOMPARE(start->text(), QStringLiteral("Find"));
    QVERIFY(child<QLabel>("FindProgress")->text().startsWith(QStringLiteral("Cancelled after")));
    const int rows = child<QAbstractItemView>("FindResults")->model()->rowCount();
    // Nothing of the cancelled search arrives later, and typing goes on.
    QTest::qWait(200);
    // Rows are counted again after 200 ms to show that nothing from the cancelled search was added
    // late.
    QCOMPARE(child<QAbstractItemView>("FindResults")->model()->rowCount(), rows);
    m_window->text()->setFocus();
    QTest::keyClicks(m_window->text(), QStringLiteral("typed"));
    QVERIFY(m_window->text()->text().contains(QStringLiteral("typed")));

    // A new search over a small folder runs to its end.
    QTemporaryDir small;
    WriteSiteFile(small.path() + QStringLiteral("/a.html"), "needle\n");
    search(small.path(), QStringLiteral("needle"));
    QTRY_COMPARE_WITH_TIMEOUT(start->text(), QStringLiteral("Find"), 60000);
    QCOMPARE(child<QAbstractItemView>("FindResults")->model()->rowCount(), 1);
}

void TestFindInFilesUi::projectFilesAreSearchedWhileAProjectIsOpen()
{
    // A project beside three pages, holding two of them.
    const QString site = m_box->root() + QStringLiteral("/site");
    const QString a = m_box->writeFile(QStringLiteral("site/a.html"), "needle\n");
    m_box->writeFile(QStringLiteral("site/b.html"), "needle\n");
    const QString c = m_box->writeFile(QStringLiteral("site/sub/c.htm"), "x needle\n");
    // Points the new project dialog at the site folder.
    Shared().DialogDir = site;
    Shared().DialogDrive = QStringLiteral("/");
    // Fills in site.pvl as the name in the dialog and clicks its Command1 button.
    OnNextModal(
        [](QWidget *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText("site.pvl");
            dialog->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
        },
        QStringLiteral("UCDialog"));
    ProjectUi *projects = m_window->projects();
    projects->MenuFile_NewProject->trigger();
    QVERIFY(projects->projectWindow());
    projects->AddToOpenProject(site + QLatin1Char('/'), QStringLiteral("a.html"));
    projects->AddToOpenProject(site + QStringLiteral("/sub/"), QStringLiteral("c.htm"));

    // The project window took the focus.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(openPane());
    // With a project open, the folder field holds the project's folder and the project box is
    // enabled and checked.
    QCOMPARE(QDir::cleanPath(child<QLineEdit>("FindFolder")->text()), site);
    auto *inProject = child<QCheckBox>("FindInProject");
    QVERIFY(inProject->isEnabled() && inProject->isChecked());
    auto *start = child<QPushButton>("FindStart");
    child<QLineEdit>("FindText")->setText(QStringLiteral("needle"));
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(start->text(), QStringLiteral("Find"), 60000);
    const auto *model =
        static_cast<FindResultsModel *>(child<QAbstractItemView>("FindResults")->model());
    QCOMPARE(model->rowCount(), 2);
    // Only the two project files match, a first then c, and the file column shows c's path
    // relative to the folder.
    QCOMPARE(model->hit(0).path, a);
    QCOMPARE(model->hit(1).path, c);
    QCOMPARE(model->index(1, FindResultsModel::FileColumn).data().toString(),
             QStringLiteral("sub/c.htm"));

    // Once the project is closed the folder is searched, without opening
    // the pane again.
    projects->MenuFile_CloseProject->trigger();
    // The pane stays open; clicking Start again after the project closes searches the whole
    // folder.
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(start->text(), QStringLiteral("Find"), 60000);
    QVERIFY(!inProject->isEnabled() && !inProject->isChecked());
    // All three pages now match, and the project box is disabled and unchecked.
    QCOMPARE(model->rowCount(), 3);
}

void TestFindInFilesUi::lastSearchIsRemembered()
{
    QTemporaryDir dir;
    WriteSiteFile(dir.path() + QStringLiteral("/a.html"), "Needle\n");
    QVERIFY(openPane());
    child<QCheckBox>("FindMatchCase")->setChecked(true);
    child<QLineEdit>("FindFiles")->setText(QStringLiteral("*.html"));
    search(dir.path(), QStringLiteral("Needle"));
    QTRY_COMPARE_WITH_TIMEOUT(child<QPushButton>("FindStart")->text(), QStringLiteral("Find"),
                              60000);
    // The finished search saved its text, folder, file types and match case option.
    const FindInFilesSettings saved = ReadFindInFilesSettings();
    QCOMPARE(saved.text, QStringLiteral("Needle"));
    QCOMPARE(saved.folder, dir.path());
    QCOMPARE(saved.files, QStringLiteral("*.html"));
    QVERIFY(saved.options.matchCase);

    // The next window starts where this one left off.
    m_window = std::make_unique<Form1>();
    m_window->StartUp();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(openPane());
    QCOMPARE(child<QLineEdit>("FindText")->text(), QStringLiteral("Needle"));
    QCOMPARE(child<QLineEdit>("FindFolder")->text(), dir.path());
    QVERIFY(child<QCheckBox>("FindMatchCase")->isChecked());
}

// QTEST_MAIN supplies main(); the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestFindInFilesUi)
#include "test_find_in_files_ui.moc"
