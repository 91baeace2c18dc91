#pragma once
#include "document/recovery_file.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

class Form1;
class QThread;

// Keeps a recovery copy (see recovery_file.h) of the document while it has
// unsaved changes, and at start-up offers the copies that editors which
// stopped without closing left behind.
//
// A change only notes the time: the copy is taken once the typing pauses
// (or has gone on for a while), and written by a worker thread.
class RecoveryUi : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryUi(Form1 &window);
    // The window's normal end: its copy goes.
    ~RecoveryUi() override;

    // Tells of a refused temporary folder, then offers, one after the other,
    // the copies of editors that no longer run: Restore, Discard, or Later
    // (kept for the next start).
    void startUp();

    // The text was saved into its file, or the user chose to lose it (a new
    // document made, the window closed): the copy goes.
    void dropCopy();
    // A fresh document from the template: nothing to keep until it is edited.
    void newDocumentMade() { dropCopy(); }
    // Before a file named on the command line replaces the document. False
    // when a document restored at start-up stays: it is that very file, or
    // the user would not save it first.
    bool mayReplaceRestored(const QString &path);
    // A document restored at start-up is shown and not saved since.
    bool showsRestored() const;

    // Takes the copy now and has it written (returns without waiting).
    void saveCopyNow();
    bool writing() const { return m_writer != nullptr; }
    QString copyPath() const { return m_slot->copyPath(); }
    // Quiet time after the last change, and the longest a change waits while
    // the typing goes on.
    void setDelays(int pauseMs, int longestMs);

    // The copy of a document not shown. swapCopy trades the copy kept for
    // the document shown for a parked one: the unsaved changes are copied
    // first (call it before the document is swapped). discardCopy removes a
    // parked copy whose text the user chose to lose.
    struct ParkedCopy {
        std::shared_ptr<RecoverySlot> slot = std::make_shared<RecoverySlot>();
        bool restored = false;
        QString restoredPath;
    };
    void swapCopy(ParkedCopy &other);
    void discardCopy(ParkedCopy &copy);

signals:
    void copyWritten();

private:
    struct Job;
    void onTextChanged();
    void onTimer();
    void onWritten();
    void tellCopyFailed(const QString &reason);
    bool ensureSlot();
    qsizetype textSize() const;
    void takeText(QByteArray *buffer);
    void makeRoom(qsizetype bytes);
    void waitForWriter();
    void offer(OrphanCopy &orphan);
    void restore(const RecoveryCopy &copy);
    bool saveRestoredFirst(const QString &what);

    Form1 &m_window;
    std::shared_ptr<RecoverySlot> m_slot;
    QTimer m_timer;
    QElapsedTimer m_lastChange, m_firstChange;
    bool m_dirty = false;
    int m_pauseMs = 2000;
    int m_longestMs = 5000;
    QThread *m_writer = nullptr;
    std::shared_ptr<Job> m_job;
    QByteArray m_buffer; // kept between copies: refilling it faults no new pages
    bool m_slotWarned = false;
    bool m_toldCopyFailed = false;
    bool m_restored = false; // a document restored at start-up and not saved since
    QString m_restoredPath;
};
