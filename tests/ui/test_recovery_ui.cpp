/*
 * Tests recovery copies through a real main window inside a Sandbox. Each test writes empty user
 * details, builds a Form1, shortens its RecoveryUi delays with setDelays, and waits on copyWritten
 * with a QSignalSpy; copies are listed in GetTmpPath and parsed with ReadRecoveryCopy. Crash tests
 * rerun this same executable with --killed-editor: the child types, then kills itself once its
 * copy matches the text. A fresh Form1's StartUp then offers the copy in message boxes that
 * answerInTurn answers in advance. Most tests set SavedTF to true before the window goes, so
 * closing it asks nothing.
 */
#include <QtTest>

#include "document/recovery_file.h"
#include "failing_writes.h"
#include "document/document_controller.h"
#include "sandbox.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/recovery_ui.h"
#include "editor/text_area.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>

#include <csignal>
#include <unistd.h>

// No process ever gets this id (above the kernel's largest pid).
constexpr qint64 kDeadPid = 99999999;

// Recovery copies as the user meets them: kept while typing pauses, gone on
// save and close, and offered after an editor was killed.
class TestRecoveryUi : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, after main has already created the QApplication.
    void initTestCase() { ConfigureApplication(); }
    void copyTakenWhenTypingPauses();
    void failedCopyIsTold();
    void longTypingIsCopiedMeanwhile();
    void largeTextCopiedWhole();
    void copyGoesWithSaveNewAndClose();
    void killedEditorIsRecovered();
    void twoKilledEditorsEachOffered();
    void discardLaterAndDamagedCopies();
    void refusedTemporaryFolderIsTold();

private:
    // QVERIFY inside this helper only returns from the helper on failure; the calling test still
    // goes on and fails on later checks.
    static void writeDetails()
    {
        QVERIFY(WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails), {"", "", "", ""}));
    }
    // Typing tests need the window shown and active and the text area focused;
    // qWaitForWindowActive fails the check if the window is never activated.
    static void showActive(Form1 &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.text()->setFocus();
    }
    // These are bare file names, not paths: runKilledEditor prepends GetTmpPath, and
    // twoKilledEditorsEachOffered compares against fileName().
    static QStringList copies() { return ListRecoveryCopies(GetTmpPath()); }
    // A copy that cannot be read comes back default-constructed, with the reason only printed as a
    // warning. The test's own comparisons then fail on the empty fields.
    static RecoveryCopy readCopy(const QString &path)
    {
        RecoveryCopy copy;
        QString problem;
        if (!ReadRecoveryCopy(path, &copy, &problem)) qWarning("%s", qPrintable(problem));
        return copy;
    }
    // Runs this test program as an editor that opens `path` ("" for the
    // untitled document), types `typed`, and is killed once its recovery
    // copy holds the typing. Returns the copy it left.
    static QString runKilledEditor(const QString &path, const QString &typed);
    // The copy's time in local time, to the second, which is the form the recovery question is
    // expected to contain.
    static QString shownTime(const RecoveryCopy &copy)
    {
        return copy.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
};

namespace
{

// Answers the message boxes that come up one after the other with `buttons`,
// in order, keeping their texts.
void answerInTurn(QList<QMessageBox::StandardButton> buttons, QStringList *texts)
{
    // OnNextModal covers only the next modal. So the handler registers itself again for the
    // remaining buttons before clicking, because the click may bring up the next box at once. A
    // modal that is not a message box is left alone, and nothing is registered for later boxes.
    OnNextModal([=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) return;
        texts->append(box->text());
        QList<QMessageBox::StandardButton> rest = buttons;
        // buttons must hold at least one entry; each call consumes one per box.
        const QMessageBox::StandardButton button = rest.takeFirst();
        if (!rest.isEmpty()) answerInTurn(rest, texts);
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            qWarning("no such button in: %s", qPrintable(box->text()));
    });
}

// ASCII characters go through keyClick. Other characters have no key code, so a bare KeyPress
// carrying the character as its text is sent instead, with no release. The é and € in
// killedEditorIsRecovered take this path.
void typeText(QWidget *widget, const QString &typed)
{
    for (const QChar c : typed) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

// The child side of runKilledEditor.
int killedEditor(int argc, char *argv[])
{
    // Same order as main: PrepareApplication before the QApplication exists, ConfigureApplication
    // after.
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    // argv[2] and argv[3] are the path and the typing passed by runKilledEditor; an empty path
    // leaves the untitled document open.
    const QString path = QString::fromUtf8(argv[2]);
    const QString typed = QString::fromUtf8(argv[3]);
    Form1 w;
    w.StartUp();
    if (!path.isEmpty()) w.openFromCommandLine(path);
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w)) return 2;
    w.text()->setFocus();
    typeText(w.text(), typed);
    // Copies written during the typing may hold only part of it. The process kills itself only
    // once a copy equals the widget's bytes exactly. SIGKILL cannot be caught, so no cleanup runs
    // and the copy stays behind as after a real crash.
    QObject::connect(w.recovery(), &RecoveryUi::copyWritten, [&w]() {
        RecoveryCopy copy;
        QString problem;
        if (ReadRecoveryCopy(w.recovery()->copyPath(), &copy, &problem) &&
            copy.text == w.text()->bytes())
            std::raise(SIGKILL);
    });
    // Watchdog: a normal exit with code 3 after 30 s, which runKilledEditor reports as the editor
    // not being killed.
    QTimer::singleShot(30000, []() { ::_exit(3); });
    return app.exec();
}

} // namespace

QString TestRecoveryUi::runKilledEditor(const QString &path, const QString &typed)
{
    // The left copy is found by difference from this list, so copies already in the folder are
    // never taken for it.
    const QStringList before = copies();
    QProcess child;
    // The child's output goes straight into this test's log.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--killed-editor"), path, typed});
    if (!child.waitForFinished(60000)) return QString();
    // A death by SIGKILL shows as CrashExit; any normal exit means the child never saw its copy
    // match.
    if (child.exitStatus() != QProcess::CrashExit) {
        qWarning("the editor ended with %d instead of being killed", child.exitCode());
        return QString();
    }
    const QStringList after = copies();
    for (const QString &name : after)
        if (!before.contains(name)) return GetTmpPath() + name;
    return QString();
}

void TestRecoveryUi::copyTakenWhenTypingPauses()
{
    Sandbox box;
    writeDetails();
    Form1 w;
    // The first delay is the pause after the last key that triggers a copy. The second, as
    // longTypingIsCopiedMeanwhile shows, is when typing that never pauses is copied anyway; 60000
    // keeps it out of this test.
    w.recovery()->setDelays(300, 60000);
    w.StartUp();
    showActive(w);
    QSignalSpy written(w.recovery(), &RecoveryUi::copyWritten);
    // The new document's template is no work of the user's.
    QTest::qWait(600);
    QCOMPARE(copies(), QStringList());

    QElapsedTimer sinceKey;
    // Keys come 80 ms apart, each gap shorter than the 300 ms pause. sinceKey restarts after every
    // key, so it measures from the last one.
    for (int i = 0; i < 12; ++i) {
        QTest::qWait(80);
        QTest::keyClick(w.text(), 'x');
        sinceKey.start();
    }
    QCOMPARE(written.count(), 0); // never while typing
    QVERIFY(written.wait(3000));
    // The copy came only after the full pause had passed since the last key.
    QVERIFY(sinceKey.elapsed() >= 300);
    QCOMPARE(copies().size(), 1);
    const RecoveryCopy copy = readCopy(w.recovery()->copyPath());
    QCOMPARE(copy.text, w.text()->bytes());
    QVERIFY(copy.text.contains("xxxxxxxxxxxx"));
    QVERIFY(copy.isUntitled());
    QVERIFY(copy.utf8);
    // The copy names the process that wrote it; discardLaterAndDamagedCopies relies on a live
    // writer's copy not being offered.
    QCOMPARE(copy.pid, qint64(getpid()));
    QVERIFY(qAbs(copy.time.secsTo(QDateTime::currentDateTimeUtc())) < 10);
    // Nothing new, nothing written.
    QTest::qWait(500);
    QCOMPARE(written.count(), 1);
    w.state().SavedTF = true;
}

// A full disk: the user hears once that the text is not protected, and the
// copy already there keeps its bytes.
void TestRecoveryUi::failedCopyIsTold()
{
    Sandbox box;
    writeDetails();
    Form1 w;
    w.recovery()->setDelays(100, 60000);
    w.StartUp();
    showActive(w);
    QSignalSpy written(w.recovery(), &RecoveryUi::copyWritten);
    QTest::keyClicks(w.text(), QStringLiteral("kept"));
    QVERIFY(written.wait(3000));
    const QByteArray before = ReadAll(w.recovery()->copyPath());
    QString text;
    int boxes = 0;
    {
        // The failure is limited to this block, so the checks after it run against a working disk.
        FailingWrite failure(WriteFailure::DiskFull, box.tmpDir(), QString());
        failure.prepare();
        AnswerMessageBox(QMessageBox::Ok, nullptr, &text);
        // Each repetition is 14 bytes and there are kOverDiskFullLimit / 8 of them: 1.75 times the
        // limit, so the copy cannot fit.
        w.text()->setBytes(QByteArray("<p>lost?</p>\r\n").repeated(kOverDiskFullLimit / 8), true);
        // Setting the bytes alone is not relied on as an edit; the key press starts the pause that
        // leads to the failing copy.
        QTest::keyClick(w.text(), 'z');
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 5000);
        ++boxes;
        QVERIFY2(text.contains(w.recovery()->copyPath()), qPrintable(text));
        QVERIFY2(text.contains(failure.expectedReason(), Qt::CaseInsensitive), qPrintable(text));
        // More typing, another failed copy: no second box.
        text.clear();
        AnswerMessageBox(QMessageBox::Ok, nullptr, &text);
        QTest::keyClick(w.text(), 'z');
        // 800 ms is eight times the 100 ms pause, enough for a second failed copy and any box it
        // would raise.
        QTest::qWait(800);
        if (!text.isEmpty()) ++boxes;
    }
    QCOMPARE(boxes, 1);
    // The failed writes left the earlier copy of "kept" byte for byte as it was.
    QCOMPARE(ReadAll(w.recovery()->copyPath()), before);
    w.state().SavedTF = true;
}

void TestRecoveryUi::longTypingIsCopiedMeanwhile()
{
    Sandbox box;
    writeDetails();
    Form1 w;
    // Keys 60 ms apart never leave the 300 ms pause, so only the 700 ms limit can produce a copy.
    // Thirty keys give about 1.8 s for it.
    w.recovery()->setDelays(300, 700);
    w.StartUp();
    showActive(w);
    QSignalSpy written(w.recovery(), &RecoveryUi::copyWritten);
    for (int i = 0; i < 30 && written.isEmpty(); ++i) {
        QTest::keyClick(w.text(), 'y');
        QTest::qWait(60);
    }
    QVERIFY(!written.isEmpty());
    QVERIFY(readCopy(w.recovery()->copyPath()).text.contains("yyy"));
    w.state().SavedTF = true;
}

// A large text goes through the buffer the worker prepares, then the same
// buffer again; typing in its middle leaves the widget's gap there.
void TestRecoveryUi::largeTextCopiedWhole()
{
    Sandbox box;
    writeDetails();
    Form1 w;
    w.recovery()->setDelays(100, 60000);
    w.StartUp();
    showActive(w);
    QByteArray big;
    // Lines are added until the text reaches 3 MiB; the numbers keep every line different, so a
    // misplaced part would not compare equal.
    for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
        big += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    w.text()->setBytes(big, true);
    QSignalSpy written(w.recovery(), &RecoveryUi::copyWritten);
    // Middle, a third of the way and five bytes from the end: each round moves the typing, and
    // with it the gap, somewhere else.
    for (const qsizetype at : {big.size() / 2, big.size() / 3, big.size() - 5}) {
        w.text()->setSelection(at, 0);
        QTest::keyClicks(w.text(), QStringLiteral("typed"));
        QVERIFY(written.wait(5000));
        const RecoveryCopy copy = readCopy(w.recovery()->copyPath());
        // Sizes are compared first, so a mismatch reports two numbers instead of megabytes of
        // text.
        QCOMPARE(copy.text.size(), w.text()->bytes().size());
        QVERIFY(copy.text == w.text()->bytes());
    }
    w.state().SavedTF = true;
}

void TestRecoveryUi::copyGoesWithSaveNewAndClose()
{
    Sandbox box;
    writeDetails();
    const QString page = box.writeFile(QStringLiteral("site/page.html"), "<p>page</p>\n");
    // Held by pointer so the window can be destroyed partway through and the folder checked
    // afterwards.
    auto w = std::make_unique<Form1>();
    w->recovery()->setDelays(100, 60000);
    w->StartUp();
    w->openFromCommandLine(page);
    showActive(*w);
    QSignalSpy written(w->recovery(), &RecoveryUi::copyWritten);
    // Taken once: the checks below expect this same path to be used, and removed, in every phase.
    const QString copyPath = w->recovery()->copyPath();

    // A save takes the copy away; the saved text gets none.
    QTest::keyClick(w->text(), 'a');
    QVERIFY(written.wait(3000));
    // A copy of a named document records that document's path.
    QCOMPARE(readCopy(copyPath).path, page);
    QVERIFY(w->document().iFileSave());
    QVERIFY(!QFileInfo::exists(copyPath));
    // Three times the 100 ms pause: a copy rewritten after the save would show up here.
    QTest::qWait(300);
    QCOMPARE(copies(), QStringList());

    // New, the unsaved text deliberately lost: the copy goes, and the new
    // document has none until it is edited.
    QTest::keyClick(w->text(), 'b');
    QVERIFY(written.wait(3000));
    // No answers the question about the unsaved text, which is lost.
    AnswerMessageBox(QMessageBox::No);
    w->findChild<QAction *>(QStringLiteral("MenuFile_New"))->trigger();
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled - Veltrano"));
    QVERIFY(!QFileInfo::exists(copyPath));
    QTest::qWait(300);
    QCOMPARE(copies(), QStringList());

    // Another file read over it (its text deliberately lost): the copy goes
    // at once, not after the pause.
    w->recovery()->setDelays(5000, 60000);
    QTest::keyClick(w->text(), 'd');
    w->recovery()->saveCopyNow();
    QVERIFY(written.wait(3000));
    // (as Open does once the user answered No)
    const QFileInfo opened(page);
    // OpenASCII takes the folder with a trailing slash and the file name separately.
    QVERIFY(w->document().OpenASCII(opened.absolutePath() + QLatin1Char('/'), opened.fileName()));
    w->state().SavedTF = true;
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(copyPath), 1000);
    // Back to the short pause for the closing phase.
    w->recovery()->setDelays(100, 60000);

    // Closing, the text deliberately lost.
    QTest::keyClick(w->text(), 'c');
    QVERIFY(written.wait(3000));
    AnswerMessageBox(QMessageBox::No);
    QVERIFY(w->close());
    QVERIFY(!QFileInfo::exists(copyPath));
    w.reset();
    // Nothing of it is left.
    QCOMPARE(QDir(GetTmpPath()).entryList({QStringLiteral("recovery-*")}, QDir::Files),
             QStringList());
    // Only the saved 'a' reached the file; 'b', 'd' and 'c' were each given up.
    QCOMPARE(ReadAll(page), QByteArray("a<p>page</p>\n"));
}

void TestRecoveryUi::killedEditorIsRecovered()
{
    Sandbox box;
    writeDetails();
    const QString page = box.writeFile(QStringLiteral("site/page.html"), "<p>old</p>\n");
    // Non-ASCII characters check both the bare key-event path and the UTF-8 text in the copy.
    const QString typed = QStringLiteral("Typed caf\u00e9 \u20ac ");
    const QString left = runKilledEditor(page, typed);
    QVERIFY(!left.isEmpty());
    const RecoveryCopy copy = readCopy(left);
    QCOMPARE(copy.path, page);

    QStringList texts;
    // Open restores the copy in answer to the only box start-up should raise.
    answerInTurn({QMessageBox::Open}, &texts);
    Form1 w;
    w.StartUp();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.at(0).contains(page) && texts.at(0).contains(shownTime(copy)),
             qPrintable(texts.at(0)));
    // The typing, byte for byte, as that document, not saved.
    const QByteArray expected = typed.toUtf8() + "<p>old</p>\r\n";
    QCOMPARE(w.text()->bytes(), expected);
    QCOMPARE(JoinPath(w.state().FilesPath, w.state().FilesName), page);
    QVERIFY(!w.state().SavedTF);
    QCOMPARE(w.windowTitle(), QStringLiteral("page.html - Veltrano"));
    // This editor keeps the copy now; the dead one's is gone.
    QVERIFY(!QFileInfo::exists(left));
    QCOMPARE(readCopy(w.recovery()->copyPath()).text, expected);
    // Named again on the command line, the file does not replace the
    // restored text.
    w.openFromCommandLine(page);
    QCOMPARE(w.text()->bytes(), expected);

    // Saved like any document, with the file's own line ends.
    QVERIFY(w.document().iFileSave());
    // Saving turns the line end back into the file's \n.
    QCOMPARE(ReadAll(page), typed.toUtf8() + "<p>old</p>\n");
    QCOMPARE(copies(), QStringList());
}

void TestRecoveryUi::twoKilledEditorsEachOffered()
{
    Sandbox box;
    writeDetails();
    // A single byte 0xE9, so the file is read as Latin-1.
    const QString old = box.writeFile(QStringLiteral("site/old.htm"), "caf\xe9\n"); // Latin-1
    const QString first = runKilledEditor(old, QStringLiteral("\u00e9t\u00e9 "));
    QVERIFY(!first.isEmpty());
    // Out of the way while the second editor starts, which would offer it.
    const QString aside = box.root() + QStringLiteral("/aside.vlr");
    QVERIFY(QFile::rename(first, aside));
    const QString second = runKilledEditor(QString(), QStringLiteral("untitled work "));
    QVERIFY(!second.isEmpty());
    // Both copies are in place again before the restoring editor starts.
    QVERIFY(QFile::rename(aside, first));
    const RecoveryCopy a = readCopy(first), b = readCopy(second);
    QVERIFY(a.utf8); // the text as the editor holds it, and the file's own encoding
    QCOMPARE(a.fileEncoding, TextEncoding::Latin1);
    QVERIFY(b.isUntitled());
    QVERIFY(b.text.contains("untitled work "));

    // Both restored: the first is saved before the second replaces it.
    QStringList texts;
    // Open and Open restore both copies; the third box asks to save the first before the second
    // replaces it, and Save does.
    answerInTurn({QMessageBox::Open, QMessageBox::Open, QMessageBox::Save}, &texts);
    Form1 w;
    w.StartUp();
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts.at(0).contains(old) && texts.at(0).contains(shownTime(a)),
             qPrintable(texts.at(0)));
    QVERIFY2(texts.at(1).contains(QStringLiteral("Untitled")) && texts.at(1).contains(shownTime(b)),
             qPrintable(texts.at(1)));
    QVERIFY2(texts.at(2).contains(old) && texts.at(2).contains(QStringLiteral("Save it first")),
             qPrintable(texts.at(2)));
    // Saved in Latin-1: the typed "été " and the old "café", each é as one byte.
    QCOMPARE(ReadAll(old), QByteArray("\xe9t\xe9 caf\xe9\n"));
    QCOMPARE(w.text()->bytes(), b.text);
    QVERIFY(IsUntitled(w.state()));
    QVERIFY(!w.state().SavedTF);
    QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Veltrano"));
    // One copy is left, this editor's own; the first dead editor's copy went with the save.
    QCOMPARE(copies(), QStringList{QFileInfo(w.recovery()->copyPath()).fileName()});
    QCOMPARE(readCopy(w.recovery()->copyPath()).text, b.text);
    w.state().SavedTF = true;
}

void TestRecoveryUi::discardLaterAndDamagedCopies()
{
    Sandbox box;
    writeDetails();
    const QString dir = GetTmpPath();
    RecoveryCopy copy;
    // An hour old and owned by a pid no process has, so it counts as left by a dead editor.
    copy.time = QDateTime::currentDateTimeUtc().addSecs(-3600);
    copy.pid = kDeadPid;
    // Writes the bytes under the recovery name pattern and backdates the modification time by age
    // seconds. Indexes 0, 1, 2 and ages 300, 200, 100 s give the same order, which is the order
    // the questions are expected in.
    const auto place = [&](int n, const QByteArray &bytes, int age) {
        const QString path = dir + QStringLiteral("recovery-%1-%2.vlr").arg(kDeadPid).arg(n);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                         QFileDevice::FileModificationTime);
        return path;
    };
    copy.path = QStringLiteral("/site/drop.html");
    copy.text = "dropped";
    const QString dropped = place(0, EncodeRecoveryCopy(copy), 300);
    copy.path = QStringLiteral("/site/keep.html");
    copy.text = "kept";
    const QString kept = place(1, EncodeRecoveryCopy(copy), 200);
    // Two bytes short, so its reading fails as cut short, though it still names keep.html.
    const QString damaged = place(2, EncodeRecoveryCopy(copy).chopped(2), 100);
    // A running editor's copy is not offered.
    RecoverySlot running;
    // Held by this live process, so start-up raises only three boxes, not four.
    QVERIFY(running.claim(dir));
    QCOMPARE(running.write(running.nextGeneration(), copy), RecoverySlot::Written::Yes);

    QStringList texts;
    // Discard deletes the first copy, Ignore keeps the second for later, and Discard deletes the
    // damaged one.
    answerInTurn({QMessageBox::Discard, QMessageBox::Ignore, QMessageBox::Discard}, &texts);
    {
        // The window is gone before the files are checked.
        Form1 w;
        w.StartUp();
        QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Veltrano"));
        w.state().SavedTF = true;
    }
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts.at(0).contains(QStringLiteral("/site/drop.html")));
    QVERIFY(texts.at(1).contains(QStringLiteral("/site/keep.html")));
    QVERIFY2(texts.at(2).contains(QStringLiteral("cannot be restored: it is cut short")) &&
                 texts.at(2).contains(QStringLiteral("/site/keep.html")),
             qPrintable(texts.at(2)));
    QVERIFY(!QFileInfo::exists(dropped));
    QVERIFY(QFileInfo::exists(kept));
    QVERIFY(!QFileInfo::exists(damaged));
    QVERIFY(QFileInfo::exists(running.copyPath()));

    // Later: offered again at the next start.
    texts.clear();
    // Only the copy put off with Ignore comes back.
    answerInTurn({QMessageBox::Ignore}, &texts);
    Form1 next;
    next.StartUp();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.at(0).contains(QStringLiteral("/site/keep.html")));
    QVERIFY(QFileInfo::exists(kept));
    next.state().SavedTF = true;
}

void TestRecoveryUi::refusedTemporaryFolderIsTold()
{
    Sandbox box;
    writeDetails();
    // Kept so the variable can be put back at the end.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QString runtime = box.root() + QStringLiteral("/run");
    QVERIFY(QDir().mkpath(runtime));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // The usual temporary folder for this user is made a symbolic link to another folder, which
    // the program refuses.
    const QString usual = box.root() + QStringLiteral("/tmp/veltrano-") + QString::number(getuid());
    QVERIFY(QDir().mkpath(box.root() + QStringLiteral("/theirs")));
    QVERIFY(QFile::link(box.root() + QStringLiteral("/theirs"), usual));
    const QString fallback = runtime + QStringLiteral("/veltrano-tmp/");

    QString title, text;
    AnswerMessageBox(QMessageBox::Ok, &title, &text);
    {
        Form1 w;
        w.recovery()->setDelays(100, 60000);
        w.StartUp();
        QCOMPARE(title, QStringLiteral("Temporary Folder"));
        QVERIFY2(text.contains(usual + QStringLiteral(" is a symbolic link")) &&
                     text.contains(fallback),
                 qPrintable(text));
        // The untitled document lives in the fallback, and so do the preview
        // file and the recovery copy.
        QCOMPARE(w.state().FilesPath, fallback);
        QVERIFY(IsUntitled(w.state()));
        QCOMPARE(w.windowTitle(), QStringLiteral("Untitled - Veltrano"));
        // The preview file holds the editor's text plus a final \r\n.
        QCOMPARE(ReadAll(fallback + QStringLiteral("veltrtmp.html")), w.text()->bytes() + "\r\n");
        showActive(w);
        QSignalSpy written(w.recovery(), &RecoveryUi::copyWritten);
        QTest::keyClick(w.text(), 'z');
        QVERIFY(written.wait(3000));
        QVERIFY(w.recovery()->copyPath().startsWith(fallback));
        // Nothing was written through the link.
        QVERIFY(QDir(box.root() + QStringLiteral("/theirs")).isEmpty());
        w.state().SavedTF = true;
    }
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
}

int main(int argc, char *argv[])
{
    // Child mode, used by runKilledEditor, starts before the test's own application object exists.
    if (argc == 4 && qstrcmp(argv[1], "--killed-editor") == 0) return killedEditor(argc, argv);
    PrepareApplication();
    QApplication app(argc, argv);
    TestRecoveryUi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_recovery_ui.moc"
