#include "document/find_replace.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

// ANYCRLF: a CR LF pair is one line end, so . takes neither half of it and
// $ stands before the CR.
const QString kLineEnds = QStringLiteral("(*ANYCRLF)");

constexpr auto kTrusted = QRegularExpression::DontCheckSubjectStringMatchOption;

bool isWordUnit(char16_t c)
{
    return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

QString decode(QByteArrayView text, bool utf8)
{
    return utf8 ? QString::fromUtf8(text) : QString::fromLatin1(text);
}

QByteArray encode(QStringView text, bool utf8)
{
    return utf8 ? text.toUtf8() : text.toLatin1();
}

// Converts between byte offsets in the document and UTF-16 offsets in its
// decoded text, walking the UTF-8 on from the last place asked for (back to
// the start when asked for an earlier one).
class OffsetWalker
{
public:
    OffsetWalker(QByteArrayView text, bool utf8) : m_text(text), m_utf8(utf8) {}

    qsizetype units(qsizetype byte)
    {
        if (!m_utf8) return byte;
        if (byte < m_byte) m_byte = m_unit = 0;
        while (m_byte < byte && m_byte < m_text.size())
            step(byte - m_byte);
        return m_unit;
    }

    qsizetype bytes(qsizetype unit)
    {
        if (!m_utf8) return unit;
        if (unit < m_unit) m_byte = m_unit = 0;
        while (m_unit < unit && m_byte < m_text.size())
            step(unit - m_unit);
        return m_byte;
    }

private:
    // One character, or eight ASCII ones when `room` allows.
    void step(qsizetype room)
    {
        const char *p = m_text.data() + m_byte;
        if (room >= 8 && m_text.size() - m_byte >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                m_byte += 8;
                m_unit += 8;
                return;
            }
        }
        const auto lead = static_cast<unsigned char>(*p);
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        m_byte += std::min<qsizetype>(length, m_text.size() - m_byte);
        m_unit += length == 4 ? 2 : 1;
    }

    QByteArrayView m_text;
    bool m_utf8;
    qsizetype m_byte = 0;
    qsizetype m_unit = 0;
};

// A replacement text split into literal bytes and group references.
class Replacement
{
public:
    // groups < 0: the text is literal.
    Replacement(const QString &text, int groups, bool utf8) : m_utf8(utf8)
    {
        QString literal;
        const auto flush = [&]() {
            if (!literal.isEmpty()) m_pieces.push_back({encode(literal, utf8), -1});
            literal.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
            if (groups >= 0 && (c == QLatin1Char('\\') || c == QLatin1Char('$'))) {
                const int digit = next.unicode() - '0';
                if (digit >= 0 && digit <= 9 && digit <= groups) {
                    flush();
                    m_pieces.push_back({QByteArray(), digit});
                    ++i;
                    continue;
                }
                if (c == QLatin1Char('\\') &&
                    (next == QLatin1Char('\\') || next == QLatin1Char('$'))) {
                    literal += next;
                    ++i;
                    continue;
                }
            }
            literal += c;
        }
        flush();
    }

    void appendTo(QByteArray &out, const QRegularExpressionMatch *match) const
    {
        for (const Piece &piece : m_pieces) {
            if (piece.group < 0)
                out += piece.bytes;
            else
                out += encode(match->capturedView(piece.group), m_utf8);
        }
    }

private:
    struct Piece {
        QByteArray bytes;
        int group;
    };
    std::vector<Piece> m_pieces;
    bool m_utf8;
};

// Collects the replaced span, the bytes between matches copied as they are,
// and follows the caret.
class SpanBuilder
{
public:
    SpanBuilder(QByteArrayView text, ReplaceAllResult &result, qsizetype caret)
        : m_text(text), m_result(result), m_caret(caret)
    {
        m_result.caret = caret;
    }

    // Copies up to the match and returns where its replacement goes.
    QByteArray &next(ByteSpan match)
    {
        QByteArray &bytes = m_result.bytes;
        if (m_result.count++ == 0) {
            m_result.span.start = match.start;
            bytes.reserve(m_text.size() - match.start);
        } else {
            bytes.append(m_text.sliced(m_result.span.end, match.start - m_result.span.end));
        }
        if (!m_caretPlaced && m_caret < match.end) {
            // In the copied bytes before the match, or inside the match.
            const qsizetype at = m_result.span.start + bytes.size();
            m_result.caret = m_caret >= match.start ? at : at - (match.start - m_caret);
            m_caretPlaced = true;
        }
        m_result.span.end = match.end;
        return bytes;
    }

    // After the last match.
    void finish()
    {
        if (!m_caretPlaced && m_result.count > 0)
            m_result.caret =
                m_caret + m_result.bytes.size() - (m_result.span.end - m_result.span.start);
    }

private:
    QByteArrayView m_text;
    ReplaceAllResult &m_result;
    qsizetype m_caret;
    bool m_caretPlaced = false;
};

} // namespace

TextFinder::TextFinder(const QString &pattern, const FindOptions &options, bool utf8)
    : m_options(options), m_utf8(utf8), m_empty(pattern.isEmpty())
{
    if (!options.regex) {
        m_plain = BytePattern(pattern, options.matchCase, utf8);
        return;
    }
    QRegularExpression::PatternOptions flags =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase) flags |= QRegularExpression::CaseInsensitiveOption;
    m_regex = QRegularExpression(kLineEnds + pattern, flags);
}

bool TextFinder::canReplaceWith(const QString &replacement) const
{
    return m_utf8 || std::all_of(replacement.begin(), replacement.end(),
                                 [](QChar c) { return c.unicode() < 0x100; });
}

bool TextFinder::accepts(QByteArrayView text, ByteSpan span) const
{
    if (!m_options.wholeWord) return true;
    const auto word = [&](qsizetype at) { return isWordUnit(static_cast<uchar>(text.at(at))); };
    return (span.start == 0 || !word(span.start - 1)) &&
           (span.end == text.size() || !word(span.end));
}

bool TextFinder::accepts(const QString &subject, const QRegularExpressionMatch &match) const
{
    if (!m_options.wholeWord) return true;
    const qsizetype start = match.capturedStart(), end = match.capturedEnd();
    return (start == 0 || !isWordUnit(subject.at(start - 1).unicode())) &&
           (end == subject.size() || !isWordUnit(subject.at(end).unicode()));
}

BytePattern::Filter TextFinder::plainFilter(QByteArrayView text) const
{
    if (!m_options.wholeWord) return nullptr;
    return [this, text](const ByteSpan &span) { return accepts(text, span); };
}

ByteSpan TextFinder::firstPlain(QByteArrayView text, qsizetype from, qsizetype to) const
{
    return m_plain.first(text, from, to, plainFilter(text));
}

ByteSpan TextFinder::lastPlain(QByteArrayView text, qsizetype from, qsizetype to) const
{
    return m_plain.last(text, from, to, plainFilter(text));
}

QRegularExpressionMatchIterator TextFinder::matchesFrom(const QString &subject, qsizetype at) const
{
    return m_regex.globalMatch(subject, at, QRegularExpression::NormalMatch, kTrusted);
}

FindResult TextFinder::find(QByteArrayView text, qsizetype from, bool backward) const
{
    if (m_empty || !isValid()) return {};
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (m_options.regex) return findRegex(text, from, backward);
    const qsizetype end = text.size() + 1;
    ByteSpan match = backward ? lastPlain(text, 0, from) : firstPlain(text, from, end);
    if (match.found()) return {match, false};
    match = backward ? lastPlain(text, from, end) : firstPlain(text, 0, from);
    return {match, match.found()};
}

FindResult TextFinder::findRegex(QByteArrayView text, qsizetype from, bool backward) const
{
    const QString subject = decode(text, m_utf8);
    OffsetWalker offsets(text, m_utf8);
    const qsizetype at = offsets.units(from);
    const auto result = [&](const QRegularExpressionMatch &match, bool wrapped) {
        const qsizetype start = offsets.bytes(match.capturedStart());
        return FindResult{{start, offsets.bytes(match.capturedEnd())}, wrapped};
    };
    if (!backward) {
        for (auto it = matchesFrom(subject, at); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedLength() == 0 && match.capturedStart() == at) continue;
            if (accepts(subject, match)) return result(match, false);
        }
        for (auto it = matchesFrom(subject, 0); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (match.capturedStart() > at) break;
            if (accepts(subject, match)) return result(match, true);
        }
        return {};
    }
    // One pass from the start: the last match before `at`, or failing that
    // the last of all.
    QRegularExpressionMatch before, last;
    for (auto it = matchesFrom(subject, 0); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!accepts(subject, match)) continue;
        if (match.capturedStart() < at)
            before = match;
        else if (before.hasMatch())
            break;
        else
            last = match;
    }
    if (before.hasMatch()) return result(before, false);
    if (last.hasMatch()) return result(last, true);
    return {};
}

std::optional<QByteArray> TextFinder::replacementFor(QByteArrayView text, ByteSpan span,
                                                     const QString &replacement) const
{
    if (m_empty || !isValid() || !span.found() || span.end > text.size()) return std::nullopt;
    if (!m_options.regex) {
        if (m_plain.matchAt(text, span.start) != span.end || !accepts(text, span))
            return std::nullopt;
        return encode(replacement, m_utf8);
    }
    const QString subject = decode(text, m_utf8);
    OffsetWalker offsets(text, m_utf8);
    const qsizetype start = offsets.units(span.start);
    const qsizetype end = offsets.units(span.end);
    const QRegularExpressionMatch match =
        m_regex.match(subject, start, QRegularExpression::NormalMatch,
                      QRegularExpression::AnchorAtOffsetMatchOption | kTrusted);
    if (!match.hasMatch() || match.capturedEnd() != end || !accepts(subject, match))
        return std::nullopt;
    QByteArray out;
    Replacement(replacement, m_regex.captureCount(), m_utf8).appendTo(out, &match);
    return out;
}

ReplaceAllResult TextFinder::replaceAll(QByteArrayView text, const QString &replacement,
                                        qsizetype caret) const
{
    ReplaceAllResult result;
    result.caret = caret;
    if (m_empty || !isValid()) return result;
    SpanBuilder span(text, result, caret);
    if (!m_options.regex) {
        const QByteArray with = encode(replacement, m_utf8);
        const qsizetype end = text.size() + 1;
        for (ByteSpan match = firstPlain(text, 0, end); match.found();
             match = firstPlain(text, match.end, end))
            span.next(match) += with;
        span.finish();
        return result;
    }
    const QString subject = decode(text, m_utf8);
    OffsetWalker offsets(text, m_utf8);
    const Replacement with(replacement, m_regex.captureCount(), m_utf8);
    for (auto it = matchesFrom(subject, 0); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!accepts(subject, match)) continue;
        const qsizetype start = offsets.bytes(match.capturedStart());
        with.appendTo(span.next({start, offsets.bytes(match.capturedEnd())}), &match);
    }
    span.finish();
    return result;
}
