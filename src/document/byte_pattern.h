#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// A stretch of the document's bytes: start .. end, or start -1 for none.
struct ByteSpan {
    qsizetype start = -1;
    qsizetype end = -1;
    bool found() const { return start >= 0; }
    bool operator==(const ByteSpan &other) const
    {
        return start == other.start && end == other.end;
    }
};

// Literal text looked for in a document's bytes (UTF-8 or Latin-1) without
// decoding them. Ignoring case, each character of the pattern stands for
// every character of the same simple case folding (e/E, é/É, k/K/U+212A,
// s/S/ſ) that the document's encoding can hold.
class BytePattern
{
public:
    BytePattern() = default;
    BytePattern(const QString &pattern, bool matchCase, bool utf8);

    // False for an empty pattern and for one the encoding cannot hold.
    bool canMatch() const { return m_canMatch; }

    // The match with the smallest (first) or largest (last) start in
    // [from, to) that `accept` (when given) takes; matches may run on past `to`.
    using Filter = std::function<bool(const ByteSpan &)>;
    ByteSpan first(QByteArrayView text, qsizetype from, qsizetype to,
                   const Filter &accept = nullptr) const;
    ByteSpan last(QByteArrayView text, qsizetype from, qsizetype to,
                  const Filter &accept = nullptr) const;
    // The end of the match starting at `at`, or -1 when none starts there.
    qsizetype matchAt(QByteArrayView text, qsizetype at) const;

private:
    // One character of the pattern: the byte sequences it matches, which
    // never start one another (each is one whole character).
    struct Unit {
        std::vector<QByteArray> alternatives;
        qsizetype minLength = 0;
        qsizetype maxLength = 0;
    };

    std::vector<Unit> m_units;
    QByteArray m_exact; // the one byte sequence, when no unit has alternatives
    bool m_canMatch = false;
    // Candidates are found through one unit with rare first bytes, at a fixed
    // distance from the match's start.
    qsizetype m_anchorOffset = 0;
    QByteArray m_anchorBytes;
};
