#pragma once
#include "document/text_model.h"

#include <Qsci/qsciscintilla.h>

#include <QKeySequence>
#include <QPointer>

class BackgroundStyler;
class QTimer;
class QsciLexerHTML;

// The document's text area `Text`: a QScintilla editor holding the text with
// CR LF line ends, exposed to the generators as a TextModel.
//
// QScintilla keeps bytes (UTF-8, or Latin-1 for files that are not valid
// UTF-8), so the character count is kept up to date from the edit
// notifications instead of being recounted over the whole text.
class TextArea : public QsciScintilla, public TextModel
{
    Q_OBJECT
public:
    explicit TextArea(QWidget *parent = nullptr);

    // Lets the given shortcuts reach the program's menus: the widget's own
    // bindings of these keys are removed.
    void releaseShortcuts(const QList<QKeySequence> &keys);

    // Syntax colouring as the user wants it. A document loaded while it is
    // wanted is coloured unless it is larger than kColouringLimit bytes; the
    // user may switch it on for such a document.
    void setColouring(bool on);
    bool colouring() const { return m_lexer != nullptr; }
    static constexpr qsizetype kColouringLimit = 64 * 1024 * 1024;
    // From this length on, the caret does not blink on its line.
    static constexpr qsizetype kSteadyCaretLine = 256 * 1024;
    // The line-number margin, as wide as the largest line number needs.
    void setLineNumbers(bool on);
    bool lineNumbers() const { return m_lineNumbers; }
    // Long lines wrapped at word ends to the width of the view.
    void setWordWrap(bool on);
    bool wordWrap() const { return wrapMode() != WrapNone; }
    // Elements and comments fold in a margin of their own; the colouring
    // finds the folds, so there are none while it is off.
    void setCodeFolding(bool on);
    bool codeFolding() const { return m_folding; }
    // Bytes from the start that the colouring has gone through in order (the
    // rest may still show colours taken from a fresh start near the view).
    qsizetype colouredInOrder() const;

    // Typing the '>' of an opening tag writes its end tag after the caret,
    // typing "</" the innermost open element's; each with its key as one
    // step of the history.
    void setCloseTags(bool on) { m_closeTags = on; }
    bool closeTags() const { return m_closeTags; }
    // The tag whose name holds the caret and its partner, highlighted a
    // moment after the caret stops; jumping to the partner puts the caret in
    // its name. False (nothing done) when the caret is in no tag with one.
    bool goToMatchingTag();
    // Selects the element from its opening tag's '<' to its end tag's '>'.
    bool selectElement();
    // Brings the tag highlight, the marks of unknown character references
    // and the colours of style sheets in view up to date now, rather than
    // when the caret rests.
    void refreshMarks();
    static constexpr int kTagMatchIndicator = 20;
    static constexpr int kBadEntityIndicator = 21;
    // Selector, at-rule, property, value, comment (in CssPart's order).
    static constexpr int kFirstCssIndicator = 22;
    static constexpr int kLastCssIndicator = 26;

    QString text() const override;
    void setText(const QString &text) override;
    QByteArray bytes() const override;
    void setBytes(const QByteArray &bytes, bool utf8) override;
    bool isUtf8() const override { return QsciScintilla::isUtf8(); }
    qsizetype length() const override;
    qsizetype selStart() const override;
    qsizetype selLength() const override;
    QString selectedText() const override;
    void setSelection(qsizetype start, qsizetype length) override;
    void replaceSelection(const QString &text) override;
    void moveCaret(qsizetype delta) override;
    QString textBeforeCaret(int n) const override;
    void replaceBeforeCaret(int n, const QString &with) override;
    void replaceDocument(const QByteArray &bytes, bool utf8) override;
    RawSelection rawSelection() const override;
    void setRawSelection(const RawSelection &selection) override;
    void rawReplace(qsizetype at, qsizetype length, QByteArrayView with) override;
    void completeEdits() override { countPendingInsert(); }
    // A large text goes into a document of its own, filled before it is
    // shown, with room to grow and without style bytes (never coloured).
    std::unique_ptr<Loader> startLoad(qsizetype expectedBytes) override;
    bool forEachPiece(const std::function<bool(QByteArrayView)> &visit) const override;
    // The bytes into *out, whose room is kept when it suffices; like bytes(),
    // the widget's gap stays where the typing is.
    void copyBytes(QByteArray *out) const;
    // False for a large document, which keeps no style byte per character.
    bool hasStyleBytes() const;

    // A document not shown, with where its view was. The text area shows one
    // document at a time; the others are parked, each keeping its text.
    class Parked
    {
    public:
        Parked() = default;
        Parked(Parked &&other) noexcept { *this = std::move(other); }
        Parked &operator=(Parked &&other) noexcept;
        ~Parked();
        bool isEmpty() const { return !m_document; }

    private:
        friend class TextArea;
        QPointer<TextArea> m_owner; // lets the reference go
        void *m_document = nullptr; // one reference of its own
        bool m_utf8 = true;
        bool m_colouring = false;
        qsizetype m_characters = 0;
        qsizetype m_caret = 0, m_anchor = 0;
        int m_firstLine = 0, m_xOffset = 0;
    };
    // A new empty document, for showing in place of the current one.
    static Parked blankDocument(TextArea &area);
    // Parks the current document into `parked` and shows the one it held
    // there, as its view was; no edit is recorded and nothing is copied.
    void swapDocument(Parked &parked);

    // Leaves the caret where the selection starts, nothing selected.
    void selectNone();
    // Bytes of the selection, and its first n characters, without copying
    // a large selection.
    qsizetype selectionByteLength() const;
    QString selectionPrefix(int n) const;

    // Byte-level access for find and replace. The view is the widget's own
    // buffer: valid until the next edit.
    QByteArrayView byteView() const;
    qsizetype selectionStartByte() const;
    qsizetype selectionEndByte() const;
    // Selects the bytes from..to and scrolls them into view.
    void selectBytes(qsizetype from, qsizetype to);
    // Replaces the bytes from..to with `with` in one edit (one edit of the
    // history); the caret goes behind the new bytes.
    void replaceBytes(qsizetype from, qsizetype to, QByteArrayView with);

signals:
    // After a key release or a mouse click in the text (Open URL state).
    void userActivity();
    // A file dragged from the side pane's file list was dropped here.
    void fileDropped(const QString &path);
    // Colouring came on or went off, by the user or for a large document.
    void colouringChanged(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class LargeLoader;
    // The text on each side of the widget's gap; reading them never moves it.
    struct Halves {
        QByteArrayView before, after;
    };
    Halves halves() const;
    // Where the text and `other` differ: [from, to) of the text, [from,
    // otherTo) of other.
    struct Span {
        qsizetype from = 0, to = 0, otherTo = 0;
    };
    Span differingSpan(QByteArrayView other) const;
    void setBytesInPlace(const QByteArray &bytes, bool utf8);
    std::unique_ptr<LargeLoader> makeLoader(qsizetype expectedBytes, int options);
    // The widget shows `document` from now on; the caller tells who needs to know.
    void adoptDocument(void *document, bool utf8, qsizetype characters);
    void makeStyleable();
    void applyColouring(bool on);
    // The colouring's lexer, kept, now also works on the document just shown:
    // its words and properties go to that document, which is coloured as it
    // comes into view rather than all at once.
    void lexNewDocument();
    void completeTag(char typed);
    // The lexer's word on the byte at `at`: 1 markup (a tag starts there),
    // 0 something else, -1 not coloured yet.
    int tagStyleAt(qsizetype at) const;
    struct TagPair;
    bool pairAtCaret(TagPair *pair) const;
    void markTagPair();
    void markView();
    void markEntities(qsizetype from, qsizetype to);
    void markStyleSheets(qsizetype from, qsizetype to);
    QByteArray copyRange(qsizetype from, qsizetype to) const;
    void updateLineNumberWidth();
    void applyFolding();
    // Moves the widget's gap a few megabytes towards a caret far before it.
    void moveGapTowardsCaret();
    // Edits inside a scope report one change when the outermost scope ends.
    class EditScope
    {
    public:
        explicit EditScope(TextArea *area);
        ~EditScope();

    private:
        TextArea *m_area;
    };
    // Edits made while it lives are the user's, of the given kind.
    class SourceScope
    {
    public:
        SourceScope(TextArea *area, EditSource source);
        ~SourceScope();

    private:
        TextArea *m_area;
        EditSource m_saved;
    };
    EditSource sourceOfKey(const QKeyEvent *event) const;
    void flushChange();
    void countPendingInsert();
    long send(unsigned int message, qsizetype wParam = 0, qsizetype lParam = 0) const
    {
        return SendScintilla(message, static_cast<unsigned long>(wParam),
                             static_cast<long>(lParam));
    }
    void onModified(int position, int type, const char *text, int length);
    qsizetype caretBytes() const;
    qsizetype anchorBytes() const;
    QByteArray encode(const QString &text) const;
    QString decode(const QByteArray &bytes) const;
    QByteArray range(qsizetype from, qsizetype to) const;
    // The bytes in place: valid until the next edit.
    QByteArrayView rangeView(qsizetype from, qsizetype length) const;
    qsizetype charsBetween(qsizetype from, qsizetype to) const;
    qsizetype byteAt(qsizetype characters) const;

    qsizetype m_characters = 0;
    bool m_bulk = false; // whole-text replacement in progress: count afterwards
    bool m_changed = false;
    bool m_flushQueued = false;
    int m_depth = 0;
    qsizetype m_pendingInsertAt = 0;
    qsizetype m_pendingInsertLength = 0;
    EditSource m_pendingInsertSource;
    RawSelection m_pendingInsertSelection;
    QsciLexerHTML *m_lexer = nullptr;
    BackgroundStyler *m_styler = nullptr;
    QTimer *m_gapTimer = nullptr;
    QTimer *m_marksTimer = nullptr;
    // What the marks were last set for: they are set again only when the text,
    // the caret or the view changed, since each change repaints the lines.
    struct MarksKey {
        quint64 edits = 0;
        long document = 0;
        qsizetype a = -1, b = -1, c = -1;
        bool operator==(const MarksKey &o) const
        {
            return edits == o.edits && document == o.document && a == o.a && b == o.b && c == o.c;
        }
    };
    MarksKey m_pairKey, m_viewKey;
    quint64 m_edits = 0;
    bool m_closeTags = true;
    int m_caretPeriod = 500;
    bool m_wantColouring = false;
    EditSource m_source; // where the edits being made come from
    quint64 m_events = 0;
    bool m_lineNumbers = false;
    bool m_folding = false;
    int m_lineDigits = 0;
    bool m_adopted = false; // the widget no longer shows its first document
};
