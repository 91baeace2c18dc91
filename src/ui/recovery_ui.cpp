#include "ui/recovery_ui.h"

#include "state/paths.h"
#include "ui/main_window.h"
#include "editor/text_area.h"
#include "widgets/ui_helpers.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>

#include <algorithm>
#include <unistd.h>

struct RecoveryUi::Job {
    QByteArray room; // made ready for a large text, when that is the job
    quint64 generation = 0;
    RecoveryCopy copy;
    RecoverySlot::Written result = RecoverySlot::Written::Failed;
    QString error;
};

namespace
{

QString documentName(const RecoveryCopy &copy)
{
    return copy.isUntitled() ? QStringLiteral("Untitled") : copy.path;
}

QString copyTime(const RecoveryCopy &copy)
{
    return copy.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A box with standard buttons renamed for the question; its text is shown as
// written (file names may hold "<" and "&").
QMessageBox::StandardButton
ask(QWidget *owner, QMessageBox::Icon icon, const QString &title, const QString &text,
    const QList<std::pair<QMessageBox::StandardButton, QString>> &buttons,
    QMessageBox::StandardButton escape)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, owner->isVisible() ? owner : nullptr);
    box.setTextFormat(Qt::PlainText);
    for (const auto &[button, label] : buttons)
        box.addButton(button)->setText(label);
    box.setDefaultButton(buttons.constFirst().first);
    box.setEscapeButton(escape);
    box.exec();
    return box.standardButton(box.clickedButton());
}

const QString kTitle = QStringLiteral("Recover Unsaved Work");
// Texts up to this size are copied into memory allocated on the spot.
constexpr qsizetype kLargeText = 1 << 20;

} // namespace

RecoveryUi::RecoveryUi(Form1 &window)
    : QObject(&window), m_window(window), m_slot(std::make_shared<RecoverySlot>())
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryUi::onTimer);
    // The text area may outlive this object while the window is torn down.
    window.text()->addChangeListener([self = QPointer<RecoveryUi>(this)]() {
        if (self) self->onTextChanged();
    });
}

RecoveryUi::~RecoveryUi()
{
    waitForWriter();
    m_slot->remove();
}

void RecoveryUi::setDelays(int pauseMs, int longestMs)
{
    m_pauseMs = pauseMs;
    m_longestMs = longestMs;
}

// The keystroke path: two clock readings and, at the first change, a timer.
// It first fires at once: a document just read from its file (Open, reload)
// is saved by then, and the copy of the text it replaced goes.
void RecoveryUi::onTextChanged()
{
    m_dirty = true;
    m_lastChange.start();
    if (!m_firstChange.isValid()) m_firstChange.start();
    if (!m_timer.isActive() && !m_writer) m_timer.start(0);
}

void RecoveryUi::onTimer()
{
    if (!m_dirty) return;
    if (m_window.state().SavedTF) {
        dropCopy();
        return;
    }
    if (m_writer) return; // a running write looks again when it ends
    const qint64 quiet = m_lastChange.elapsed();
    const qint64 waited = m_firstChange.isValid() ? m_firstChange.elapsed() : m_longestMs;
    if (quiet < m_pauseMs && waited < m_longestMs) {
        m_timer.start(int(std::min(m_pauseMs - quiet, m_longestMs - waited)));
        return;
    }
    saveCopyNow();
}

bool RecoveryUi::ensureSlot()
{
    if (m_slot->claimed()) return true;
    const QString dir = GetTmpPath();
    QString error;
    if (!dir.isEmpty() && m_slot->claim(dir, &error)) return true;
    if (!m_slotWarned)
        qWarning("no recovery copy of unsaved work can be kept: %s",
                 qPrintable(dir.isEmpty() ? QStringLiteral("no private temporary folder") : error));
    m_slotWarned = true;
    return false;
}

qsizetype RecoveryUi::textSize() const
{
    return m_window.text()->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
}

// Copied on each side of the widget's gap, so the gap stays where the typing
// is, into the buffer made ready for it.
void RecoveryUi::takeText(QByteArray *buffer)
{
    m_window.text()->copyBytes(buffer);
}

void RecoveryUi::saveCopyNow()
{
    m_timer.stop();
    if (m_writer) {
        m_dirty = true; // once the running job is done
        return;
    }
    if (m_window.state().SavedTF) {
        dropCopy();
        return;
    }
    const qsizetype size = textSize();
    // Far more room than needed is given back.
    if (m_buffer.capacity() > 2 * size + kLargeText) m_buffer = QByteArray();
    if (m_buffer.capacity() < size && size > kLargeText) {
        m_dirty = true; // taken once the room is ready
        makeRoom(size + size / 8);
        return;
    }
    m_dirty = false;
    m_firstChange.invalidate();
    if (!ensureSlot()) return;
    m_job = std::make_shared<Job>();
    m_job->generation = m_slot->nextGeneration();
    RecoveryCopy &copy = m_job->copy;
    const EditorState &state = m_window.state();
    copy.path = IsUntitled(state) ? QString() : JoinPath(state.FilesPath, state.FilesName);
    copy.utf8 = m_window.text()->isUtf8();
    copy.fileEncoding = m_window.document().encoding();
    copy.time = QDateTime::currentDateTimeUtc();
    copy.pid = ::getpid();
    takeText(&m_buffer);
    copy.text = m_buffer;
    m_writer = QThread::create([job = m_job, slot = m_slot]() {
        job->result = slot->write(job->generation, job->copy, &job->error);
        job->copy.text = QByteArray(); // the window's buffer is its own again
    });
    // Only this write's end counts: a write waited for elsewhere is over.
    connect(m_writer, &QThread::finished, this, [this, job = m_job]() {
        if (job == m_job) onWritten();
    });
    m_writer->start();
}

// Fresh memory costs a page fault for every 4 KB at its first use: for a
// large text, the worker allocates and touches the buffer before the window
// copies into it.
void RecoveryUi::makeRoom(qsizetype bytes)
{
    m_buffer = QByteArray();
    m_job = std::make_shared<Job>();
    m_writer = QThread::create([job = m_job, bytes]() {
        QByteArray room(bytes, Qt::Uninitialized);
        char *data = room.data();
        for (qsizetype i = 0; i < bytes; i += 4096)
            data[i] = 0;
        job->room = std::move(room);
    });
    connect(m_writer, &QThread::finished, this, [this, job = m_job]() {
        if (job == m_job) onWritten();
    });
    m_writer->start();
}

void RecoveryUi::waitForWriter()
{
    if (!m_writer) return;
    m_writer->wait();
    delete m_writer;
    m_writer = nullptr;
}

void RecoveryUi::onWritten()
{
    waitForWriter();
    if (!m_job->room.isNull()) {
        // Still wanted unless the text was saved meanwhile.
        if (m_dirty) m_buffer = std::move(m_job->room);
        m_job.reset();
        if (m_dirty) saveCopyNow();
        return;
    }
    const bool written = m_job->result == RecoverySlot::Written::Yes;
    if (m_job->result == RecoverySlot::Written::Failed) tellCopyFailed(m_job->error);
    if (written) m_toldCopyFailed = false; // a later failure is news again
    m_job.reset();
    if (m_dirty) m_timer.start(0); // changes made meanwhile, still due after their pause
    if (written) emit copyWritten();
}

// Once until a copy is written again: the user should know the unsaved text
// is not protected, but not hear it after every pause in typing.
void RecoveryUi::tellCopyFailed(const QString &reason)
{
    if (m_toldCopyFailed) return;
    m_toldCopyFailed = true;
    ShowPlainMessage(&m_window, QMessageBox::Warning, QStringLiteral("Recovery Copy"),
                     QStringLiteral("No recovery copy of the unsaved text could be written to ") +
                         m_slot->copyPath() + QStringLiteral(": ") + reason +
                         QStringLiteral(". Save your work to keep it safe."));
}

void RecoveryUi::dropCopy()
{
    m_timer.stop();
    m_dirty = false;
    m_firstChange.invalidate();
    m_restored = false;
    m_slot->remove();
    m_buffer = QByteArray();
}

void RecoveryUi::swapCopy(ParkedCopy &other)
{
    if (m_dirty && !m_window.state().SavedTF) saveCopyNow();
    waitForWriter();
    m_timer.stop();
    m_dirty = false;
    m_firstChange.invalidate();
    std::swap(m_slot, other.slot);
    std::swap(m_restored, other.restored);
    std::swap(m_restoredPath, other.restoredPath);
}

void RecoveryUi::discardCopy(ParkedCopy &copy)
{
    waitForWriter();
    copy.slot->remove();
}

void RecoveryUi::startUp()
{
    const TmpDirChoice tmp = ChooseTmpDir();
    if (!tmp.problem.isEmpty()) {
        QString text = tmp.problem + QStringLiteral(", so Veltrano does not use it.\n\n");
        if (!tmp.path.isEmpty())
            text += QStringLiteral("The untitled document, the preview and the recovery copies "
                                   "of unsaved work are kept in ") +
                    tmp.path + QStringLiteral(" instead.");
        else
            text += QStringLiteral("No safe folder could be made elsewhere either (") +
                    tmp.fallbackProblem +
                    QStringLiteral("): there is no untitled document file, no preview and no "
                                   "recovery copy of unsaved work.");
        ask(&m_window, QMessageBox::Warning, QStringLiteral("Temporary Folder"), text,
            {{QMessageBox::Ok, QStringLiteral("OK")}}, QMessageBox::Ok);
    }
    if (tmp.path.isEmpty()) return;
    ensureSlot();
    for (const auto &orphan : ClaimOrphanCopies(tmp.path))
        offer(*orphan);
}

void RecoveryUi::offer(OrphanCopy &orphan)
{
    RecoveryCopy copy;
    QString problem;
    if (!orphan.read(&copy, &problem)) {
        QString what = QStringLiteral("A recovery copy of unsaved work (") +
                       QFileInfo(orphan.path()).fileName();
        if (copy.time.isValid())
            what +=
                QStringLiteral(", ") + documentName(copy) + QStringLiteral(" at ") + copyTime(copy);
        const auto answer =
            ask(&m_window, QMessageBox::Warning, kTitle,
                what + QStringLiteral(") cannot be restored: ") + problem +
                    QStringLiteral(".\n\nDiscard deletes it. Later keeps it for the next start."),
                {{QMessageBox::Discard, QStringLiteral("&Discard")},
                 {QMessageBox::Ignore, QStringLiteral("&Later")}},
                QMessageBox::Ignore);
        if (answer == QMessageBox::Discard) orphan.discard();
        return;
    }
    const QString name = documentName(copy);
    const auto answer = ask(
        &m_window, QMessageBox::Question, kTitle,
        QStringLiteral("Veltrano stopped without closing while ") + name +
            QStringLiteral(" had unsaved changes. A copy of them was kept at ") + copyTime(copy) +
            QStringLiteral(".\n\nRestore puts that text in the editor, not saved yet. Discard "
                           "deletes the copy. Later keeps it for the next start."),
        {{QMessageBox::Open, QStringLiteral("&Restore")},
         {QMessageBox::Discard, QStringLiteral("&Discard")},
         {QMessageBox::Ignore, QStringLiteral("&Later")}},
        QMessageBox::Ignore);
    if (answer == QMessageBox::Discard) orphan.discard();
    if (answer != QMessageBox::Open) return;
    if (m_restored && !m_window.state().SavedTF &&
        !saveRestoredFirst(QStringLiteral("Restoring ") + name))
        return; // kept for the next start
    restore(copy);
    // The dead editor's copy goes once this editor has one of its own.
    RecoveryCopy own = copy;
    own.pid = ::getpid();
    own.time = QDateTime::currentDateTimeUtc();
    if (ensureSlot() && m_slot->write(m_slot->nextGeneration(), own) == RecoverySlot::Written::Yes)
        orphan.discard();
}

void RecoveryUi::restore(const RecoveryCopy &copy)
{
    EditorState &state = m_window.state();
    DocumentController &document = m_window.document();
    if (copy.isUntitled()) {
        state.FilesPath = GetTmpPath();
        state.FilesName = UntitledFileName;
        document.CaptionIt(QStringLiteral("Untitled"));
    } else {
        // Opened first when it is there, so a save writes its line ends and
        // notices changes other programs make.
        const QFileInfo info(copy.path);
        const QString dir = WithTrailingSlash(info.absolutePath());
        if (!info.isFile() || !document.OpenASCII(dir, info.fileName())) {
            state.FilesPath = dir;
            state.FilesName = info.fileName();
            document.CaptionIt(info.fileName().toLower());
        }
    }
    waitForWriter();
    document.takeRecoveredText(copy.text, copy.utf8, copy.fileEncoding);
    state.SavedTF = false;
    m_timer.stop();
    m_dirty = false;
    m_firstChange.invalidate();
    m_restored = true;
    m_restoredPath = copy.path;
}

bool RecoveryUi::saveRestoredFirst(const QString &what)
{
    const QString name = m_restoredPath.isEmpty() ? QStringLiteral("Untitled") : m_restoredPath;
    const auto answer =
        ask(&m_window, QMessageBox::Question, kTitle,
            what + QStringLiteral(" replaces ") + name +
                QStringLiteral(", restored from its recovery copy and not saved yet. Save it "
                               "first?\n\nCancel keeps it in the editor."),
            {{QMessageBox::Save, QStringLiteral("&Save")},
             {QMessageBox::Cancel, QStringLiteral("Cancel")}},
            QMessageBox::Cancel);
    return answer == QMessageBox::Save && m_window.document().iFileSave();
}

bool RecoveryUi::showsRestored() const
{
    return m_restored && !m_window.state().SavedTF;
}

bool RecoveryUi::mayReplaceRestored(const QString &path)
{
    if (!m_restored || m_window.state().SavedTF) return true;
    if (!m_restoredPath.isEmpty() &&
        QFileInfo(path).absoluteFilePath() == QFileInfo(m_restoredPath).absoluteFilePath())
        return false;
    return saveRestoredFirst(QStringLiteral("Opening ") + QFileInfo(path).fileName());
}
