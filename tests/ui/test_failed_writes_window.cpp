/*
 * Qt Test cases that make a write fail under a running Form1 and check what the user is shown.
 * Each slot makes its own Sandbox, writes a blank four-line user details file and starts a window.
 * A FailingWrite for one target is armed inside a scope, and the message box answer is queued with
 * AnswerMessageBox before the write is set off. The box text must hold the target's path and the
 * reason FailingWrite expects, and the target is checked once the scope has ended.
 */
#include <QtTest>

#include "document/preview_file.h"
#include "failing_writes.h"
#include "sandbox.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <QTabWidget>

// A write that fails in the running editor: the user is told the file's name
// and the system's reason, the old file keeps its bytes, and the document
// still counts as not saved.
class TestFailedWritesWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void saveFails_data();
    void saveFails();
    void previewFileFails();
    void viewSettingsFail();
};

void TestFailedWritesWindow::saveFails_data()
{
    // The same save is tried in a read-only folder, on a full disk and with the folder removed.
    QTest::addColumn<WriteFailure>("mode");
    QTest::newRow("read-only folder") << WriteFailure::ReadOnlyDirectory;
    QTest::newRow("disk full") << WriteFailure::DiskFull;
    QTest::newRow("folder vanished") << WriteFailure::VanishedDirectory;
}

void TestFailedWritesWindow::saveFails()
{
    QFETCH(WriteFailure, mode);
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    const QByteArray old("<p>old</p>\r\n");
    const QString path = box.writeFile(QStringLiteral("site/page.html"), old);
    Form1 w;
    w.StartUp();
    w.openFromCommandLine(path);
    // Kept so the title can be shown to be unchanged after the failed save.
    const QString caption = w.windowTitle();
    // Each repeat is 12 bytes, so limit/10 repeats come to about 1.2 times kOverDiskFullLimit,
    // over the limit for the disk full case.
    w.text()->setBytes(QByteArray("<p>new</p>\r\n").repeated(kOverDiskFullLimit / 10), true);
    QVERIFY(!w.state().SavedTF);

    QString title, text;
    {
        // Makes writes of page.html in the site folder fail in the chosen way.
        FailingWrite failure(mode, box.root() + QStringLiteral("/site"), QStringLiteral("page.html"));
        failure.prepare();
        AnswerMessageBox(QMessageBox::Ok, &title, &text);
        w.document().iFileSave();
        // Polls the event loop until the answered box has passed its text back.
        QTRY_VERIFY(!text.isEmpty());
        QVERIFY2(text.contains(path), qPrintable(text));
        QVERIFY2(text.contains(failure.expectedReason(), Qt::CaseInsensitive), qPrintable(text));
    }
    // The document still counts as unsaved and the title is as before.
    QVERIFY(!w.state().SavedTF);
    QCOMPARE(w.windowTitle(), caption);
    // The old bytes are checked only where the folder still exists.
    if (mode != WriteFailure::VanishedDirectory) QCOMPARE(ReadAll(path), old);
    w.state().SavedTF = true; // no question at the end of the test
}

void TestFailedWritesWindow::previewFileFails()
{
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    Form1 w;
    w.StartUp();
    const QString preview = PreviewFilePath();
    const QByteArray old = ReadAll(preview);
    w.text()->setBytes(QByteArray("<p>new</p>\r\n").repeated(kOverDiskFullLimit / 10), true);
    QString text;
    {
        // The preview file is written as veltrtmp.html in the sandbox's temporary folder; that
        // write runs into a full disk.
        FailingWrite failure(WriteFailure::DiskFull, box.tmpDir(), QStringLiteral("veltrtmp.html"));
        failure.prepare();
        AnswerMessageBox(QMessageBox::Ok, nullptr, &text);
        // Showing the second tab is what sets off the preview write here.
        w.findChild<QTabWidget *>("Tab1")->setCurrentIndex(1);
        QTRY_VERIFY(!text.isEmpty());
        QVERIFY2(text.contains(preview), qPrintable(text));
        QVERIFY2(text.contains(failure.expectedReason(), Qt::CaseInsensitive), qPrintable(text));
    }
    // The failed write left the preview file's earlier bytes in place.
    QCOMPARE(ReadAll(preview), old);
    w.state().SavedTF = true;
}

void TestFailedWritesWindow::viewSettingsFail()
{
    Sandbox box;
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    Form1 w;
    w.StartUp();
    const QString settings = SettingsFilePath(SettingsFiles::View);
    QString text;
    {
        // A folder stands where the view settings file should be written, so opening it for
        // writing fails.
        FailingWrite failure(WriteFailure::TargetIsDirectory, box.configDir(),
                             SettingsFiles::View);
        failure.prepare();
        AnswerMessageBox(QMessageBox::Ok, nullptr, &text);
        // Switching line numbers saves the view settings, which sets off the failing write.
        w.findChild<QAction *>("MenuFormat_LineNumbers")->trigger();
        QTRY_VERIFY(!text.isEmpty());
        QVERIFY2(text.contains(settings), qPrintable(text));
        QVERIFY2(text.contains(failure.expectedReason(), Qt::CaseInsensitive), qPrintable(text));
    }
    w.state().SavedTF = true;
}

QTEST_MAIN(TestFailedWritesWindow)
#include "test_failed_writes_window.moc"
