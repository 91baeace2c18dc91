#pragma once
#include <QByteArray>
#include <QString>

#include <QByteArrayView>

#include <functional>
#include <memory>
#include <vector>

// The document's text as every generator sees it: CR LF line breaks, a
// selection and a caret, positions counted in characters. The editing pane
// implements it over the text widget, StringTextModel over a plain string.
//
// Hot paths (typing, generators on huge documents) only use the operations
// relative to the caret or the selection; the absolute positions may cost a
// walk over the text in some implementations.
class TextModel
{
public:
    virtual ~TextModel() = default;

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0; // caret to the start

    // The whole text in the document's own encoding (UTF-8 or Latin-1).
    virtual QByteArray bytes() const = 0;
    virtual void setBytes(const QByteArray &bytes, bool utf8) = 0; // caret to the start
    virtual bool isUtf8() const = 0;

    virtual qsizetype length() const = 0; // characters
    virtual qsizetype selStart() const = 0;
    virtual qsizetype selLength() const = 0;
    virtual QString selectedText() const = 0;
    virtual void setSelection(qsizetype start, qsizetype length) = 0;

    // Replaces the selection (inserts at the caret when it is empty); the
    // caret then stands behind the new text, nothing selected.
    virtual void replaceSelection(const QString &text) = 0;
    // Moves the caret by delta characters and clears the selection.
    virtual void moveCaret(qsizetype delta) = 0;
    // Up to n characters just before the caret (fewer near the start).
    virtual QString textBeforeCaret(int n) const = 0;
    // Replaces the n characters before the caret; the caret goes behind `with`.
    virtual void replaceBeforeCaret(int n, const QString &with) = 0;

    // A new text taken in pieces, so that a large file is never held twice:
    // the text stays as it is until commit(), and a loader dropped without
    // commit() changes nothing.
    class Loader
    {
    public:
        virtual ~Loader() = default;
        // False when there is no memory for more.
        virtual bool append(QByteArrayView bytes) = 0;
        // The new text replaces the old one, caret at the start; `characters`
        // is its length.
        virtual void commit(bool utf8, qsizetype characters) = 0;
    };
    // `expectedBytes`: about how large the text will be.
    virtual std::unique_ptr<Loader> startLoad(qsizetype expectedBytes);

    // Hands the bytes of the text to visit in order, in pieces of at most
    // kPieceBytes, without a copy of the whole; stops and returns false as
    // soon as visit does.
    static constexpr qsizetype kPieceBytes = 4 * 1024 * 1024;
    virtual bool forEachPiece(const std::function<bool(QByteArrayView)> &visit) const;

    // Whole-text state with its caret, for the single-level undo. The caret is
    // kept in the model's own units and is only valid for the same model.
    struct Snapshot {
        QByteArray bytes;
        bool utf8 = true;
        qsizetype caret = 0;
    };
    virtual Snapshot snapshot() const = 0;
    virtual void restore(const Snapshot &state) = 0; // text and caret
    // restore(state), handing back what snapshot() gave just before; a model
    // may build it in state's own memory.
    virtual Snapshot exchange(Snapshot state);

    // Called after every change of the text, whoever made it.
    void addChangeListener(std::function<void()> listener)
    {
        m_listeners.push_back(std::move(listener));
    }

protected:
    void notifyChanged()
    {
        for (const auto &listener : m_listeners)
            listener();
    }

private:
    std::vector<std::function<void()>> m_listeners;
};
