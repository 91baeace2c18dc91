#pragma once
#include "document/text_model.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <vector>

// The document's edit history. Every edit of the text is recorded as it is
// made, as the units it removed and inserted (never a copy of the whole
// text), and edits are grouped into steps: a generator's command, a word of
// typing, a run of deletions, a paste. Undo and Redo walk through the steps
// and put the selection back where the step found it or left it. A new
// document starts a fresh history.
class UndoStore : public TextModel::EditRecorder
{
public:
    explicit UndoStore(TextModel &text);
    ~UndoStore() override;

    // A generator is about to change the text: its edits, until control
    // returns to the event loop, are one step named whattool. Undo is offered
    // at once.
    void UndoAvailable(const QString &whattool);
    // The same for commands that may change nothing (Paste, Cut, a
    // correction): the step exists once an edit is made.
    void beginStep(const QString &label);
    void undo();
    void redo();
    // Forgets every step.
    void clear();

    bool canUndo() const { return m_current > 0; }
    bool canRedo() const { return m_current < qsizetype(m_steps.size()); }
    // "&Undo " / "&Redo " followed by the next step's name; "&Undo" / "&Redo"
    // when there is none.
    QString undoCaption() const;
    QString redoCaption() const;

    // Called whenever the enabled states or captions may have changed.
    void setStateListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The oldest steps are dropped while there are more than kMaxSteps or
    // they hold more than kMemoryBudget bytes; the latest step always stays.
    static constexpr qsizetype kMaxSteps = 10000;
    static constexpr qsizetype kMemoryBudget = 256 * 1024 * 1024;
    void setLimits(qsizetype maxSteps, qsizetype memoryBudget)
    {
        m_maxSteps = maxSteps;
        m_budget = memoryBudget;
    }
    qsizetype stepCount() const { return qsizetype(m_steps.size()); }
    qsizetype memoryBytes() const { return m_bytes; }
    // Edits the document has had, Undo and Redo included: equal counts mean
    // an unchanged text.
    quint64 editCount() const { return m_edits; }

    // The steps of a document not shown: swapHistory trades the store's steps
    // for them (the open step sealed first), so that each document keeps its
    // own history while the text area shows another.
    class History;
    void swapHistory(History &other);

    void recordEdit(const TextModel::EditSource &source, qsizetype at, QByteArrayView removed,
                    QByteArrayView inserted, const TextModel::RawSelection &before) override;
    void documentReplaced() override { clear(); }

private:
    struct Edit {
        qsizetype at = 0;
        QByteArray removed, inserted;
    };
    struct Step {
        QString label;
        TextModel::EditKind kind = TextModel::EditKind::Program;
        std::vector<Edit> edits;
        TextModel::RawSelection before, after;
        qsizetype bytes = 0;
        quint64 event = 0;
        qint64 lastEditMs = 0;
        bool hasWord = false; // typing: a word has been typed
    };

    // The step that takes further edits, if any.
    Step *openStep();
    bool mayJoin(const Step &step, const TextModel::EditSource &source, qsizetype at,
                 QByteArrayView removed, QByteArrayView inserted) const;
    void startStep(const QString &label, TextModel::EditKind kind, quint64 event,
                   const TextModel::RawSelection &before);
    void append(Step &step, qsizetype at, QByteArrayView removed, QByteArrayView inserted);
    void seal();
    void settle();
    void queueSettle();
    void trim();
    void apply(bool undoing);
    void changed()
    {
        if (m_listener) m_listener();
    }

    TextModel &m_text;
    std::deque<Step> m_steps;
    qsizetype m_current = 0; // steps before it are done, the rest undone
    bool m_open = false;     // the last step still takes edits
    bool m_settleQueued = false;
    bool m_applying = false;
    bool m_pending = false; // beginStep() waits for its first edit
    QString m_pendingLabel;
    qsizetype m_bytes = 0;
    quint64 m_edits = 0;
    qsizetype m_maxSteps = kMaxSteps, m_budget = kMemoryBudget;
    QElapsedTimer m_clock;
    QObject m_context; // for the call that settles a step after its event
    std::function<void()> m_listener;
};

class UndoStore::History
{
    friend class UndoStore;
    std::deque<Step> steps;
    qsizetype current = 0;
    qsizetype bytes = 0;
    quint64 edits = 0;
};
