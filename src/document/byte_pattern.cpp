#include "document/byte_pattern.h"

#include <QChar>
#include <QHash>
#include <QList>

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{

constexpr qsizetype kBackwardChunk = 64 * 1024;

// Every character whose simple case folding differs from itself, listed
// under that folding.
const QHash<char32_t, QList<char32_t>> &foldedFrom()
{
    static const QHash<char32_t, QList<char32_t>> table = []() {
        QHash<char32_t, QList<char32_t>> out;
        // No cased character lies beyond this.
        for (char32_t c = 0; c < 0x20000; ++c) {
            const char32_t folded = QChar::toCaseFolded(c);
            if (folded != c) out[folded].append(c);
        }
        return out;
    }();
    return table;
}

// The characters a pattern character matches when case is ignored. An ASCII
// letter matches its ASCII partner only: the Kelvin sign for "k" or the long
// s for "s" would make the commonest letters ones of several byte lengths.
QList<char32_t> caseVariants(char32_t c)
{
    if (c < 0x80) {
        const char32_t other = QChar::isUpper(c) ? QChar::toLower(c) : QChar::toUpper(c);
        return other == c ? QList<char32_t>{c} : QList<char32_t>{c, other};
    }
    const char32_t folded = QChar::toCaseFolded(c);
    QList<char32_t> out{c};
    if (folded != c) out.append(folded);
    for (const char32_t other : foldedFrom().value(folded))
        if (!out.contains(other)) out.append(other);
    return out;
}

// One character in the document's encoding; empty when it cannot hold it.
QByteArray encodeChar(char32_t c, bool utf8)
{
    if (!utf8) return c < 0x100 ? QByteArray(1, char(c)) : QByteArray();
    return QString::fromUcs4(&c, 1).toUtf8();
}

// How common a byte is in markup and prose, roughly: candidates are looked
// for through the pattern's rarest character.
int byteRank(unsigned char b)
{
    if (b >= 0x80) return 1;
    if (std::strchr(" etaoinsrhldcu<>/=\"\r\n\t", b) && b != 0) return 8;
    if (b >= 'a' && b <= 'z') return 4;
    if ((b >= '0' && b <= '9') || std::strchr(".,;:-'", b)) return 3;
    return 2;
}

// Positions holding one of a few bytes (the case forms of a character),
// visited from the front or from the back. A frequent byte is found by short
// memchr calls; a rare or missing one is only looked for as far as the next
// hit of the others, so a search that ends soon costs little.
class ByteScan
{
public:
    ByteScan(const char *data, qsizetype begin, qsizetype end, QByteArrayView bytes)
        : m_data(data), m_begin(begin), m_end(end)
    {
        for (const char value : bytes)
            m_bytes.push_back({value, -1, begin, end, kFirstWindow});
    }

    // The first position in [pos, end) holding one of the bytes, or end;
    // `pos` never decreases between calls.
    qsizetype next(qsizetype pos)
    {
        for (;;) {
            qsizetype best = m_end;
            Byte *lagging = nullptr;
            for (Byte &b : m_bytes) {
                if (b.hit >= pos) {
                    best = std::min(best, b.hit);
                    continue;
                }
                // Nothing of b in [pos, b.ahead).
                b.ahead = std::max(b.ahead, pos);
                if (!lagging || b.ahead < lagging->ahead) lagging = &b;
            }
            if (!lagging || lagging->ahead >= best) return best;
            const qsizetype from = lagging->ahead;
            const qsizetype to = std::min(best, from + lagging->window);
            const void *hit = std::memchr(m_data + from, lagging->value, to - from);
            if (hit) {
                lagging->hit = static_cast<const char *>(hit) - m_data;
                lagging->ahead = lagging->hit + 1;
                lagging->window = kFirstWindow;
            } else {
                lagging->ahead = to;
                lagging->window = std::min(2 * lagging->window, kLastWindow);
            }
        }
    }

    // The last position in [begin, pos) holding one of the bytes, or
    // begin - 1; `pos` never increases between calls.
    qsizetype previous(qsizetype pos)
    {
        for (;;) {
            qsizetype best = m_begin - 1;
            Byte *lagging = nullptr;
            for (Byte &b : m_bytes) {
                if (b.hit >= m_begin && b.hit < pos) {
                    best = std::max(best, b.hit);
                    continue;
                }
                // Nothing of b in [b.behind, pos).
                b.hit = -1;
                b.behind = std::min(b.behind, pos);
                if (!lagging || b.behind > lagging->behind) lagging = &b;
            }
            if (!lagging || lagging->behind <= best + 1) return best;
            const qsizetype to = lagging->behind;
            const qsizetype from = std::max(best + 1, to - lagging->window);
            const void *hit = memrchr(m_data + from, lagging->value, to - from);
            if (hit) {
                lagging->hit = static_cast<const char *>(hit) - m_data;
                lagging->behind = lagging->hit;
                lagging->window = kFirstWindow;
            } else {
                lagging->behind = from;
                lagging->window = std::min(2 * lagging->window, kLastWindow);
            }
        }
    }

private:
    static constexpr qsizetype kFirstWindow = 4096;
    static constexpr qsizetype kLastWindow = 1024 * 1024;
    struct Byte {
        char value;
        qsizetype hit;    // the last occurrence found, -1 for none
        qsizetype ahead;  // next(): looked through up to here
        qsizetype behind; // previous(): looked through down to here
        qsizetype window; // how far the next look goes
    };
    const char *m_data;
    qsizetype m_begin, m_end;
    std::vector<Byte> m_bytes;
};

} // namespace

BytePattern::BytePattern(const QString &pattern, bool matchCase, bool utf8)
{
    for (const char32_t c : pattern.toUcs4()) {
        Unit unit;
        for (const char32_t variant : matchCase ? QList<char32_t>{c} : caseVariants(c)) {
            const QByteArray bytes = encodeChar(variant, utf8);
            if (bytes.isEmpty()) continue;
            if (std::find(unit.alternatives.begin(), unit.alternatives.end(), bytes) ==
                unit.alternatives.end())
                unit.alternatives.push_back(bytes);
        }
        if (unit.alternatives.empty()) return; // a character the document cannot hold
        unit.minLength = unit.maxLength = unit.alternatives.front().size();
        for (const QByteArray &bytes : unit.alternatives) {
            unit.minLength = std::min(unit.minLength, bytes.size());
            unit.maxLength = std::max(unit.maxLength, bytes.size());
        }
        m_units.push_back(std::move(unit));
    }
    m_canMatch = !m_units.empty();
    if (std::all_of(m_units.begin(), m_units.end(),
                    [](const Unit &unit) { return unit.alternatives.size() == 1; })) {
        for (const Unit &unit : m_units)
            m_exact += unit.alternatives.front();
        return;
    }
    // The anchor: the rarest unit among those at a fixed distance from the start.
    int bestRank = std::numeric_limits<int>::max();
    qsizetype offset = 0;
    for (const Unit &unit : m_units) {
        QByteArray firstBytes;
        int rank = 0;
        for (const QByteArray &bytes : unit.alternatives) {
            if (firstBytes.contains(bytes.front())) continue;
            firstBytes += bytes.front();
            rank += byteRank(static_cast<unsigned char>(bytes.front()));
        }
        if (rank < bestRank) {
            bestRank = rank;
            m_anchorOffset = offset;
            m_anchorBytes = firstBytes;
        }
        if (unit.minLength != unit.maxLength) break;
        offset += unit.minLength;
    }
}

qsizetype BytePattern::matchAt(QByteArrayView text, qsizetype at) const
{
    if (!m_canMatch || at < 0) return -1;
    const char *data = text.data();
    const qsizetype size = text.size();
    if (!m_exact.isEmpty()) {
        if (size - at < m_exact.size() ||
            std::memcmp(data + at, m_exact.constData(), m_exact.size()) != 0)
            return -1;
        return at + m_exact.size();
    }
    qsizetype p = at;
    for (const Unit &unit : m_units) {
        qsizetype next = -1;
        for (const QByteArray &bytes : unit.alternatives) {
            const qsizetype n = bytes.size();
            if (size - p >= n && data[p] == bytes.front() &&
                std::memcmp(data + p + 1, bytes.constData() + 1, n - 1) == 0) {
                next = p + n;
                break;
            }
        }
        if (next < 0) return -1;
        p = next;
    }
    return p;
}

ByteSpan BytePattern::first(QByteArrayView text, qsizetype from, qsizetype to,
                            const Filter &accept) const
{
    const qsizetype size = text.size();
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size);
    if (!m_canMatch || from >= to) return {};
    const char *data = text.data();
    if (!m_exact.isEmpty()) {
        const qsizetype n = m_exact.size();
        const qsizetype end = std::min(size, to - 1 + n);
        for (qsizetype p = from; end - p >= n;) {
            const void *hit = memmem(data + p, end - p, m_exact.constData(), n);
            if (!hit) break;
            const qsizetype start = static_cast<const char *>(hit) - data;
            if (!accept || accept({start, start + n})) return {start, start + n};
            p = start + 1;
        }
        return {};
    }
    const qsizetype anchorEnd = std::min(size, to + m_anchorOffset);
    ByteScan scan(data, 0, anchorEnd, m_anchorBytes);
    for (qsizetype a = scan.next(from + m_anchorOffset); a < anchorEnd; a = scan.next(a + 1)) {
        const qsizetype start = a - m_anchorOffset;
        const qsizetype end = matchAt(text, start);
        if (end >= 0 && (!accept || accept({start, end}))) return {start, end};
    }
    return {};
}

ByteSpan BytePattern::last(QByteArrayView text, qsizetype from, qsizetype to,
                           const Filter &accept) const
{
    const qsizetype size = text.size();
    from = std::max<qsizetype>(from, 0);
    to = std::min(to, size);
    if (!m_canMatch || from >= to) return {};
    const char *data = text.data();
    if (!m_exact.isEmpty()) {
        // glibc has no reverse memmem: the hits of each chunk, from the back.
        const qsizetype n = m_exact.size();
        const qsizetype chunk = std::max(kBackwardChunk, 4 * n);
        std::vector<qsizetype> hits;
        qsizetype hi = std::min(size, to - 1 + n);
        while (hi - from >= n) {
            const qsizetype lo = std::max(from, hi - chunk);
            hits.clear();
            for (qsizetype p = lo; hi - p >= n;) {
                const void *hit = memmem(data + p, hi - p, m_exact.constData(), n);
                if (!hit) break;
                hits.push_back(static_cast<const char *>(hit) - data);
                p = hits.back() + 1;
            }
            for (auto it = hits.rbegin(); it != hits.rend(); ++it)
                if (!accept || accept({*it, *it + n})) return {*it, *it + n};
            if (lo == from) break;
            hi = lo + n - 1;
        }
        return {};
    }
    const qsizetype lowest = from + m_anchorOffset;
    ByteScan scan(data, lowest, size, m_anchorBytes);
    for (qsizetype a = scan.previous(std::min(size, to + m_anchorOffset)); a >= lowest;
         a = scan.previous(a)) {
        const qsizetype start = a - m_anchorOffset;
        const qsizetype end = matchAt(text, start);
        if (end >= 0 && (!accept || accept({start, end}))) return {start, end};
    }
    return {};
}
