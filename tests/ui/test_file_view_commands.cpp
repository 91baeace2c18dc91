/*
 * Qt Test cases for the recent files menu, File > Reload, word wrap and folding, printing to PDF
 * and print preview in the main window. init gives each slot a Sandbox, a blank four-line user
 * details file and a window; cleanup marks the document saved before dropping the window and then
 * the sandbox. Pages are written under site/ in the sandbox, and the recent menu is read by firing
 * its aboutToShow signal and keeping only the numbered items.
 */
#include <QtTest>

#include "document/document_controller.h"
#include "editor/text_area.h"
#include "editor/text_printer.h"
#include "main_window_fixture.h"
#include "sandbox.h"
#include "state/document_lists.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "state/view_settings.h"
#include "ui/application.h"
#include "ui/document_tabs.h"
#include "ui/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>

// The File and View commands beyond the classic ones: recent files, reload,
// word wrap, folding, printing.
class TestFileViewCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ConfigureApplication(); }
    void init();
    void cleanup();
    void recentFilesNewestFirstAndOpened();
    void aRecentFileThatHasGoneIsOfferedForRemoval();
    void reloadAsksAndReadsTheFileAgain_data();
    void reloadAsksAndReadsTheFileAgain();
    void wordWrapAndFoldingAreRemembered();
    void printingWritesTheLinesAndTheName();
    void printPreviewShowsPages();

private:
    QAction *action(const char *name) { return w->findChild<QAction *>(QString::fromLatin1(name)); }
    void startWindow();
    QString page(const QString &name, const QByteArray &bytes)
    {
        return box->writeFile(QStringLiteral("site/") + name, bytes);
    }
    // Emits aboutToShow so the menu builds its items as when the user opens it, then keeps the
    // actions whose text starts with a number and a space, with or without a leading &, such as
    // "&1 /path/b.html"; other items in the menu are left out.
    QList<QAction *> recentItems()
    {
        auto *menu = w->findChild<QMenu *>(QStringLiteral("MenuFile_RecentFiles"));
        emit menu->aboutToShow();
        QList<QAction *> items;
        for (QAction *item : menu->actions())
            if (item->text().contains(QRegularExpression(QStringLiteral("^&?\\d+ ")))) items << item;
        return items;
    }

    std::unique_ptr<Sandbox> box;
    std::unique_ptr<Form1> w;
};

void TestFileViewCommands::init()
{
    box = std::make_unique<Sandbox>();
    QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    startWindow();
}

void TestFileViewCommands::startWindow()
{
    w = StartMainWindow();
}

void TestFileViewCommands::cleanup()
{
    // Marking the document saved means the window's close asks no question; w may already be null
    // when a slot has dropped it.
    if (w) w->state().SavedTF = true;
    w.reset();
    box.reset();
}

void TestFileViewCommands::recentFilesNewestFirstAndOpened()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>");
    const QString b = page(QStringLiteral("b.html"), "<p>b</p>");
    // a.html is opened in the current tab from its folder, given with a trailing slash, and its
    // name; b.html goes to a new tab.
    QVERIFY(w->document().OpenASCII(WithTrailingSlash(QFileInfo(a).absolutePath()), "a.html"));
    QVERIFY(w->tabs()->openInNewTab(b));
    QList<QAction *> items = recentItems();
    // Newest first: b, opened last, then a.
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0]->text().endsWith(QFileInfo(b).absoluteFilePath()));
    QVERIFY(items[1]->text().endsWith(QFileInfo(a).absoluteFilePath()));
    QCOMPARE(ReadRecentFiles().size(), 2);
    // Choosing a.html, which is already open, shows its tab rather than opening a third one. The
    // file had no line end; the text area holds it with CRLF added.
    items[1]->trigger(); // a.html is open: its tab is shown
    QCOMPARE(w->tabs()->count(), 2);
    QCOMPARE(w->text()->bytes(), QByteArray("<p>a</p>\r\n"));
    // Choosing a file from the menu did not move it to the top: b is still first.
    QVERIFY(recentItems()[0]->text().endsWith(QFileInfo(b).absoluteFilePath()));
}

void TestFileViewCommands::aRecentFileThatHasGoneIsOfferedForRemoval()
{
    const QString a = page(QStringLiteral("a.html"), "<p>a</p>");
    QVERIFY(w->tabs()->openInNewTab(a));
    // Marked saved so the close asks nothing.
    w->state().SavedTF = true;
    QVERIFY(w->close());
    w.reset();
    QVERIFY(QFile::remove(a));
    QVERIFY(WriteOpenTabs({})); // no tabs back: the menu is what is tried here
    startWindow();
    QList<QAction *> items = recentItems();
    QCOMPARE(items.size(), 1);
    QString text;
    // Yes answers the question offered for the missing file.
    AnswerMessageBox(QMessageBox::Yes, nullptr, &text);
    items[0]->trigger();
    QVERIFY(text.contains(QStringLiteral("no longer exists")));
    // After Yes the entry is gone from the menu and from the stored list.
    QVERIFY(recentItems().isEmpty());
    QVERIFY(ReadRecentFiles().isEmpty());
}

void TestFileViewCommands::reloadAsksAndReadsTheFileAgain_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("text");
    // -1 means no edit, so no question is asked and the file is read again; No drops the edit and
    // reloads; Cancel keeps the typed text and leaves the document unsaved.
    QTest::newRow("unmodified") << -1 << QByteArray("<p>changed</p>\r\n");
    QTest::newRow("No") << int(QMessageBox::No) << QByteArray("<p>changed</p>\r\n");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QByteArray("typed<p>old</p>\r\n");
}

void TestFileViewCommands::reloadAsksAndReadsTheFileAgain()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, text);
    const QString a = page(QStringLiteral("a.html"), "<p>old</p>");
    QVERIFY(w->tabs()->openInNewTab(a));
    if (answer >= 0) {
        // Typing at the start makes the document modified, so reload must ask, and the answer is
        // queued beforehand.
        w->text()->setSelection(0, 0);
        w->text()->replaceSelection(QStringLiteral("typed"));
        AnswerMessageBox(QMessageBox::StandardButton(answer));
    }
    QFile file(a);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>changed</p>");
    file.close();
    action("MenuFile_Reload")->trigger();
    QCOMPARE(w->text()->bytes(), text);
    // The document counts as saved in every case but Cancel.
    QCOMPARE(w->state().SavedTF, answer != int(QMessageBox::Cancel));
}

void TestFileViewCommands::wordWrapAndFoldingAreRemembered()
{
    // Colouring is on because the fold levels come from the lexer.
    w->text()->setColouring(true);
    QVERIFY(!action("MenuView_WordWrap")->isChecked());
    QVERIFY(action("MenuView_Folding")->isChecked());
    QVERIFY(w->text()->folding() != QsciScintilla::NoFoldStyle);
    action("MenuView_WordWrap")->trigger();
    action("MenuView_Folding")->trigger();
    QVERIFY(w->text()->wordWrap());
    QCOMPARE(w->text()->folding(), QsciScintilla::NoFoldStyle);
    // Both switches reach the stored view settings at once.
    const ViewSettings settings = ReadViewSettings();
    QVERIFY(settings.wordWrap);
    QVERIFY(!settings.folding);

    // Folding an element hides its lines; switched off, nothing stays hidden.
    action("MenuView_Folding")->trigger();
    w->text()->setText(QStringLiteral("<div>\r\n<p>one</p>\r\n<p>two</p>\r\n</div>\r\n"));
    // A full restyle so that every line has its fold level.
    w->text()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    const long level = w->text()->SendScintilla(QsciScintillaBase::SCI_GETFOLDLEVEL, 0UL);
    // The "<div>" line heads a fold.
    QVERIFY(level & QsciScintillaBase::SC_FOLDLEVELHEADERFLAG);
    w->text()->SendScintilla(QsciScintillaBase::SCI_FOLDLINE, 0UL,
                             long(QsciScintillaBase::SC_FOLDACTION_CONTRACT));
    // Contracting the fold hides the line below it.
    QVERIFY(!w->text()->SendScintilla(QsciScintillaBase::SCI_GETLINEVISIBLE, 1UL));
    action("MenuView_Folding")->trigger();
    // Switching folding off leaves no line hidden.
    QVERIFY(w->text()->SendScintilla(QsciScintillaBase::SCI_GETLINEVISIBLE, 1UL));
}

void TestFileViewCommands::printingWritesTheLinesAndTheName()
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Fails with a note rather than skipping when pdftotext is not found.
    QVERIFY2(!exe.isEmpty(), "pdftotext (poppler-utils) is installed by scripts/setup.sh");
    const QString a = page(QStringLiteral("printed.html"),
                           "<html>\r\n<body>\r\n<p>First paragraph</p>\r\n<p>Second one</p>\r\n"
                           "</body>\r\n</html>\r\n");
    QVERIFY(w->tabs()->openInNewTab(a));
    const QString pdf = box->root() + QStringLiteral("/out.pdf");
    // The printer is given the file's full path, whose name must appear on the page.
    TextPrinter printer(QFileInfo(a).absoluteFilePath());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QVERIFY(printer.printText(*w->text()));
    QProcess extract;
    // -layout keeps the columns; "-" sends the text to standard output.
    extract.start(exe, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds for the extraction.
    QVERIFY(extract.waitForFinished(30000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    for (const char *line : {"<p>First paragraph</p>", "<p>Second one</p>", "</html>", "printed.html",
                             "Page 1"})
        QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
    // Line numbers are printed: "<p>First paragraph</p>" is the file's third line, after "<html>"
    // and "<body>", so 3 must come just before it.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b3\\s+<p>First"))), qPrintable(text));
}

void TestFileViewCommands::printPreviewShowsPages()
{
    bool shown = false;
    // Records whether the next modal named PrintPreview is a QPrintPreviewDialog, then closes it
    // so the trigger returns.
    OnNextModal(
        [&](QWidget *dialog) {
            shown = qobject_cast<QPrintPreviewDialog *>(dialog) != nullptr;
            dialog->close();
        },
        QStringLiteral("PrintPreview"));
    action("MenuFile_PrintPreview")->trigger();
    QVERIFY(shown);
}

QTEST_MAIN(TestFileViewCommands)
#include "test_file_view_commands.moc"
