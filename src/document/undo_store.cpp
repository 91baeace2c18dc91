#include "document/undo_store.h"

void UndoStore::UndoAvailable(const QString &whattool)
{
    m_canUndo = true;
    m_canRedo = false;
    m_label = whattool;
    m_hasLabel = true;
    UndoText = m_text.snapshot();
    changed();
}

void UndoStore::undo()
{
    if (!m_canUndo) return;
    m_canUndo = false;
    m_canRedo = true;
    // The spent state's memory takes the text being left: a large text is
    // neither held three times nor copied whole.
    RedoText = m_text.exchange(std::move(UndoText));
    UndoText = TextModel::Snapshot();
    changed();
}

void UndoStore::redo()
{
    if (!m_canRedo) return;
    m_canUndo = true;
    m_canRedo = false;
    UndoText = m_text.exchange(std::move(RedoText));
    RedoText = TextModel::Snapshot();
    changed();
}

QString UndoStore::undoCaption() const
{
    return m_hasLabel ? QStringLiteral("&Undo ") + m_label : QStringLiteral("&Undo");
}

QString UndoStore::redoCaption() const
{
    return m_hasLabel ? QStringLiteral("&Redo ") + m_label : QStringLiteral("&Redo");
}
