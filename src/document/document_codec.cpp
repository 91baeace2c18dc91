#include "document/document_codec.h"

#include <cstdint>
#include <cstring>

namespace
{

// The first `c` in [from, end), or end.
const char *find(const char *from, const char *end, char c)
{
    if (from == end) return end;
    const void *hit = std::memchr(from, c, size_t(end - from));
    return hit ? static_cast<const char *>(hit) : end;
}

// Bytes whose flag is set, counted eight at a time: wordFlags gives 0x01 in
// each byte of a word that counts, byteFlag the same for one byte. Per-byte
// counters are summed before any could pass 255.
template <typename WordFlags, typename ByteFlag>
qsizetype countFlagged(const char *p, qsizetype size, WordFlags wordFlags, ByteFlag byteFlag)
{
    constexpr quint64 evenBytes = 0x00FF00FF00FF00FFULL;
    qsizetype n = 0;
    qsizetype i = 0;
    while (i + 8 <= size) {
        quint64 counters = 0;
        for (int k = 0; k < 255 && i + 8 <= size; ++k, i += 8) {
            quint64 w;
            std::memcpy(&w, p + i, 8);
            counters += wordFlags(w);
        }
        counters = (counters & evenBytes) + ((counters >> 8) & evenBytes);
        n += qsizetype((counters * 0x0001000100010001ULL) >> 48);
    }
    for (; i < size; ++i)
        n += byteFlag(static_cast<unsigned char>(p[i]));
    return n;
}

constexpr quint64 kHighBits = 0x8080808080808080ULL;

// Bytes 10xxxxxx.
qsizetype countContinuations(const char *p, qsizetype size)
{
    return countFlagged(
        p, size, [](quint64 w) { return (w & ~(w << 1) & kHighBits) >> 7; },
        [](unsigned char b) { return (b & 0xC0) == 0x80; });
}

// Bytes 1xxxxxxx.
qsizetype countHigh(const char *p, qsizetype size)
{
    return countFlagged(
        p, size, [](quint64 w) { return (w & kHighBits) >> 7; },
        [](unsigned char b) { return b >= 0x80; });
}

// The line-end bytes of a stretch and whether any byte is 0x80 or above, in
// one pass: per-lane 8-bit counters the compiler keeps in vector registers,
// summed before any could wrap. A CR LF counts when both bytes are inside.
struct ByteCensus {
    qsizetype cr = 0, lf = 0, crlf = 0;
    bool high = false;
};

ByteCensus takeCensus(const char *bytes, qsizetype size)
{
    constexpr int kLanes = 16;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    ByteCensus n;
    unsigned char any = 0;
    qsizetype i = 0;
    // Each block looks at the byte behind it for the LF of a CR LF.
    while (size - i > kLanes) {
        quint8 cr[kLanes] = {}, lf[kLanes] = {}, crlf[kLanes] = {}, high[kLanes] = {};
        for (int k = 0; k < 255 && size - i > kLanes; ++k, i += kLanes) {
            for (int j = 0; j < kLanes; ++j) {
                const quint8 b = p[i + j];
                cr[j] += b == '\r';
                lf[j] += b == '\n';
                crlf[j] += (b == '\r') & (p[i + j + 1] == '\n');
                high[j] |= b;
            }
        }
        for (int j = 0; j < kLanes; ++j) {
            n.cr += cr[j];
            n.lf += lf[j];
            n.crlf += crlf[j];
            any |= high[j];
        }
    }
    for (; i < size; ++i) {
        n.cr += p[i] == '\r';
        n.lf += p[i] == '\n';
        n.crlf += p[i] == '\r' && i + 1 < size && p[i + 1] == '\n';
        any |= p[i];
    }
    n.high = any & 0x80;
    return n;
}

// Bytes of the UTF-8 sequence a byte that is no continuation byte starts.
qsizetype sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// How many of the last bytes begin a sequence that runs past the end (0 to 3).
qsizetype incompleteTail(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype k = 1; k <= qMin<qsizetype>(3, size); ++k) {
        const auto b = static_cast<unsigned char>(bytes[size - k]);
        if ((b & 0xC0) != 0x80) return sequenceLength(b) > k ? k : 0;
    }
    return 0;
}

// Room for `more` bytes, growing by doubling when out keeps growing.
void reserveMore(QByteArray *out, qsizetype more)
{
    const qsizetype wanted = out->size() + more;
    if (wanted > out->capacity()) out->reserve(qMax(wanted, 2 * out->capacity()));
}

} // namespace

qsizetype CountCharacters(const QByteArray &bytes, bool utf8)
{
    if (!utf8) return bytes.size();
    return bytes.size() - countContinuations(bytes.constData(), bytes.size());
}

void DocumentDecoder::feed(QByteArrayView piece, QByteArray *out)
{
    if (piece.isEmpty()) return;
    ByteCensus census = takeCensus(piece.data(), piece.size());
    scan(piece, census.high);
    const char *p = piece.data();
    const char *const end = p + piece.size();
    if (out) reserveMore(out, piece.size() + census.cr + census.lf + 2);
    if (m_pendingCr) {
        m_pendingCr = false;
        const bool lf = *p == '\n';
        (lf ? m_sawCrLf : m_sawCr) = true;
        p += lf;
        census.lf -= lf;
        put(out, "\r\n", 2);
    }
    // A CR at the end waits for the next piece.
    m_pendingCr = p < end && end[-1] == '\r';
    const char *const stop = end - m_pendingCr;
    const qsizetype loneCr = census.cr - census.crlf - m_pendingCr;
    const qsizetype loneLf = census.lf - census.crlf;
    m_sawCrLf = m_sawCrLf || census.crlf > 0;
    m_sawCr = m_sawCr || loneCr > 0;
    m_sawLf = m_sawLf || loneLf > 0;
    if (!out) {
        // A survey: the size of the text, and how it ends, without the text.
        if (p == stop) return;
        m_textSize += (stop - p) + loneCr + loneLf;
        m_lastOut = stop[-1] == '\r' ? '\n' : stop[-1];
    } else if (loneCr + loneLf == 0) {
        put(out, p, stop - p);
    } else {
        convert(out, p, stop);
    }
}

// CR LF stays in the run; a lone CR or LF ends it and becomes CR LF. The byte
// at `to` is no LF (the end of the piece, or a CR held back).
void DocumentDecoder::convert(QByteArray *out, const char *from, const char *to)
{
    const char *run = from;
    const char *cr = find(from, to, '\r');
    const char *lf = find(from, to, '\n');
    while (cr != to || lf != to) {
        if (lf < cr) {
            put(out, run, lf - run);
            put(out, "\r\n", 2);
            run = lf + 1;
            lf = find(run, to, '\n');
            continue;
        }
        if (cr + 1 < to && cr[1] == '\n') {
            lf = find(cr + 2, to, '\n');
        } else {
            put(out, run, cr - run);
            put(out, "\r\n", 2);
            run = cr + 1;
        }
        cr = find(cr + 1, to, '\r');
    }
    put(out, run, to - run);
}

void DocumentDecoder::finish(QByteArray *out)
{
    if (m_pendingCr) {
        m_pendingCr = false;
        m_sawCr = true;
        put(out, "\r\n", 2);
    }
    if (m_textSize > 0 && m_lastOut != '\n') put(out, "\r\n", 2);
    // A sequence cut by the end of the file.
    if (m_carrySize > 0) m_utf8 = false;
    m_carrySize = 0;
}

LineEnd DocumentDecoder::lineEnd() const
{
    if (m_sawLf && !m_sawCr && !m_sawCrLf) return LineEnd::Lf;
    if (m_sawCr && !m_sawLf && !m_sawCrLf) return LineEnd::Cr;
    return LineEnd::CrLf;
}

qsizetype DocumentDecoder::characters() const
{
    return m_utf8 ? m_textSize - m_continuations : m_textSize;
}

// The text differs from the file only by added ASCII bytes beside ASCII
// bytes, so the file's bytes tell its encoding and its continuation bytes. A
// piece without high bytes is ASCII: valid, unless it cuts a sequence short.
void DocumentDecoder::scan(QByteArrayView piece, bool high)
{
    if (!m_sawNul) m_sawNul = std::memchr(piece.data(), 0, size_t(piece.size())) != nullptr;
    if (!high) {
        if (m_utf8 && m_carrySize > 0) checkUtf8(piece);
        return;
    }
    m_highBytes += countHigh(piece.data(), piece.size());
    if (!m_utf8) return;
    checkUtf8(piece);
    m_continuations += countContinuations(piece.data(), piece.size());
}

// The text is valid UTF-8 when every stretch between sequence boundaries is:
// the pieces are checked up to their last complete sequence, and the cut one
// (at most 3 bytes) is checked once the next piece completes it.
void DocumentDecoder::checkUtf8(QByteArrayView piece)
{
    if (m_carrySize > 0) {
        const qsizetype length = sequenceLength(static_cast<unsigned char>(m_carry[0]));
        const qsizetype take = qMin(length - m_carrySize, piece.size());
        std::memcpy(m_carry + m_carrySize, piece.data(), size_t(take));
        m_carrySize += take;
        piece = piece.sliced(take);
        if (m_carrySize < length) return;
        m_carrySize = 0;
        m_utf8 = QByteArrayView(m_carry, length).isValidUtf8();
        if (!m_utf8) return;
    }
    const qsizetype tail = incompleteTail(piece);
    m_utf8 = piece.chopped(tail).isValidUtf8();
    std::memcpy(m_carry, piece.data() + piece.size() - tail, size_t(tail));
    m_carrySize = tail;
}

void DocumentDecoder::put(QByteArray *out, const char *bytes, qsizetype size)
{
    if (size == 0) return;
    if (out) out->append(bytes, size);
    m_textSize += size;
    m_lastOut = bytes[size - 1];
}

DocumentEncoder::DocumentEncoder(LineEnd lineEnd)
    : m_end(lineEnd == LineEnd::Lf   ? "\n"
            : lineEnd == LineEnd::Cr ? "\r"
                                     : "\r\n")
{
}

void DocumentEncoder::feed(QByteArrayView piece, QByteArray *out)
{
    if (piece.isEmpty()) return;
    if (piece.size() == 1) {
        m_last[0] = m_last[1];
        m_last[1] = piece[0];
    } else {
        m_last[0] = piece[piece.size() - 2];
        m_last[1] = piece[piece.size() - 1];
    }
    reserveMore(out, piece.size() + 2);
    if (m_end == "\r\n") {
        out->append(piece);
        return;
    }
    const char *p = piece.data();
    const char *const end = p + piece.size();
    if (m_pendingCr) {
        m_pendingCr = false;
        const bool lf = *p == '\n';
        out->append(lf ? m_end : QByteArrayView("\r"));
        p += lf;
    }
    const char *run = p;
    for (const char *cr = find(p, end, '\r'); cr != end; cr = find(cr + 1, end, '\r')) {
        if (cr + 1 == end) {
            out->append(run, cr - run);
            run = end;
            m_pendingCr = true;
            break;
        }
        if (cr[1] != '\n') continue;
        out->append(run, cr - run);
        out->append(m_end);
        run = cr + 2;
        ++cr;
    }
    out->append(run, end - run);
}

// The text gets a final CR LF unless it ends with one, so a text ending with a
// lone CR ends with CR and the line end.
void DocumentEncoder::finish(QByteArray *out)
{
    if (m_pendingCr) out->append('\r');
    m_pendingCr = false;
    if (m_last[0] != '\r' || m_last[1] != '\n') out->append(m_end);
}

DecodedDocument DecodeDocument(const QByteArray &file)
{
    DocumentDecoder decoder;
    DecodedDocument doc;
    decoder.feed(file, &doc.text);
    decoder.finish(&doc.text);
    // Decoding only adds bytes: the same size is the same bytes, kept once.
    if (doc.text.size() == file.size()) doc.text = file;
    doc.utf8 = decoder.isUtf8();
    doc.lineEnd = decoder.lineEnd();
    doc.characters = decoder.characters();
    return doc;
}

QByteArray EncodeDocument(const QByteArray &text, LineEnd lineEnd)
{
    // What the encoder gives, without copying.
    if (lineEnd == LineEnd::CrLf && text.endsWith("\r\n")) return text;
    DocumentEncoder encoder(lineEnd);
    QByteArray out;
    encoder.feed(text, &out);
    encoder.finish(&out);
    return out;
}
