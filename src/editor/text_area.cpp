#include "editor/text_area.h"

#include "document/document_codec.h"
#include "editor/background_styling.h"
#include "editor/html_colouring.h"
#include "filepane/file_actions.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexerhtml.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDropEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace
{

// This QScintilla's accessibility bridge counts the characters from the
// start of the document at every caret update (each repaint after a
// keystroke): 90 ms a key in the middle of 50 MB. Unless a screen reader is
// active, the text area gets Qt's plain widget interface instead.
QAccessibleInterface *plainAccessible(const QString &className, QObject *object)
{
    if (className != QLatin1String("TextArea") || QAccessible::isActive()) return nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    return widget ? new QAccessibleWidget(widget, QAccessible::EditableText) : nullptr;
}

} // namespace

TextArea::TextArea(QWidget *parent) : QsciScintilla(parent)
{
    static const bool factoryInstalled = (QAccessible::installFactory(plainAccessible), true);
    Q_UNUSED(factoryInstalled);
    setObjectName(QStringLiteral("Text"));
    setUtf8(true);
    setEolMode(EolWindows);
    setEolVisibility(false);
    setWrapMode(WrapNone);
    // Scroll bars that never come and go: one appearing after the first paint
    // would lay out and paint the whole window again.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMarginWidth(1, 0);
    setMarginType(0, NumberMargin);
    setMarginWidth(0, 0);
    setMarginsBackgroundColor(QColor(0xf2, 0xf2, 0xf2));
    setMarginsForegroundColor(QColor(0x80, 0x80, 0x80));
    setPaper(Qt::white);
    setColor(Qt::black);
    m_styler = new BackgroundStyler(this);
    m_gapTimer = new QTimer(this);
    m_gapTimer->setSingleShot(true);
    m_gapTimer->setInterval(0);
    connect(m_gapTimer, &QTimer::timeout, this, &TextArea::moveGapTowardsCaret);
    // The tag highlight and the reference marks wait until the caret or the
    // view rests, so that no key waits for them.
    m_marksTimer = new QTimer(this);
    m_marksTimer->setObjectName(QStringLiteral("MarksTimer"));
    m_marksTimer->setSingleShot(true);
    m_marksTimer->setInterval(150);
    connect(m_marksTimer, &QTimer::timeout, this, &TextArea::refreshMarks);
    // Not on content updates: setting the marks is one, and would come back.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, m_marksTimer, [this](int updated) {
        if (updated & (SC_UPDATE_SELECTION | SC_UPDATE_V_SCROLL | SC_UPDATE_H_SCROLL))
            m_marksTimer->start();
    });
    send(SCI_INDICSETSTYLE, kTagMatchIndicator, INDIC_ROUNDBOX);
    send(SCI_INDICSETFORE, kTagMatchIndicator, 0xd07030); // BGR: a light blue
    send(SCI_INDICSETALPHA, kTagMatchIndicator, 80);
    send(SCI_INDICSETUNDER, kTagMatchIndicator, 1);
    send(SCI_INDICSETSTYLE, kBadEntityIndicator, INDIC_SQUIGGLE);
    send(SCI_INDICSETFORE, kBadEntityIndicator, 0x0000d0); // red
    // Style sheets in the colours of markup: selectors like tags, properties
    // like attributes, values like values.
    const long cssColours[] = {0x8c4e1f, 0x805a55, 0x104a8c, 0x2e6b2e, 0x808080}; // BGR
    for (int i = 0; i <= kLastCssIndicator - kFirstCssIndicator; ++i) {
        send(SCI_INDICSETSTYLE, kFirstCssIndicator + i, INDIC_TEXTFORE);
        send(SCI_INDICSETFORE, kFirstCssIndicator + i, cssColours[i]);
    }
    // Widths of short runs of text are remembered: a long line (a minified
    // page) is laid out again at every change, mostly from the cache.
    send(SCI_SETPOSITIONCACHE, 16384);
    m_caretPeriod = int(send(SCI_GETCARETPERIOD));
    // The edit history is the program's own (UndoStore), fed by the edit
    // notifications; the widget's would also hold a huge document's text
    // once more after loading.
    send(SCI_SETUNDOCOLLECTION, 0);
    // Insert/delete notifications make this QScintilla's accessibility bridge
    // count characters from the start of the document on every keystroke.
    // The "before" notifications carry what we need and skip that cost.
    if (!QAccessible::isActive())
        send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int pos, int type, const char *text, int len, int, int, int, int, int, int) {
                onModified(pos, type, text, len);
            });
}

void TextArea::flushChange()
{
    m_flushQueued = false;
    if (!m_changed || m_depth > 0) return;
    countPendingInsert();
    m_changed = false;
    updateLineNumberWidth();
    m_marksTimer->start();
    notifyChanged();
}

TextArea::EditScope::EditScope(TextArea *area) : m_area(area)
{
    ++m_area->m_depth;
}

TextArea::EditScope::~EditScope()
{
    if (--m_area->m_depth == 0) m_area->flushChange();
}

TextArea::SourceScope::SourceScope(TextArea *area, EditSource source)
    : m_area(area), m_saved(area->m_source)
{
    source.event = ++m_area->m_events;
    m_area->m_source = source;
}

TextArea::SourceScope::~SourceScope()
{
    m_area->m_source = m_saved;
}

namespace
{

bool isWordLetter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

} // namespace

// Typed text, deletions and the widget's other key commands (line
// duplication, case changes) are steps of different kinds; a typed word
// starts a step of its own.
TextModel::EditSource TextArea::sourceOfKey(const QKeyEvent *event) const
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return {EditKind::Deleting};
    const QString typed = event->text();
    const bool printable =
        !typed.isEmpty() &&
        (typed.at(0).isPrint() || typed == QLatin1String("\r") || typed == QLatin1String("\t"));
    const bool command = (event->modifiers() & Qt::ControlModifier) &&
                         !(event->modifiers() & Qt::AltModifier); // AltGr types
    if (!printable || command) return {EditKind::KeyCommand};
    const QString before = textBeforeCaret(1);
    const bool word = isWordLetter(typed.at(0));
    return {EditKind::Typing, word && (before.isEmpty() || !isWordLetter(before.back())), word};
}

void TextArea::keyPressEvent(QKeyEvent *event)
{
    m_styler->userInput();
    EditScope scope(this);
    SourceScope from(this, sourceOfKey(event));
    QsciScintilla::keyPressEvent(event);
    // Within the key's scope: the completion is part of its step.
    const QString typed = event->text();
    if (m_closeTags && (typed == QLatin1String(">") || typed == QLatin1String("/")) &&
        !(event->modifiers() & Qt::ControlModifier)) {
        const qsizetype caret = caretBytes();
        const QByteArrayView last = rangeView(caret - 1, caret > 0 ? 1 : 0);
        if (last.size() == 1 && last[0] == typed.at(0).toLatin1()) completeTag(last[0]);
    }
}

void TextArea::inputMethodEvent(QInputMethodEvent *event)
{
    m_styler->userInput();
    EditScope scope(this);
    SourceScope from(this, {EditKind::Typing});
    QsciScintilla::inputMethodEvent(event);
}

// A file from the side pane is not text to paste at the drop point: the
// window decides what it becomes (markup at the caret, or the document).
void TextArea::dragEnterEvent(QDragEnterEvent *event)
{
    if (FileListDragPath(event->mimeData()).isEmpty()) return QsciScintilla::dragEnterEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextArea::dragMoveEvent(QDragMoveEvent *event)
{
    if (FileListDragPath(event->mimeData()).isEmpty()) return QsciScintilla::dragMoveEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TextArea::dropEvent(QDropEvent *event)
{
    const QString path = FileListDragPath(event->mimeData());
    if (!path.isEmpty()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        emit fileDropped(path);
        return;
    }
    EditScope scope(this);
    SourceScope from(this, {EditKind::Dragging});
    QsciScintilla::dropEvent(event);
}

void TextArea::releaseShortcuts(const QList<QKeySequence> &keys)
{
    QList<int> codes;
    for (const QKeySequence &seq : keys)
        if (!seq.isEmpty()) codes.append(seq[0].toCombined());
    for (QsciCommand *cmd : standardCommands()->commands()) {
        if (codes.contains(cmd->key())) cmd->setKey(0);
        if (codes.contains(cmd->alternateKey())) cmd->setAlternateKey(0);
    }
}

// With the reduced event mask the widget reports only the "before"
// notifications, and no change signal at all. They tell what is about to
// change; the listeners hear of it once the edit is over, because the widget
// refuses edits made while it is notifying (the automatic corrections make
// such edits): at the end of our own entry points (EditScope), or from the
// event loop for edits the widget makes by itself.
void TextArea::onModified(int position, int type, const char *, int length)
{
    ++m_edits;
    if (m_bulk || !(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE))) return;
    // The signal carries positions and lengths as int; documents stay below
    // 4 GB (kLargestDocument), so read as unsigned they are exact.
    const qsizetype at = qsizetype(quint32(position)), count = qsizetype(quint32(length));
    // An earlier insertion is complete by now and can be counted.
    countPendingInsert();
    m_styler->editedAt(at);
    if (type & SC_MOD_BEFOREINSERT) {
        // Recorded once it is complete: the notification has no text yet.
        m_pendingInsertAt = at;
        m_pendingInsertLength = count;
        m_pendingInsertSource = m_source;
        m_pendingInsertSelection = rawSelection();
    } else {
        // The history hears of a deletion while the text is still there.
        record(m_source, at, rangeView(at, count), QByteArrayView(), rawSelection());
        m_characters -= charsBetween(at, at + count);
    }
    m_changed = true;
    if (m_depth == 0 && !m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &TextArea::flushChange, Qt::QueuedConnection);
    }
}

void TextArea::countPendingInsert()
{
    if (m_pendingInsertLength <= 0) return;
    const qsizetype at = m_pendingInsertAt, length = m_pendingInsertLength;
    m_pendingInsertLength = 0;
    m_characters += charsBetween(at, at + length);
    record(m_pendingInsertSource, at, QByteArrayView(), rangeView(at, length),
           m_pendingInsertSelection);
}

QByteArray TextArea::encode(const QString &text) const
{
    return isUtf8() ? text.toUtf8() : text.toLatin1();
}

QString TextArea::decode(const QByteArray &bytes) const
{
    return isUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

qsizetype TextArea::caretBytes() const
{
    return send(SCI_GETCURRENTPOS);
}

qsizetype TextArea::anchorBytes() const
{
    return send(SCI_GETANCHOR);
}

QByteArrayView TextArea::rangeView(qsizetype from, qsizetype length) const
{
    if (length <= 0) return QByteArrayView();
    return QByteArrayView(reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, from, length)),
                          length);
}

QByteArray TextArea::range(qsizetype from, qsizetype to) const
{
    if (to <= from) return QByteArray();
    // The range pointer moves the widget's gap only when the range spans it.
    const char *data = reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, from, to - from));
    return QByteArray(data, to - from);
}

qsizetype TextArea::charsBetween(qsizetype from, qsizetype to) const
{
    if (!isUtf8()) return to - from;
    return send(SCI_COUNTCHARACTERS, from, to);
}

qsizetype TextArea::byteAt(qsizetype characters) const
{
    if (!isUtf8()) return std::clamp<qsizetype>(characters, 0, send(SCI_GETLENGTH));
    if (characters >= m_characters) return send(SCI_GETLENGTH);
    return send(SCI_POSITIONRELATIVE, 0, characters);
}

QString TextArea::text() const
{
    return decode(bytes());
}

void TextArea::setText(const QString &text)
{
    setBytes(encode(text), isUtf8());
}

// A generator's new text for the whole document: one edit of the stretch
// that differs, so that undoing it moves no more than that.
void TextArea::setBytes(const QByteArray &bytes, bool utf8)
{
    if (utf8 != isUtf8()) return load(bytes, utf8);
    const Span d = differingSpan(bytes);
    replaceBytes(d.from, d.to, QByteArrayView(bytes).sliced(d.from, d.otherTo - d.from));
    send(SCI_GOTOPOS, 0);
}

void TextArea::replaceDocument(const QByteArray &bytes, bool utf8)
{
    if (bytes.size() > kColouringLimit) {
        const std::unique_ptr<Loader> loader = startLoad(bytes.size());
        if (loader && loader->append(bytes))
            return loader->commit(utf8, CountCharacters(bytes, utf8));
    }
    setBytesInPlace(bytes, utf8);
    notifyReplaced();
}

void TextArea::setBytesInPlace(const QByteArray &bytes, bool utf8)
{
    // A large text's document goes with it; a fresh one takes this text.
    if (!hasStyleBytes())
        adoptDocument(
            reinterpret_cast<void *>(send(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_DEFAULT)),
            isUtf8(), 0);
    // Decided before the text goes in: a huge document is never styled.
    applyColouring(m_wantColouring && bytes.size() <= kColouringLimit);
    ++m_edits;
    m_bulk = true;
    if (utf8 != isUtf8()) setUtf8(utf8);
    send(SCI_CLEARALL);
    // Room to type in before the text goes in: otherwise the first keys
    // copy the whole text (and its styles) into a larger buffer, 100 ms on
    // 50 MB.
    send(SCI_ALLOCATE, bytes.size() + bytes.size() / 8 + 64 * 1024);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    send(SCI_GOTOPOS, 0);
    send(SCI_EMPTYUNDOBUFFER);
    m_characters = CountCharacters(bytes, utf8);
    m_pendingInsertLength = 0;
    m_bulk = false;
    m_changed = false;
    if (m_lexer) m_styler->start(); // nothing of the new text is coloured yet
    updateLineNumberWidth();
    notifyChanged();
}

qsizetype TextArea::selStart() const
{
    return charsBetween(0, std::min(caretBytes(), anchorBytes()));
}

qsizetype TextArea::selLength() const
{
    const qsizetype a = caretBytes(), b = anchorBytes();
    return charsBetween(std::min(a, b), std::max(a, b));
}

void TextArea::selectNone()
{
    send(SCI_GOTOPOS, std::min(caretBytes(), anchorBytes()));
}

qsizetype TextArea::selectionByteLength() const
{
    return std::abs(caretBytes() - anchorBytes());
}

QString TextArea::selectedText() const
{
    const qsizetype a = caretBytes(), b = anchorBytes();
    return decode(range(std::min(a, b), std::max(a, b)));
}

QString TextArea::selectionPrefix(int n) const
{
    const qsizetype a = caretBytes(), b = anchorBytes();
    const qsizetype from = std::min(a, b), to = std::max(a, b);
    qsizetype end = isUtf8() ? send(SCI_POSITIONRELATIVE, from, n) : from + n;
    if (end <= from || end > to) end = to;
    return decode(range(from, end));
}

QByteArrayView TextArea::byteView() const
{
    const char *data = reinterpret_cast<const char *>(send(SCI_GETCHARACTERPOINTER));
    return QByteArrayView(data, send(SCI_GETLENGTH));
}

qsizetype TextArea::selectionStartByte() const
{
    return std::min(caretBytes(), anchorBytes());
}

qsizetype TextArea::selectionEndByte() const
{
    return std::max(caretBytes(), anchorBytes());
}

void TextArea::selectBytes(qsizetype from, qsizetype to)
{
    send(SCI_SETSEL, from, to);
    // The start first, when the whole range does not fit.
    send(SCI_SCROLLRANGE, to, from);
}

void TextArea::replaceBytes(qsizetype from, qsizetype to, QByteArrayView with)
{
    EditScope scope(this);
    // Counted here rather than from the notifications: the widget's own count
    // walks both ranges a character at a time, a second or more over 50 MB.
    countPendingInsert();
    const char *old = reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, from, to - from));
    record(m_source, from, QByteArrayView(old, to - from), with, rawSelection());
    m_styler->editedAt(from);
    const qsizetype removed = CountCharacters(QByteArray::fromRawData(old, to - from), isUtf8());
    const qsizetype added =
        CountCharacters(QByteArray::fromRawData(with.data(), with.size()), isUtf8());
    ++m_edits;
    m_bulk = true;
    send(SCI_SETTARGETSTART, from);
    send(SCI_SETTARGETEND, to);
    // The widget insists on a pointer, even for nothing.
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(with.size()),
                  with.isEmpty() ? "" : with.data());
    m_bulk = false;
    m_characters += added - removed;
    m_changed = true;
    send(SCI_GOTOPOS, from + with.size());
}

void TextArea::setSelection(qsizetype start, qsizetype length)
{
    const qsizetype from = byteAt(start);
    const qsizetype to =
        isUtf8() ? (length > 0 ? byteAt(start + length) : from) : byteAt(start + length);
    send(SCI_SETSEL, from, to);
}

void TextArea::replaceSelection(const QString &text)
{
    EditScope scope(this);
    // Through the target with an explicit length: the selection call takes a
    // C string and would stop at a NUL character.
    const QByteArray data = encode(text);
    const qsizetype from = std::min(caretBytes(), anchorBytes());
    send(SCI_SETTARGETSTART, from);
    send(SCI_SETTARGETEND, std::max(caretBytes(), anchorBytes()));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(data.size()), data.constData());
    send(SCI_GOTOPOS, from + data.size());
}

void TextArea::moveCaret(qsizetype delta)
{
    const qsizetype caret = caretBytes();
    qsizetype target;
    if (!isUtf8()) {
        target = std::clamp<qsizetype>(caret + delta, 0, send(SCI_GETLENGTH));
    } else {
        target = send(SCI_POSITIONRELATIVE, caret, delta);
        if (target == 0 && delta > 0) target = send(SCI_GETLENGTH);
    }
    send(SCI_GOTOPOS, target);
}

QString TextArea::textBeforeCaret(int n) const
{
    const qsizetype caret = caretBytes();
    const qsizetype from =
        isUtf8() ? send(SCI_POSITIONRELATIVE, caret, -n) : std::max<qsizetype>(0, caret - n);
    return decode(range(from, caret));
}

void TextArea::replaceBeforeCaret(int n, const QString &with)
{
    EditScope scope(this);
    const qsizetype caret = caretBytes();
    const qsizetype from =
        isUtf8() ? send(SCI_POSITIONRELATIVE, caret, -n) : std::max<qsizetype>(0, caret - n);
    const QByteArray data = encode(with);
    send(SCI_SETTARGETSTART, from);
    send(SCI_SETTARGETEND, caret);
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(data.size()), data.constData());
    send(SCI_GOTOPOS, from + data.size());
}

TextModel::RawSelection TextArea::rawSelection() const
{
    return {anchorBytes(), caretBytes()};
}

void TextArea::setRawSelection(const RawSelection &selection)
{
    const qsizetype size = send(SCI_GETLENGTH);
    send(SCI_SETSEL, std::min(selection.anchor, size), std::min(selection.caret, size));
}

void TextArea::rawReplace(qsizetype at, qsizetype length, QByteArrayView with)
{
    replaceBytes(at, at + length, with);
}

void TextArea::keyReleaseEvent(QKeyEvent *event)
{
    QsciScintilla::keyReleaseEvent(event);
    emit userActivity();
}

void TextArea::mouseReleaseEvent(QMouseEvent *event)
{
    QsciScintilla::mouseReleaseEvent(event);
    emit userActivity();
}

qsizetype TextArea::length() const
{
    const_cast<TextArea *>(this)->countPendingInsert();
    return m_characters;
}

void TextArea::setColouring(bool on)
{
    m_wantColouring = on;
    applyColouring(on);
}

void TextArea::applyColouring(bool on)
{
    if (on == colouring()) return;
    m_viewKey = MarksKey(); // the marks of the view go with the colouring
    if (on) {
        if (!hasStyleBytes()) makeStyleable();
        m_lexer = MakeHtmlLexer(this, font());
        setLexer(m_lexer);
        // Styling catches up with the view between events: a jump into a
        // large document, or an edit high up in it, never waits for the
        // whole stretch before the view to be styled.
        send(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
        m_styler->start();
        applyFolding();
    } else {
        m_styler->stop();
        setLexer(nullptr);
        delete m_lexer;
        m_lexer = nullptr;
        send(SCI_CLEARDOCUMENTSTYLE);
        for (int indicator = kBadEntityIndicator; indicator <= kLastCssIndicator; ++indicator) {
            send(SCI_SETINDICATORCURRENT, indicator);
            send(SCI_INDICATORCLEARRANGE, 0, send(SCI_GETLENGTH));
        }
        // Back to black on white in the current face.
        setPaper(Qt::white);
        setColor(Qt::black);
        setFont(font());
        applyFolding();
    }
    emit colouringChanged(on);
}

void TextArea::setWordWrap(bool on)
{
    setWrapMode(on ? WrapWord : WrapNone);
}

void TextArea::setCodeFolding(bool on)
{
    m_folding = on;
    applyFolding();
}

void TextArea::applyFolding()
{
    const bool on = m_folding && m_lexer;
    if (!on && folding() == NoFoldStyle) return;
    if (on) {
        // The lexer's folds: elements, and comments and script blocks too.
        send(SCI_SETPROPERTY, reinterpret_cast<quintptr>("fold"), reinterpret_cast<quintptr>("1"));
        send(SCI_SETPROPERTY, reinterpret_cast<quintptr>("fold.html"),
             reinterpret_cast<quintptr>("1"));
        send(SCI_SETPROPERTY, reinterpret_cast<quintptr>("fold.hypertext.comment"),
             reinterpret_cast<quintptr>("1"));
        send(SCI_SETPROPERTY, reinterpret_cast<quintptr>("fold.compact"),
             reinterpret_cast<quintptr>("0"));
    } else {
        // Nothing stays hidden in a fold that can no longer be opened.
        send(SCI_FOLDALL, SC_FOLDACTION_EXPAND);
        send(SCI_SHOWLINES, 0, std::max<long>(0, send(SCI_GETLINECOUNT) - 1));
    }
    setFolding(on ? BoxedTreeFoldStyle : NoFoldStyle, 2);
    if (on) setFoldMarginColors(QColor(0xf2, 0xf2, 0xf2), QColor(0xf2, 0xf2, 0xf2));
}

void TextArea::lexNewDocument()
{
    send(SCI_SETLEXERLANGUAGE, 0, reinterpret_cast<quintptr>(m_lexer->lexer()));
    for (int set = 0; set <= 8; ++set) { // KEYWORDSET_MAX
        const char *words = m_lexer->keywords(set + 1);
        send(SCI_SETKEYWORDS, set, reinterpret_cast<quintptr>(words ? words : ""));
    }
    m_lexer->refreshProperties();
    applyFolding();
    m_styler->start();
}

void TextArea::setLineNumbers(bool on)
{
    m_lineNumbers = on;
    m_lineDigits = 0;
    updateLineNumberWidth();
}

void TextArea::updateLineNumberWidth()
{
    if (!m_lineNumbers) {
        setMarginWidth(0, 0);
        return;
    }
    // One digit more than the largest number needs, for a little room.
    const int digits = int(QString::number(send(SCI_GETLINECOUNT)).size());
    if (digits == m_lineDigits) return;
    m_lineDigits = digits;
    setMarginWidth(0, QString(std::max(digits, 2) + 1, QLatin1Char('9')));
}

qsizetype TextArea::colouredInOrder() const
{
    return m_styler->done();
}

// Typing moves the widget's gap to the caret: after a jump far back in a
// large text the first key would move tens of megabytes at once (20 ms at
// 50 MB, 200 ms at 1 GB). While the window is idle it goes a few megabytes at
// a time instead; reading a stretch that spans the gap moves it to the
// stretch's start.
void TextArea::moveGapTowardsCaret()
{
    constexpr qsizetype kStep = 4 * 1024 * 1024;
    const qsizetype gap = send(SCI_GETGAPPOSITION), caret = caretBytes();
    if (caret >= gap) return;
    const qsizetype to = std::max(caret, gap - kStep);
    send(SCI_GETRANGEPOINTER, to, gap - to + 1);
    if (to > caret) m_gapTimer->start();
}

void TextArea::paintEvent(QPaintEvent *event)
{
    m_styler->beforePaint();
    if (send(SCI_GETGAPPOSITION) - caretBytes() > 256 * 1024 && !m_gapTimer->isActive())
        m_gapTimer->start();
    // Drawing the caret draws its line again: on a line of megabytes a
    // blinking caret would keep the window busy, so it stays lit there.
    const qsizetype caretLine = send(SCI_LINEFROMPOSITION, caretBytes());
    const int period = send(SCI_LINELENGTH, caretLine) > kSteadyCaretLine ? 0 : m_caretPeriod;
    if (period != send(SCI_GETCARETPERIOD)) send(SCI_SETCARETPERIOD, period);
    QsciScintilla::paintEvent(event);
}

void TextArea::changeEvent(QEvent *event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    // The colouring keeps its own face for every style; the margin follows.
    if (m_lexer) m_lexer->setFont(font(), -1);
    setMarginsFont(font());
    m_lineDigits = 0;
    updateLineNumberWidth();
}
