#include <QtTest>

#include "editor/text_area.h"
#include "main_window_fixture.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tools/pagecheck/page_check_widget.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/page_check_ui.h"

#include <QAbstractItemModel>
#include <QTreeView>

namespace
{

// The fault on line 4 stands after a tab, a two-byte character and another
// tab: tidy counts it at column 17, the text area's column is 4.
const char kPage[] = "<!DOCTYPE html>\r\n"
                     "<html><head><meta charset=\"utf-8\"><title>t</title></head><body>\r\n"
                     "<p>x</p>\r\n"
                     "\t\xc3\xa9\t<bogus>y\r\n"
                     "</body></html>\r\n";

QStringList RowTexts(QTreeView *list)
{
    QStringList rows;
    const QAbstractItemModel *model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// Check Page in the running editor: F7 opens the pane under the text with
// the problems, a double click or Enter on one puts the caret on it.
class TestPageCheckUi : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void f7ListsProblemsAndGoesThere();
    void resultForChangedTextStaysUntilTheNextCheck();
    void requestDuringACheckChecksTheLatestText();
    void closingDuringACheck();

private:
    PageCheckUi *controller() const { return m_window->findChild<PageCheckUi *>(); }
    PageCheckWidget *pane() const { return m_window->findChild<PageCheckWidget *>(); }
    void waitForChecks(int count);
    // The text from the caret on, as bytes.
    QByteArray afterCaret() const
    {
        TextArea *text = m_window->text();
        return text->bytes().mid(text->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 7);
    }
    std::pair<int, int> caret() const
    {
        int line = -1, index = -1;
        m_window->text()->getCursorPosition(&line, &index);
        return {line, index};
    }

    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<Form1> m_window;
};

void TestPageCheckUi::init()
{
    m_box = std::make_unique<Sandbox>();
    m_window = StartMainWindow();
    m_window->text()->setText(QString::fromUtf8(kPage));
    m_window->text()->setFocus();
}

void TestPageCheckUi::cleanup()
{
    m_window.reset();
    m_box.reset();
}

void TestPageCheckUi::waitForChecks(int count)
{
    QSignalSpy spy(controller(), &PageCheckUi::checked);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), count, 60000);
}

void TestPageCheckUi::f7ListsProblemsAndGoesThere()
{
    QVERIFY(!pane()); // nothing built at start-up
    QAction *action = m_window->findChild<QAction *>(QStringLiteral("MenuTools_CheckPage"));
    QVERIFY(action);
    QCOMPARE(action->text(), QStringLiteral("Check &Page"));

    QSignalSpy spy(controller(), &PageCheckUi::checked);
    QTest::keyClick(m_window->text(), Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 60000);
    QVERIFY(pane() && pane()->isVisible());
    QCOMPARE(m_window->dockWidgetArea(pane()), Qt::BottomDockWidgetArea);
    auto *list = pane()->findChild<QTreeView *>(QStringLiteral("PageCheckList"));
    QVERIFY(list);
    QCOMPARE(RowTexts(list), QStringList({"4|4|Error|<bogus> is not recognized!",
                                          "4|4|Warning|discarding unexpected <bogus>"}));
    QCOMPARE(pane()->summary(), QStringLiteral("2 problems: 1 error, 1 warning"));

    // A double click: the caret stands before "<bogus>", the text has the focus.
    m_window->text()->setCursorPosition(0, 0);
    const QModelIndex first = list->model()->index(0, 3);
    list->scrollTo(first);
    const QPoint at = list->visualRect(first).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(caret(), std::make_pair(3, 3));
    QCOMPARE(afterCaret(), QByteArray("<bogus>"));
    QTRY_VERIFY(m_window->text()->hasFocus());

    // Enter on a row does the same.
    m_window->text()->setCursorPosition(0, 0);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(afterCaret(), QByteArray("<bogus>"));
    QTRY_VERIFY(m_window->text()->hasFocus());
}

void TestPageCheckUi::resultForChangedTextStaysUntilTheNextCheck()
{
    controller()->MenuTools_CheckPage->trigger();
    // The result comes back through the event loop: the text changes first.
    m_window->text()->setText(QString::fromUtf8(kPage).remove("<bogus>"));
    waitForChecks(1);
    auto *list = pane()->findChild<QTreeView *>(QStringLiteral("PageCheckList"));
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(pane()->summary(), QStringLiteral("2 problems: 1 error, 1 warning (the text has "
                                               "changed since the check)"));

    controller()->MenuTools_CheckPage->trigger();
    waitForChecks(1);
    QCOMPARE(pane()->summary(), QStringLiteral("No problems found"));
    QCOMPARE(list->model()->rowCount(), 0);
}

void TestPageCheckUi::requestDuringACheckChecksTheLatestText()
{
    QSignalSpy spy(controller(), &PageCheckUi::checked);
    controller()->MenuTools_CheckPage->trigger();
    QVERIFY(controller()->running());
    m_window->text()->setText(QString::fromUtf8(kPage).replace("<bogus>", "<img src=\"a\">"));
    controller()->MenuTools_CheckPage->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 60000);
    QVERIFY(!controller()->running());
    auto *list = pane()->findChild<QTreeView *>(QStringLiteral("PageCheckList"));
    QCOMPARE(RowTexts(list), QStringList({"4|4|Warning|<img> lacks \"alt\" attribute"}));
    QCOMPARE(pane()->summary(), QStringLiteral("1 problem: 0 errors, 1 warning"));
}

void TestPageCheckUi::closingDuringACheck()
{
    const QByteArray body = QByteArray("<p><img src=\"a.png\">x</p>\r\n").repeated(20000);
    m_window->text()->setText(QString::fromUtf8(QByteArray(kPage).replace("<p>x</p>", body)));
    controller()->MenuTools_CheckPage->trigger();
    QVERIFY(controller()->running());
    m_window.reset(); // waits for the check; nothing reaches the gone window
    QTest::qWait(0);
}

QTEST_MAIN(TestPageCheckUi)
#include "test_page_check_ui.moc"
