#include <QtTest>

#include "document/preview_file.h"
#include "editor/text_area.h"
#include "preview/browser_module.h"
#include "preview/preview_view.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "state/view_settings.h"
#include "ui/application.h"
#include "ui/document_tabs.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>

// Longer than the pause after which the preview updates: what has not
// happened by then is not going to.
constexpr int PreviewBesideWait = 1500;

// View > "Preview Beside" in the real window with the real browser engine:
// the engine stays unloaded until the preview is shown, the switch and the
// divider are remembered, and the page follows the text and the tab shown.
// The engine cannot be unloaded, so the cases that need it absent run first.
class TestPreviewBeside : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void offNeverLoadsEngine();
    void onAtStartLoadsEngineOnceWindowShows();
    void toggleAndDividerAreRemembered();
    void pageShowsTypedTextNearCaret();
    void followsDocumentShown();
    void hugeDocumentGetsNote();

private:
    void makeWindow(bool show = true);
    QAction *toggle() const
    {
        return w->findChild<QAction *>(QStringLiteral("MenuView_PreviewBeside"));
    }
    PreviewView *beside() const
    {
        return w->findChild<PreviewView *>(QStringLiteral("PreviewBeside"));
    }
    // The page's text as the engine has it now ("" before any page).
    QString pageText(
        const QString &script = QStringLiteral("document.body ? document.body.innerText : ''"));
    QString site() const { return box->root() + QStringLiteral("/site"); }

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<Form1> w;
};

void TestPreviewBeside::init()
{
    box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"Ann", "", "", ""}));
    QDir().mkpath(site());
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::SidePane), {"/", site()}));
}

void TestPreviewBeside::cleanup()
{
    w.reset();
    box.reset();
}

void TestPreviewBeside::makeWindow(bool show)
{
    w = std::make_unique<Form1>();
    w->StartUp();
    w->resize(1000, 700);
    if (!show) return;
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->text()->setFocus();
}

QString TestPreviewBeside::pageText(const QString &script)
{
    QString text;
    bool answered = false;
    beside()->runJavaScript(script, [&](const QVariant &result) {
        text = result.toString();
        answered = true;
    });
    if (!QTest::qWaitFor([&] { return answered; }, 2000)) return QString();
    return text;
}

void TestPreviewBeside::offNeverLoadsEngine()
{
    makeWindow();
    QVERIFY(!toggle()->isChecked());
    QVERIFY(beside() && !beside()->isVisible());
    auto *splitter = w->findChild<QSplitter *>(QStringLiteral("PreviewBesideSplitter"));
    QVERIFY(splitter);
    QCOMPARE(w->text()->width(), splitter->width());
    QTest::keyClicks(w->text(), QStringLiteral("<p>typed</p>"));
    QTest::qWait(PreviewBesideWait);
    QVERIFY(!WebEngineLoaded());
    QVERIFY(!QFileInfo::exists(PreviewBesideFilePath()));
}

void TestPreviewBeside::onAtStartLoadsEngineOnceWindowShows()
{
    ViewSettings settings;
    settings.previewBeside = true;
    QVERIFY(WriteViewSettings(settings));
    makeWindow(false);
    QVERIFY(toggle()->isChecked());
    QTest::qWait(PreviewBesideWait);
    QVERIFY(!WebEngineLoaded()); // built and started, not shown yet
    QVERIFY(!beside()->browser());

    w->show();
    QTRY_VERIFY_WITH_TIMEOUT(beside()->browser(), 20000);
    QVERIFY(WebEngineLoaded());
    QCOMPARE(beside()->url(), QUrl::fromLocalFile(PreviewBesideFilePath()));
}

void TestPreviewBeside::toggleAndDividerAreRemembered()
{
    makeWindow();
    auto *splitter = w->findChild<QSplitter *>(QStringLiteral("PreviewBesideSplitter"));
    toggle()->trigger();
    QVERIFY(beside()->isVisible());
    QVERIFY(ReadViewSettings().previewBeside);
    // Half and half the first time.
    QTRY_VERIFY(qAbs(w->text()->width() - splitter->sizes().at(1)) <= 1);
    QVERIFY(w->text()->hasFocus());

    // The divider dragged 100 pixels to the right, as the mouse does it.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    const int textBefore = w->text()->width();
    const auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    mouse(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    mouse(QEvent::MouseMove, grip + QPoint(100, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, grip + QPoint(100, 0), Qt::NoButton);
    QVERIFY(w->text()->width() > textBefore + 50);
    QTRY_COMPARE_WITH_TIMEOUT(ReadViewSettings().besideText, splitter->sizes().at(0), 10000);
    QCOMPARE(ReadViewSettings().besidePreview, splitter->sizes().at(1));
    const QList<int> dragged = splitter->sizes();

    toggle()->trigger();
    QVERIFY(!beside()->isVisible());
    QTRY_COMPARE(w->text()->width(), splitter->width());
    QVERIFY(!ReadViewSettings().previewBeside);
    toggle()->trigger(); // on again: where the divider was
    QTRY_VERIFY(qAbs(splitter->sizes().at(0) - dragged.at(0)) <= 1);

    // The next start: on, with the divider where it was left.
    w.reset();
    makeWindow();
    QVERIFY(toggle()->isChecked());
    QVERIFY(beside()->isVisible());
    splitter = w->findChild<QSplitter *>(QStringLiteral("PreviewBesideSplitter"));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(splitter->sizes().at(0) - dragged.at(0)) <= 1, 10000);
    QVERIFY(qAbs(splitter->sizes().at(1) - dragged.at(1)) <= 1);
}

void TestPreviewBeside::pageShowsTypedTextNearCaret()
{
    makeWindow();
    const QByteArray untitled = ReadAll(PreviewFilePath());
    toggle()->trigger();
    QString body;
    for (int i = 0; i < 200; ++i)
        body += QStringLiteral("<p>line %1</p>\r\n").arg(i);
    w->text()->setText(body);
    w->text()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    QTest::keyClicks(w->text(), QStringLiteral("<p>typed last</p>"));
    QTRY_VERIFY_WITH_TIMEOUT(pageText().contains(QStringLiteral("typed last")), 20000);
    // Scrolled to the end, where the caret is.
    QTRY_VERIFY_WITH_TIMEOUT(pageText(QStringLiteral("String(window.scrollY)")).toInt() > 1000,
                             20000);
    QVERIFY(w->text()->hasFocus());
    // Its own copy, with the side pane's folder as base; the untitled
    // document's file is left alone.
    const QByteArray copy = ReadAll(PreviewBesideFilePath());
    QVERIFY(copy.startsWith(BaseHrefLine(site())));
    QVERIFY(copy.contains("<p>typed last</p>"));
    QCOMPARE(ReadAll(PreviewFilePath()), untitled);

    // Another edit at the top: the page follows, and so does the scroll.
    w->text()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    QTest::keyClicks(w->text(), QStringLiteral("<h1>first</h1>"));
    QTRY_VERIFY2_WITH_TIMEOUT(pageText().startsWith(QStringLiteral("first")),
                              qPrintable(pageText().left(80)), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(pageText(QStringLiteral("String(window.scrollY)")),
                              QStringLiteral("0"), 20000);

    // Each running editor has its own copy, gone when the window goes.
    QVERIFY(PreviewBesideFilePath().contains(QString::number(QCoreApplication::applicationPid())));
    w.reset();
    QVERIFY(!QFileInfo::exists(PreviewBesideFilePath()));
    QCOMPARE(ReadAll(PreviewFilePath()), untitled);
}

void TestPreviewBeside::followsDocumentShown()
{
    makeWindow();
    toggle()->trigger();
    w->text()->setText(QStringLiteral("<p>untitled one</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(pageText(), QStringLiteral("untitled one"), 20000);
    const QString other =
        box->writeFile(QStringLiteral("site/other.html"), "<p>the other page</p>\r\n");
    QVERIFY(w->tabs()->openInNewTab(other));
    QTRY_COMPARE_WITH_TIMEOUT(pageText(), QStringLiteral("the other page"), 20000);
    w->tabs()->switchTo(0);
    QTRY_COMPARE_WITH_TIMEOUT(pageText(), QStringLiteral("untitled one"), 20000);
}

void TestPreviewBeside::hugeDocumentGetsNote()
{
    makeWindow();
    toggle()->trigger();
    w->text()->setText(QStringLiteral("<p>small</p>"));
    QTRY_COMPARE_WITH_TIMEOUT(pageText(), QStringLiteral("small"), 20000);
    QByteArray huge;
    const QByteArray line = QByteArray("<p>") + QByteArray(90, 'x') + "</p>\r\n";
    while (huge.size() <= 33 * 1024 * 1024)
        huge += line;
    w->text()->load(huge, true);
    auto *note = w->findChild<QLabel *>(QStringLiteral("PreviewBesideNote"));
    QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 20000);
    QVERIFY(note->text().contains(QStringLiteral("Quick View")));
    QCOMPARE(pageText(), QStringLiteral("small")); // the last page shown stays
    QVERIFY(!ReadAll(PreviewBesideFilePath()).contains("xxxx"));
}

int main(int argc, char *argv[])
{
    PrepareApplication(); // the engine needs shared GL contexts set first
    QApplication app(argc, argv);
    TestPreviewBeside test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_preview_beside.moc"
