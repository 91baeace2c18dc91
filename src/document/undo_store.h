#pragma once
#include "document/text_model.h"

#include <QString>

#include <functional>

// The single-level undo of generated text. Every generator calls
// UndoAvailable(label) before it changes the text; Undo and Redo then toggle
// between the two whole-text states. Typing records nothing.
class UndoStore
{
public:
    explicit UndoStore(TextModel &text) : m_text(text) {}

    void UndoAvailable(const QString &whattool);
    void undo();
    void redo();

    bool canUndo() const { return m_canUndo; }
    bool canRedo() const { return m_canRedo; }
    // "&Undo " / "&Redo " followed by the last label; "&Undo"/"&Redo" before any.
    QString undoCaption() const;
    QString redoCaption() const;

    // Called whenever the enabled states or captions change.
    void setStateListener(std::function<void()> listener) { m_listener = std::move(listener); }

private:
    void changed()
    {
        if (m_listener) m_listener();
    }

    TextModel &m_text;
    TextModel::Snapshot UndoText;
    TextModel::Snapshot RedoText;
    QString m_label;
    bool m_hasLabel = false;
    bool m_canUndo = false;
    bool m_canRedo = false;
    std::function<void()> m_listener;
};
