#pragma once
#include "document/byte_pattern.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>

#include <optional>

// Find and replace over the document's bytes (UTF-8, or Latin-1 when `utf8`
// is false; CR LF line ends), in byte offsets.
//
// Plain text is looked for in the bytes themselves (see BytePattern). A
// regular expression runs over the decoded text: ^ and $ stand at the start
// and end of every line, and . never takes a line end. A whole word has no
// word character (letter, digit, _ or any non-ASCII character) just before
// or after it. An empty pattern finds nothing.

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool regex = false;
};

struct FindResult {
    ByteSpan match;
    bool wrapped = false; // found only after going round the document's end (or start)
};

struct ReplaceAllResult {
    qsizetype count = 0;
    ByteSpan span;    // the first match's start to the last one's end, in the old text
    QByteArray bytes; // what that span becomes
    // The caret in the new text: where it was in the text around the
    // matches, at its replacement's start when it was inside a match.
    qsizetype caret = 0;
};

class TextFinder
{
public:
    TextFinder(const QString &pattern, const FindOptions &options, bool utf8);

    bool isEmpty() const { return m_empty; }
    // False for a regular expression that does not compile; errorString() says why.
    bool isValid() const { return !m_options.regex || m_regex.isValid(); }
    QString errorString() const { return m_regex.errorString(); }
    // False when the document's encoding cannot hold the replacement.
    bool canReplaceWith(const QString &replacement) const;

    // Forward: the first match starting at or after `from` (an empty one only
    // after it), else the first from the document's start. Backward: the last
    // match starting before `from`, else the last of all.
    FindResult find(QByteArrayView text, qsizetype from, bool backward) const;

    // What replaces `span` when it is exactly a match, else nothing.
    std::optional<QByteArray> replacementFor(QByteArrayView text, ByteSpan span,
                                             const QString &replacement) const;

    // Every match from the start, none overlapping, replaced. In the
    // replacement of a regular expression \0 to \9 (or $0 to $9) stand for
    // the match and its groups, \\ and \$ for a backslash and a dollar sign;
    // the number of a group the expression does not have stays as written.
    ReplaceAllResult replaceAll(QByteArrayView text, const QString &replacement,
                                qsizetype caret = 0) const;

private:
    BytePattern::Filter plainFilter(QByteArrayView text) const;
    ByteSpan firstPlain(QByteArrayView text, qsizetype from, qsizetype to) const;
    ByteSpan lastPlain(QByteArrayView text, qsizetype from, qsizetype to) const;
    FindResult findRegex(QByteArrayView text, qsizetype from, bool backward) const;
    // False for a match the whole-word option turns down.
    bool accepts(QByteArrayView text, ByteSpan span) const;
    bool accepts(const QString &subject, const QRegularExpressionMatch &match) const;
    QRegularExpressionMatchIterator matchesFrom(const QString &subject, qsizetype at) const;

    FindOptions m_options;
    bool m_utf8;
    bool m_empty;
    BytePattern m_plain;
    QRegularExpression m_regex;
};
