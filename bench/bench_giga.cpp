// A document of 1 GB: opening it, typing in it, Bold with its undo and redo,
// and saving it, each figure beside its goal. The references are the same
// bytes loaded straight into a bare QScintilla widget, the file read by cat
// and its lines counted by wc -l (the floor for opening: the page cache's
// speed), and the file copied with cp.
//
//   ./build/bench/bench_giga                   (a 1024 MiB document)
//   ./build/bench/bench_giga --size-mb 2300    (another size; 2300 is over 2 GB)
//
// The bare load and the editor each run in a fresh process so that peak
// memory is its own. The editor's process goes on to type, Bold and save and
// prints its figures as it goes; this process relays them, times cat, wc -l
// (just before the editor opens the file) and cp, and ends with a table.
// The document lives in a temporary folder under the system's temporary
// path, which needs a little over twice its size free.
#include "bench_support.h"
#include "markup/text_format.h"
#include "ui/application.h"
#include "ui/editing_services.h"
#include "widgets/fixed_text_label.h"
#include "ui/main_window.h"
#include "editor/text_area.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <functional>

namespace
{

constexpr double kMb = 1024.0 * 1024.0;
constexpr double kOpenGoalMs = 1500;
constexpr double kOpenPeakGoal = 1.15; // times the file
constexpr int kKeystrokes = 200;
constexpr qsizetype kBoldBytes = 5000;
// Saving may hold one write buffer of about 4 MB, and the allocator its slack.
constexpr double kSaveGrowthGoalMb = 8.0;

// Figures a child process reports, by name ("open.ms", "type.end.avg", ...).
using Figures = QMap<QString, double>;

// ---- The document

// About `bytes` bytes of HTML with CR LF line ends, written a few MB at a time.
bool writeDocument(const QString &path, qint64 bytes)
{
    const QByteArray block =
        "<tr><td class=\"name\">Entry</td><td><a href=\"page.html#x\">Link text</a></td></tr>\r\n"
        "<p>Plain paragraph text with <b>bold</b> and <i>italic</i> words in it.</p>\r\n";
    QByteArray piece;
    while (piece.size() < 4 * kMb)
        piece += block;
    QFile file(path);
    bool ok = file.open(QIODevice::WriteOnly) && file.write("<html>\r\n<body>\r\n") > 0;
    for (qint64 done = 0; ok && done < bytes; done += piece.size())
        ok = file.write(piece) == piece.size();
    ok = ok && file.write("</body>\r\n</html>\r\n") > 0 && file.flush();
    if (!ok) std::printf("cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return ok;
}

bool enoughDisk(const QString &dir, qint64 bytes)
{
    // The document, and the whole new copy a save or cp writes beside it.
    const qint64 needed = bytes * 22 / 10;
    const qint64 free = QStorageInfo(dir).bytesAvailable();
    if (free >= needed) return true;
    std::printf("not enough disk space in %s: %.0f MB free, %.0f MB needed\n", qPrintable(dir),
                free / kMb, needed / kMb);
    return false;
}

// ---- Helpers for the child processes

void report(const char *name, double value)
{
    std::printf("@%s %.4f\n", name, value);
}

// Runs the event loop until a round of it finds almost nothing left to do.
void settle()
{
    QElapsedTimer round;
    do {
        round.start();
        QApplication::processEvents();
    } while (round.nsecsElapsed() > 2'000'000);
}

double timedMs(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    settle();
    return timer.nsecsElapsed() / 1e6;
}

// Closes any dialog the editor opens, so that none waits for an answer that
// nobody gives; each is reported.
void closeDialogs(QObject *owner)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            std::printf("  (closed a dialog: %s)\n", qPrintable(dialog->windowTitle()));
            dialog->close();
        }
    });
    timer->start(200);
}

qsizetype textLength(TextArea *text)
{
    return text->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

qsizetype lineStart(TextArea *text, qsizetype position)
{
    const long line = text->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                          static_cast<unsigned long>(position));
    return text->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                               static_cast<unsigned long>(line));
}

bool endsWithLineEnd(TextArea *text)
{
    const qsizetype length = textLength(text);
    const auto charAt = [text](qsizetype at) {
        return text->SendScintilla(QsciScintillaBase::SCI_GETCHARAT,
                                   static_cast<unsigned long>(at));
    };
    return length >= 2 && charAt(length - 2) == '\r' && charAt(length - 1) == '\n';
}

// A value from /proc/self/status ("VmHWM:", "VmRSS:"), in MB.
double statusMb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ')[0].toDouble() / 1024;
    return NAN;
}

// Makes the peak resident memory start again from the current one.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        std::printf("  (cannot reset the peak memory: %s)\n", qPrintable(refs.errorString()));
}

// ---- The bare load (its own process)

int runBare(const QString &path)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.show();
    settle();
    const double ms = timedMs([&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                             static_cast<unsigned long>(bytes.size()), bytes.constData());
    });
    report("bare.ms", ms);
    report("bare.peak", PeakMemoryMb());
    return 0;
}

// ---- The editor (its own process): open, type, Bold, undo, redo, save

bool openDocument(Form1 &window, const QString &path, double bareMs)
{
    const QFileInfo info(path);
    bool opened = false;
    const double ms = timedMs([&] {
        opened =
            window.document().OpenASCII(info.absolutePath() + QLatin1Char('/'), info.fileName());
    });
    const double peak = PeakMemoryMb();
    const double fileMb = info.size() / kMb;
    std::printf("editor open                : %9.1f ms  peak %7.1f MB%s\n", ms, peak,
                opened ? "" : "  (the open FAILED)");
    std::printf("  time goal <= %.0f ms (%.2f x bare); peak %.2f x the file (goal <= %.2f x)\n",
                kOpenGoalMs, ms / bareMs, peak / fileMb, kOpenPeakGoal);
    report("open.ms", ms);
    report("open.peak", peak);
    return opened;
}

struct Typing {
    double firstMs = 0, averageMs = 0;
};

// The first keystroke's figure includes the move and the repaint it causes.
Typing typeAt(TextArea *text, qsizetype position)
{
    QElapsedTimer timer;
    timer.start();
    text->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
    Typing result;
    qint64 keysNs = 0;
    for (int i = 0; i < kKeystrokes; ++i) {
        const qint64 before = timer.nsecsElapsed();
        QTest::keyClick(text, char('a' + i % 26));
        QApplication::processEvents();
        keysNs += timer.nsecsElapsed() - before;
        if (i == 0) result.firstMs = timer.nsecsElapsed() / 1e6;
    }
    result.averageMs = keysNs / 1e6 / kKeystrokes;
    return result;
}

void typeEverywhere(TextArea *text)
{
    std::printf("typing %d keystrokes at each place (real key events)\n", kKeystrokes);
    for (const char *place : {"end", "start", "middle"}) {
        const QByteArray name(place);
        const qsizetype at = name == "end"     ? textLength(text)
                             : name == "start" ? 0
                                               : lineStart(text, textLength(text) / 2);
        const Typing typing = typeAt(text, at);
        std::printf("  %-6s first after the move %8.1f ms (goal <= 500 ms), average %7.3f ms "
                    "(goal <= 2 ms)\n",
                    place, typing.firstMs, typing.averageMs);
        report(("type." + name + ".first").constData(), typing.firstMs);
        report(("type." + name + ".avg").constData(), typing.averageMs);
    }
}

void boldUndoRedo(Form1 &window)
{
    TextArea *text = window.text();
    const qsizetype from = lineStart(text, textLength(text) / 2);
    const qsizetype to = lineStart(text, from + kBoldBytes);
    text->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from),
                        static_cast<long>(to));
    const qsizetype before = textLength(text);
    const qsizetype historyBefore = window.undoStore().memoryBytes();
    const double bold =
        timedMs([&] { ApplyFormat(FormatCommands()[0], *text, window.undoStore()); });
    const qsizetype stepBytes = window.undoStore().memoryBytes() - historyBefore;
    const qsizetype bolded = textLength(text);
    const double undo = timedMs([&] { window.undoStore().undo(); });
    const bool undone = textLength(text) == before;
    const double redo = timedMs([&] { window.undoStore().redo(); });
    const bool redone = textLength(text) == bolded;
    std::printf("Bold around %lld bytes in the middle: %8.1f ms (goal < 1000 ms)\n",
                static_cast<long long>(to - from), bold);
    std::printf("  undo %8.1f ms, redo %8.1f ms (goal < 1000 ms each); lengths %s\n", undo, redo,
                undone && redone ? "as expected" : "WRONG after undo or redo");
    std::printf("  the step holds %lld bytes of history (%lld steps in all, %lld bytes)\n",
                static_cast<long long>(stepBytes),
                static_cast<long long>(window.undoStore().stepCount()),
                static_cast<long long>(window.undoStore().memoryBytes()));
    report("bold.ms", bold);
    report("undo.ms", undo);
    report("redo.ms", redo);
    report("undo.ok", undone && redone);
    report("step.bytes", double(stepBytes));
}

void checkSizeLineAndCaption(Form1 &window, const QString &fileName)
{
    const QString sizeLine = window.editing()->Label1->text();
    const bool sizeOk =
        sizeLine.contains(QStringLiteral("= %1 bytes").arg(textLength(window.text())));
    const bool captionOk = window.windowTitle().startsWith(fileName.toLower());
    std::printf("size line \"%s\" (%s); caption \"%s\" (%s)\n", qPrintable(sizeLine),
                sizeOk ? "right" : "WRONG", qPrintable(window.windowTitle()),
                captionOk ? "right" : "WRONG");
    report("labels.ok", sizeOk && captionOk);
}

void saveDocument(Form1 &window)
{
    resetPeak();
    const double base = statusMb("VmHWM:");
    bool saved = false;
    const double ms = timedMs([&] { saved = window.document().iFileSave(); });
    const double growth = statusMb("VmHWM:") - base;
    std::printf("save                       : %9.1f ms%s\n", ms,
                saved ? "" : "  (the save FAILED)");
    std::printf("  peak memory grew by %.1f MB (goal <= %.0f MB)\n", growth, kSaveGrowthGoalMb);
    report("save.ms", ms);
    report("save.growth", growth);
}

int runEditor(const QString &path, double bareMs)
{
    Form1 window;
    window.text()->setColouring(true); // whatever the user's settings say
    window.show();
    QApplication::setActiveWindow(&window);
    window.text()->setFocus();
    closeDialogs(&window);
    settle();
    if (!openDocument(window, path, bareMs)) return 1;
    const qsizetype loaded = textLength(window.text());
    typeEverywhere(window.text());
    boldUndoRedo(window);
    checkSizeLineAndCaption(window, QFileInfo(path).fileName());
    saveDocument(window);
    report("added", textLength(window.text()) - loaded);
    report("endsWithLineEnd", endsWithLineEnd(window.text()));
    return 0;
}

// ---- This process: runs the children, times cp, prints the table

void relayLines(QProcess &child, Figures &figures, bool all)
{
    while (child.canReadLine() || (all && child.bytesAvailable() > 0)) {
        const QByteArray line = child.readLine();
        if (line.startsWith('@')) {
            const QList<QByteArray> parts = line.mid(1).trimmed().split(' ');
            figures.insert(QString::fromLatin1(parts[0]), parts.value(1).toDouble());
        } else {
            std::fputs(line.constData(), stdout);
            std::fflush(stdout);
        }
    }
}

Figures runChild(const QStringList &args)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), args);
    Figures figures;
    child.waitForStarted(-1);
    while (child.state() == QProcess::Running) {
        child.waitForReadyRead(500);
        relayLines(child, figures, false);
    }
    child.waitForFinished(-1);
    relayLines(child, figures, true);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        std::printf("(%s ended early: exit code %d)\n", qPrintable(args.at(0)), child.exitCode());
    return figures;
}

// cp of the document to another name beside it, then (with `sync`) its data
// synced to disk as the editor's save does; the copy is removed afterwards.
double copyMs(const QString &path, bool sync)
{
    const QString copy = path + QStringLiteral(".copy");
    QElapsedTimer timer;
    timer.start();
    bool ok = QProcess::execute(QStringLiteral("cp"), {path, copy}) == 0;
    if (sync)
        ok = ok && QProcess::execute(QStringLiteral("sync"), {QStringLiteral("-d"), copy}) == 0;
    const double ms = timer.nsecsElapsed() / 1e6;
    QFile::remove(copy);
    if (!ok) std::printf("(cp%s failed)\n", sync ? " and sync" : "");
    return ok ? ms : NAN;
}

struct Row {
    QString name, value, goal;
    bool met;
};

void addLimit(QList<Row> &rows, const QString &name, double value, const char *unit, double limit,
              bool strict = false)
{
    const QString number =
        std::isnan(value) ? QStringLiteral("n/a") : QString::number(value, 'f', value < 10 ? 3 : 1);
    const bool met = strict ? value < limit : value <= limit; // false for n/a
    rows.append(
        {name, number + QLatin1Char(' ') + QLatin1String(unit),
         QString::fromLatin1(strict ? "< %1 %2" : "<= %1 %2").arg(limit).arg(QLatin1String(unit)),
         met});
}

// A figure shown for comparison, with no goal of its own.
void addInfo(QList<Row> &rows, const QString &name, double value, const char *unit)
{
    const QString number =
        std::isnan(value) ? QStringLiteral("n/a") : QString::number(value, 'f', value < 10 ? 2 : 1);
    rows.append({name, number + QLatin1Char(' ') + QLatin1String(unit), QStringLiteral("-"), true});
}

void addCheck(QList<Row> &rows, const QString &name, bool ok)
{
    rows.append(
        {name, ok ? QStringLiteral("yes") : QStringLiteral("no"), QStringLiteral("yes"), ok});
}

void printTable(const QList<Row> &rows)
{
    std::printf("\n%-44s %16s %16s\n", "summary", "figure", "goal");
    for (const Row &row : rows)
        std::printf("%-44s %16s %16s  %s\n", qPrintable(row.name), qPrintable(row.value),
                    qPrintable(row.goal),
                    row.goal == QLatin1String("-") ? ""
                    : row.met                      ? "met"
                                                   : "missed");
}

double figure(const Figures &figures, const QByteArray &name)
{
    return figures.value(QString::fromLatin1(name), NAN);
}

QList<Row> tableRows(const Figures &f, double fileMb, bool sizeOk)
{
    QList<Row> rows;
    const double open = figure(f, "open.ms");
    addLimit(rows, "open to a ready window", open, "ms", kOpenGoalMs);
    addInfo(rows, "  floor: cat", figure(f, "cat.ms"), "ms");
    addInfo(rows, "  floor: wc -l", figure(f, "wc.ms"), "ms");
    addInfo(rows, "  open time / cat", open / figure(f, "cat.ms"), "x");
    addInfo(rows, "  open time / wc -l", open / figure(f, "wc.ms"), "x");
    addInfo(rows, "  open time / bare QScintilla load", open / figure(f, "bare.ms"), "x");
    addLimit(rows, "open peak memory / file size", figure(f, "open.peak") / fileMb, "x",
             kOpenPeakGoal);
    for (const char *place : {"end", "start", "middle"}) {
        const QByteArray key = QByteArray("type.") + place;
        addLimit(rows, QStringLiteral("typing at the %1, average").arg(place),
                 figure(f, key + ".avg"), "ms", 2);
        addLimit(rows, QStringLiteral("typing at the %1, first after the move").arg(place),
                 figure(f, key + ".first"), "ms", 500);
    }
    addLimit(rows, "Bold around a selection", figure(f, "bold.ms"), "ms", 1000, true);
    addLimit(rows, "undo of Bold", figure(f, "undo.ms"), "ms", 1000, true);
    addLimit(rows, "redo of Bold", figure(f, "redo.ms"), "ms", 1000, true);
    addCheck(rows, "undo and redo restore the text", figure(f, "undo.ok") == 1);
    addLimit(rows, "history memory of the Bold step", figure(f, "step.bytes") / 1024.0, "KB", 64,
             true);
    addCheck(rows, "size line and caption right", figure(f, "labels.ok") == 1);
    addLimit(rows, "save time / cp", figure(f, "save.ms") / figure(f, "cp.ms"), "x", 1.5);
    addLimit(rows, "save time / (cp + sync -d)", figure(f, "save.ms") / figure(f, "cpsync.ms"), "x",
             1.5);
    addLimit(rows, "peak memory growth during save", figure(f, "save.growth"), "MB",
             kSaveGrowthGoalMb);
    addCheck(rows, "saved size = original + typed + Bold", sizeOk);
    return rows;
}

qint64 requestedBytes(const QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--size-mb"));
    const qint64 mb = at > 0 ? args.value(at + 1).toLongLong() : 1024;
    return (mb > 0 ? mb : 1024) * qint64(kMb);
}

// The fastest of three runs of a program over the file, its output dropped:
// what reading the file from the page cache costs at the least.
double floorMs(const QString &program, const QStringList &args)
{
    double best = NAN;
    for (int run = 0; run < 3; ++run) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(program, args);
        const bool ok = process.waitForFinished(-1) &&
                        process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!ok) {
            std::printf("(%s failed)\n", qPrintable(program));
            return NAN;
        }
        if (!(ms >= best)) best = ms;
    }
    return best;
}

void timeFloor(const QString &path, Figures &figures)
{
    figures.insert(QStringLiteral("cat.ms"), floorMs(QStringLiteral("cat"), {path}));
    figures.insert(QStringLiteral("wc.ms"),
                   floorMs(QStringLiteral("wc"), {QStringLiteral("-l"), path}));
    std::printf("floor: cat %9.1f ms, wc -l %9.1f ms (fastest of 3 each)\n",
                figure(figures, "cat.ms"), figure(figures, "wc.ms"));
}

void timeCopies(const QString &path, Figures &figures)
{
    figures.insert(QStringLiteral("cp.ms"), copyMs(path, false));
    figures.insert(QStringLiteral("cpsync.ms"), copyMs(path, true));
    std::printf("cp %9.1f ms, cp + sync -d %9.1f ms (save goal <= 1.5 x)\n",
                figure(figures, "cp.ms"), figure(figures, "cpsync.ms"));
}

bool savedSizeRight(const QString &path, qint64 original, const Figures &figures)
{
    // Typed behind the last line end: the save ends the file with one.
    const double added = figure(figures, "added") + (figure(figures, "endsWithLineEnd") ? 0 : 2);
    const qint64 expected = std::isnan(added) ? -1 : original + qint64(added);
    const qint64 saved = QFileInfo(path).size();
    std::printf("saved file %lld bytes, expected %lld\n", static_cast<long long>(saved),
                static_cast<long long>(expected));
    return saved == expected;
}

int runAll(const QStringList &args)
{
    QElapsedTimer whole;
    whole.start();
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_giga-XXXXXX"));
    const qint64 bytes = requestedBytes(args);
    const QString path = dir.filePath(QStringLiteral("giga.html"));
    if (!dir.isValid() || !enoughDisk(dir.path(), bytes) || !writeDocument(path, bytes)) return 1;
    QProcess::execute(QStringLiteral("sync"), {path}); // nothing of it left to write back
    const qint64 original = QFileInfo(path).size();
    std::printf("document of %lld bytes (%.0f MB) in %s\n", static_cast<long long>(original),
                original / kMb, qPrintable(dir.path()));

    Figures figures = runChild({QStringLiteral("--bare"), path});
    std::printf("bare QScintilla load       : %9.1f ms  peak %7.1f MB  (reference)\n",
                figure(figures, "bare.ms"), figure(figures, "bare.peak"));
    const QString bareMs = QString::number(figure(figures, "bare.ms"));
    timeFloor(path, figures);
    figures.insert(runChild({QStringLiteral("--editor"), path, bareMs}));

    timeCopies(path, figures);
    const bool sizeRight = savedSizeRight(path, original, figures);
    printTable(tableRows(figures, original / kMb, sizeRight));
    std::printf("\nthe whole run took %.1f s\n", whole.nsecsElapsed() / 1e9);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // the children's lines reach the relay at once
    PrepareApplication();
    QApplication app(argc, argv);
    ConfigureApplication();
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--bare")) return runBare(args.value(2));
    if (args.value(1) == QLatin1String("--editor"))
        return runEditor(args.value(2), args.value(3).toDouble());
    return runAll(args);
}
