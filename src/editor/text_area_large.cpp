// The document behind the text area: large texts in documents of their own,
// reading and copying without moving the widget's gap, and undo that touches
// only what differs.
#include "editor/text_area.h"

#include "document/document_codec.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

// The widget's interface for filling a document before it is shown. Its
// header is not installed with the widget; these are its entries, in order.
// Outside an unnamed namespace: there the compiler would know that no class
// of this program implements it and turn every call into a failure.
class ScintillaLoader
{
public:
    virtual int Release() = 0;
    virtual int AddData(const char *data, std::ptrdiff_t length) = 0;
    virtual void *ConvertToDocument() = 0;

protected:
    ~ScintillaLoader() = default;
};

namespace
{

// Calls through that declaration reach the widget's own class, which the
// sanitizer's dynamic type check cannot relate to it.
#if defined(__clang__)
#define VELTRANO_NO_VPTR_CHECK __attribute__((no_sanitize("vptr")))
#else
#define VELTRANO_NO_VPTR_CHECK
#endif

// Pieces handed to the widget at once.
constexpr qsizetype kAddSlice = 64 * 1024 * 1024;
// Room for typing in a large document at the least.
constexpr qsizetype kLeastRoom = 4 * 1024 * 1024;
// From this size on, a document's text goes straight into the widget's own.
constexpr qsizetype kStreamFrom = 1024 * 1024;
// Beyond this the document needs 64-bit line positions.
constexpr qsizetype kLargeTextFrom = 0x7fffffff;

constexpr qsizetype kBlock = 4096;

qsizetype commonPrefix(const char *a, const char *b, qsizetype n)
{
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(a + i, b + i, kBlock) == 0)
        i += kBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// aEnd and bEnd point behind the bytes compared.
qsizetype commonSuffix(const char *aEnd, const char *bEnd, qsizetype n)
{
    qsizetype i = 0;
    while (i + kBlock <= n && std::memcmp(aEnd - i - kBlock, bEnd - i - kBlock, kBlock) == 0)
        i += kBlock;
    while (i < n && aEnd[-i - 1] == bEnd[-i - 1])
        ++i;
    return i;
}

// Memory for a copy of a large text, in huge pages where the system gives
// them on request: a gigabyte then faults in 512 times instead of 262,144,
// which takes the copy from about 0.65 s to little more than the copying.
QByteArray freshBuffer(qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    constexpr quintptr kHugePage = 2 * 1024 * 1024;
    if (size < 16 * qsizetype(kHugePage)) return out;
    const auto begin = reinterpret_cast<quintptr>(out.data());
    const quintptr from = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const quintptr to = (begin + quintptr(size)) & ~(kHugePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    return out;
}

} // namespace

class TextArea::LargeLoader : public TextModel::Loader
{
public:
    LargeLoader(TextArea *area, ScintillaLoader *loader, bool styled)
        : m_area(area), m_loader(loader), m_styled(styled)
    {
    }
    VELTRANO_NO_VPTR_CHECK ~LargeLoader() override
    {
        if (m_loader) m_loader->Release();
    }
    VELTRANO_NO_VPTR_CHECK bool append(QByteArrayView bytes) override
    {
        for (qsizetype at = 0; at < bytes.size(); at += kAddSlice)
            if (m_loader->AddData(bytes.data() + at, std::min(kAddSlice, bytes.size() - at)) != 0)
                return false;
        return true;
    }
    VELTRANO_NO_VPTR_CHECK void commit(bool utf8, qsizetype characters) override
    {
        // A document with a style byte per character is coloured as the one
        // it replaces was; one without is not coloured.
        if (!m_styled) m_area->applyColouring(false);
        m_area->adoptDocument(take(), utf8, characters);
        if (m_styled && m_area->colouring()) m_area->lexNewDocument();
        m_area->notifyReplaced();
        m_area->notifyChanged();
    }
    // The filled document, handed over.
    VELTRANO_NO_VPTR_CHECK void *take()
    {
        void *document = m_loader->ConvertToDocument();
        m_loader = nullptr;
        return document;
    }

private:
    TextArea *m_area;
    ScintillaLoader *m_loader;
    bool m_styled;
};

std::unique_ptr<TextModel::Loader> TextArea::startLoad(qsizetype expectedBytes)
{
    // A small text is gathered and set whole. A larger one goes straight
    // into a document of its own: a copy of it gathered first would make the
    // open's peak a whole text higher.
    if (expectedBytes < kStreamFrom) return TextModel::startLoad(expectedBytes);
    // Style bytes only for a document that is to be coloured now: switched
    // on later, colouring moves the text into a document that has them.
    const bool styled = m_wantColouring && expectedBytes <= kColouringLimit;
    return makeLoader(expectedBytes,
                      styled ? SC_DOCUMENTOPTION_DEFAULT : SC_DOCUMENTOPTION_STYLES_NONE);
}

std::unique_ptr<TextArea::LargeLoader> TextArea::makeLoader(qsizetype expectedBytes, int options)
{
    // Room beyond the text, so that typing never waits for the whole buffer
    // to be copied into a larger one: the widget clears all of it, which
    // costs time and memory, and even a 1% share is megabytes of typing.
    const qsizetype room = expectedBytes + std::max(kLeastRoom, expectedBytes / 128);
    if (room >= kLargeTextFrom) options |= SC_DOCUMENTOPTION_TEXT_LARGE;
    auto *loader = reinterpret_cast<ScintillaLoader *>(send(SCI_CREATELOADER, room, options));
    if (!loader) return nullptr;
    return std::make_unique<LargeLoader>(this, loader,
                                         !(options & SC_DOCUMENTOPTION_STYLES_NONE));
}

bool TextArea::hasStyleBytes() const
{
    return !(send(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_STYLES_NONE);
}

void TextArea::adoptDocument(void *document, bool utf8, qsizetype characters)
{
    m_bulk = true;
    // The widget holds on to the document it started with for as long as it
    // lives: emptied, that one keeps no memory.
    if (!m_adopted) send(SCI_CLEARALL);
    m_adopted = true;
    const auto pointer = static_cast<long>(reinterpret_cast<quintptr>(document));
    send(SCI_SETDOCPOINTER, 0, pointer);
    send(SCI_RELEASEDOCUMENT, 0, pointer); // the widget's reference is the only one
    // What belongs to the document rather than to the view.
    setUtf8(utf8);
    send(SCI_SETEOLMODE, SC_EOL_CRLF);
    send(SCI_SETUNDOCOLLECTION, 0);
    send(SCI_GOTOPOS, 0);
    m_characters = characters;
    m_pendingInsertLength = 0;
    m_bulk = false;
    m_changed = false;
    updateLineNumberWidth();
}

TextArea::Parked &TextArea::Parked::operator=(Parked &&other) noexcept
{
    std::swap(m_document, other.m_document);
    std::swap(m_owner, other.m_owner);
    m_utf8 = other.m_utf8;
    m_colouring = other.m_colouring;
    m_characters = other.m_characters;
    m_caret = other.m_caret;
    m_anchor = other.m_anchor;
    m_firstLine = other.m_firstLine;
    m_xOffset = other.m_xOffset;
    return *this;
}

TextArea::Parked::~Parked()
{
    // Without its text area the program is ending, and the memory with it.
    if (m_document && m_owner)
        m_owner->send(SCI_RELEASEDOCUMENT, 0, reinterpret_cast<quintptr>(m_document));
}

TextArea::Parked TextArea::blankDocument(TextArea &area)
{
    Parked blank;
    blank.m_owner = &area;
    blank.m_document =
        reinterpret_cast<void *>(area.send(SCI_CREATEDOCUMENT, 0, SC_DOCUMENTOPTION_DEFAULT));
    blank.m_colouring = area.m_wantColouring;
    return blank;
}

void TextArea::swapDocument(Parked &parked)
{
    completeEdits();
    flushChange();
    Parked out;
    out.m_owner = this;
    out.m_document = reinterpret_cast<void *>(send(SCI_GETDOCPOINTER));
    send(SCI_ADDREFDOCUMENT, 0, reinterpret_cast<quintptr>(out.m_document));
    out.m_utf8 = isUtf8();
    out.m_colouring = colouring();
    out.m_characters = m_characters;
    out.m_caret = caretBytes();
    out.m_anchor = anchorBytes();
    out.m_firstLine = firstVisibleLine();
    out.m_xOffset = int(send(SCI_GETXOFFSET));
    m_bulk = true;
    m_adopted = true; // the first document may be parked: never cleared
    const auto pointer = static_cast<long>(reinterpret_cast<quintptr>(parked.m_document));
    send(SCI_SETDOCPOINTER, 0, pointer);
    setUtf8(parked.m_utf8);
    send(SCI_SETEOLMODE, SC_EOL_CRLF);
    send(SCI_SETUNDOCOLLECTION, 0);
    m_characters = parked.m_characters;
    m_pendingInsertLength = 0;
    m_bulk = false;
    m_changed = false;
    updateLineNumberWidth();
    // The parked document keeps its colours; the one shown gets the lexer's
    // words and properties of its own, and is coloured as it comes into view.
    const bool colour = m_wantColouring && hasStyleBytes() &&
                        (parked.m_colouring || send(SCI_GETLENGTH) <= kColouringLimit);
    if (colour && colouring()) {
        lexNewDocument();
    } else if (colour) {
        applyColouring(true);
    } else {
        applyColouring(false);
        send(SCI_CLEARDOCUMENTSTYLE); // colours from when it was last shown
    }
    send(SCI_SETSEL, parked.m_anchor, parked.m_caret);
    setFirstVisibleLine(parked.m_firstLine);
    send(SCI_SETXOFFSET, parked.m_xOffset);
    parked = std::move(out); // lets go of the shown document's parked reference
}

// Colouring needs a style byte per character: the text moves into a
// document that has them, where it was.
void TextArea::makeStyleable()
{
    const qsizetype caret = caretBytes(), anchor = anchorBytes();
    const int firstLine = firstVisibleLine();
    const qsizetype size = send(SCI_GETLENGTH);
    std::unique_ptr<LargeLoader> loader = makeLoader(size, SC_DOCUMENTOPTION_DEFAULT);
    if (!loader || !forEachPiece([&](QByteArrayView piece) { return loader->append(piece); }))
        return;
    adoptDocument(loader->take(), isUtf8(), m_characters);
    send(SCI_SETSEL, anchor, caret);
    setFirstVisibleLine(firstLine);
}

TextArea::Halves TextArea::halves() const
{
    const qsizetype size = send(SCI_GETLENGTH);
    const qsizetype gap = std::clamp<qsizetype>(send(SCI_GETGAPPOSITION), 0, size);
    const auto at = [this](qsizetype from, qsizetype length) {
        return QByteArrayView(
            reinterpret_cast<const char *>(send(SCI_GETRANGEPOINTER, from, length)), length);
    };
    Halves h;
    if (gap > 0) h.before = at(0, gap);
    if (size > gap) h.after = at(gap, size - gap);
    return h;
}

bool TextArea::forEachPiece(const std::function<bool(QByteArrayView)> &visit) const
{
    const Halves h = halves();
    for (const QByteArrayView half : {h.before, h.after})
        for (qsizetype at = 0; at < half.size(); at += kPieceBytes)
            if (!visit(half.sliced(at, std::min(kPieceBytes, half.size() - at)))) return false;
    return true;
}

QByteArray TextArea::bytes() const
{
    const Halves h = halves();
    QByteArray out = freshBuffer(h.before.size() + h.after.size());
    copyBytes(&out);
    return out;
}

void TextArea::copyBytes(QByteArray *out) const
{
    const Halves h = halves();
    out->resize(h.before.size() + h.after.size());
    if (!h.before.isEmpty()) std::memcpy(out->data(), h.before.data(), h.before.size());
    if (!h.after.isEmpty())
        std::memcpy(out->data() + h.before.size(), h.after.data(), h.after.size());
}

TextArea::Span TextArea::differingSpan(QByteArrayView other) const
{
    const Halves h = halves();
    const qsizetype size = h.before.size() + h.after.size();
    qsizetype prefix = 0;
    for (const QByteArrayView part : {h.before, h.after}) {
        const qsizetype n = std::min(part.size(), other.size() - prefix);
        const qsizetype same = commonPrefix(part.data(), other.data() + prefix, n);
        prefix += same;
        if (same < part.size()) break;
    }
    const qsizetype limit = std::min(size, other.size()) - prefix;
    qsizetype suffix = 0;
    for (const QByteArrayView part : {h.after, h.before}) {
        const qsizetype n = std::min(part.size(), limit - suffix);
        const qsizetype same =
            commonSuffix(part.data() + part.size(), other.data() + other.size() - suffix, n);
        suffix += same;
        if (same < part.size()) break;
    }
    return {prefix, size - suffix, other.size() - suffix};
}
