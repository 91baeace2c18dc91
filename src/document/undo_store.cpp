#include "document/undo_store.h"

#include <QMetaObject>

namespace
{

using Kind = TextModel::EditKind;

// Typing or deleting after a pause this long starts a new step.
constexpr qint64 kPauseMs = 2000;
// What an edit and a step cost beyond their text, roughly.
constexpr qsizetype kEditOverhead = 64;
constexpr qsizetype kStepOverhead = 160;

QString nameOf(Kind kind)
{
    switch (kind) {
    case Kind::Typing:
        return QStringLiteral("Typing");
    case Kind::Deleting:
        return QStringLiteral("Delete");
    case Kind::Dragging:
        return QStringLiteral("Drag and Drop");
    case Kind::KeyCommand:
    case Kind::Program:
        break;
    }
    return QStringLiteral("Edit");
}

} // namespace

UndoStore::UndoStore(TextModel &text) : m_text(text)
{
    m_clock.start();
    m_text.setEditRecorder(this);
}

UndoStore::~UndoStore()
{
    m_text.setEditRecorder(nullptr);
}

void UndoStore::UndoAvailable(const QString &whattool)
{
    m_text.completeEdits();
    m_pending = false;
    startStep(whattool, Kind::Program, 0, m_text.rawSelection());
}

void UndoStore::beginStep(const QString &label)
{
    m_text.completeEdits();
    seal();
    m_pending = true;
    m_pendingLabel = label;
    queueSettle();
}

UndoStore::Step *UndoStore::openStep()
{
    if (!m_open || m_current != qsizetype(m_steps.size()) || m_steps.empty()) return nullptr;
    return &m_steps.back();
}

void UndoStore::recordEdit(const TextModel::EditSource &source, qsizetype at,
                           QByteArrayView removed, QByteArrayView inserted,
                           const TextModel::RawSelection &before)
{
    ++m_edits;
    if (m_applying) return;
    Step *step = openStep();
    if (source.kind == Kind::Program) {
        if (m_pending) {
            m_pending = false;
            startStep(m_pendingLabel, Kind::Program, 0, before);
            step = &m_steps.back();
        } else if (!step || step->kind != Kind::Program) {
            startStep(nameOf(Kind::Program), Kind::Program, 0, before);
            step = &m_steps.back();
        }
    } else {
        m_pending = false;
        const bool sameEvent = step && source.event != 0 && step->event == source.event;
        if (!sameEvent && !(step && mayJoin(*step, source, at, removed, inserted))) {
            startStep(nameOf(source.kind), source.kind, source.event, before);
            step = &m_steps.back();
        }
        step->event = source.event;
        step->hasWord = step->hasWord || source.word;
    }
    append(*step, at, removed, inserted);
    trim();
}

// Typing joins the step of the typing just before it, deleting that of the
// deleting just before it, while the caret has not moved away and the user
// has not paused; a step of typing holds one word and what follows it.
bool UndoStore::mayJoin(const Step &step, const TextModel::EditSource &source, qsizetype at,
                        QByteArrayView removed, QByteArrayView inserted) const
{
    if (step.kind != source.kind || step.edits.empty()) return false;
    if (m_clock.elapsed() - step.lastEditMs > kPauseMs) return false;
    const Edit &last = step.edits.back();
    if (source.kind == Kind::Typing)
        return removed.isEmpty() && last.removed.isEmpty() &&
               !(source.startsWord && step.hasWord) && at == last.at + last.inserted.size();
    if (source.kind == Kind::Deleting)
        return inserted.isEmpty() && last.inserted.isEmpty() &&
               (at + removed.size() == last.at || at == last.at);
    return false;
}

void UndoStore::startStep(const QString &label, Kind kind, quint64 event,
                          const TextModel::RawSelection &before)
{
    seal();
    // A step with no edit would make Undo do nothing visible.
    if (!m_steps.empty() && m_current == qsizetype(m_steps.size()) &&
        m_steps.back().edits.empty()) {
        m_bytes -= m_steps.back().bytes;
        m_steps.pop_back();
        --m_current;
    }
    // A new step drops the steps that were undone.
    while (qsizetype(m_steps.size()) > m_current) {
        m_bytes -= m_steps.back().bytes;
        m_steps.pop_back();
    }
    Step step;
    step.label = label;
    step.kind = kind;
    step.event = event;
    step.before = step.after = before;
    step.bytes = kStepOverhead + label.size() * qsizetype(sizeof(QChar));
    step.lastEditMs = m_clock.elapsed();
    m_bytes += step.bytes;
    m_steps.push_back(std::move(step));
    m_current = qsizetype(m_steps.size());
    m_open = true;
    queueSettle();
    trim();
    changed();
}

// Edits that continue each other (typing on, backspacing, deleting forward)
// are kept as one.
void UndoStore::append(Step &step, qsizetype at, QByteArrayView removed, QByteArrayView inserted)
{
    Edit *last = step.edits.empty() ? nullptr : &step.edits.back();
    if (last && removed.isEmpty() && last->removed.isEmpty() &&
        at == last->at + last->inserted.size()) {
        last->inserted.append(inserted);
    } else if (last && inserted.isEmpty() && last->inserted.isEmpty() &&
               at + removed.size() == last->at) {
        last->removed.prepend(removed);
        last->at = at;
    } else if (last && inserted.isEmpty() && last->inserted.isEmpty() && at == last->at) {
        last->removed.append(removed);
    } else {
        step.edits.push_back({at, removed.toByteArray(), inserted.toByteArray()});
        step.bytes += kEditOverhead;
        m_bytes += kEditOverhead;
    }
    step.bytes += removed.size() + inserted.size();
    m_bytes += removed.size() + inserted.size();
    step.after = {at + inserted.size(), at + inserted.size()};
    step.lastEditMs = m_clock.elapsed();
    queueSettle();
}

// The selection a step leaves is the one at the end of the event that made
// it (a generator moves the caret back into its markup after inserting).
void UndoStore::settle()
{
    m_settleQueued = false;
    m_pending = false;
    Step *step = openStep();
    if (!step) return;
    step->after = m_text.rawSelection();
    // A command's step ends with its event; typing goes on.
    if (step->kind == Kind::Program && !step->edits.empty()) m_open = false;
}

void UndoStore::queueSettle()
{
    if (m_settleQueued) return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(
        &m_context, [this]() { settle(); }, Qt::QueuedConnection);
}

void UndoStore::seal()
{
    if (m_settleQueued) {
        if (Step *step = openStep()) step->after = m_text.rawSelection();
    }
    m_open = false;
}

void UndoStore::trim()
{
    while (m_steps.size() > 1 && m_current > 1 &&
           (qsizetype(m_steps.size()) > m_maxSteps || m_bytes > m_budget)) {
        m_bytes -= m_steps.front().bytes;
        m_steps.pop_front();
        --m_current;
    }
}

void UndoStore::clear()
{
    m_steps.clear();
    m_current = 0;
    m_bytes = 0;
    ++m_edits; // a whole new text, as far as anyone comparing counts knows
    m_open = m_pending = false;
    changed();
}

void UndoStore::swapHistory(History &other)
{
    seal();
    m_pending = false;
    std::swap(m_steps, other.steps);
    std::swap(m_current, other.current);
    std::swap(m_bytes, other.bytes);
    std::swap(m_edits, other.edits);
    changed();
}

void UndoStore::apply(bool undoing)
{
    const Step &step = m_steps[undoing ? m_current - 1 : m_current];
    m_applying = true;
    if (undoing) {
        for (auto e = step.edits.rbegin(); e != step.edits.rend(); ++e)
            m_text.rawReplace(e->at, e->inserted.size(), e->removed);
        m_text.setRawSelection(step.before);
    } else {
        for (const Edit &e : step.edits)
            m_text.rawReplace(e.at, e.removed.size(), e.inserted);
        m_text.setRawSelection(step.after);
    }
    m_applying = false;
    m_current += undoing ? -1 : 1;
    changed();
}

void UndoStore::undo()
{
    m_text.completeEdits();
    seal();
    m_pending = false;
    if (canUndo()) apply(true);
}

void UndoStore::redo()
{
    m_text.completeEdits();
    seal();
    m_pending = false;
    if (canRedo()) apply(false);
}

QString UndoStore::undoCaption() const
{
    return canUndo() ? QStringLiteral("&Undo ") + m_steps[m_current - 1].label
                     : QStringLiteral("&Undo");
}

QString UndoStore::redoCaption() const
{
    return canRedo() ? QStringLiteral("&Redo ") + m_steps[m_current].label
                     : QStringLiteral("&Redo");
}
