#pragma once
#include "document/byte_pattern.h"
#include "document/find_replace.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>

#include <atomic>
#include <functional>

// One match found in a file. Lines and columns count from 0, as the text
// area counts them: a line ends at CR LF, a lone CR or a lone LF, and a
// column is a character of the line (the file read as UTF-8 when it is valid
// UTF-8, else as Latin-1).
struct FindHit {
    QString path;
    int line = 0;
    int column = 0;
    int length = 0; // characters matched
    // The line as shown: cut around the match when it is long, the match at
    // markStart .. markStart + markLength of it.
    QString text;
    int markStart = 0;
    int markLength = 0;

    bool operator==(const FindHit &other) const
    {
        return path == other.path && line == other.line && column == other.column &&
               length == other.length && text == other.text && markStart == other.markStart &&
               markLength == other.markLength;
    }
};

// Finds every match of a pattern in a file's bytes, with the options of the
// find bar: plain text is looked for in the bytes themselves (so a file is
// only decoded around its matches); a regular expression runs over each
// decoded line. Matches do not overlap; an empty match is no match. A whole
// word has no letter, digit, _ or non-ASCII character just before or after.
class FileMatcher
{
public:
    FileMatcher(const QString &pattern, const FindOptions &options);

    // False for an empty pattern or a regular expression that does not
    // compile (errorString() says why then).
    bool isValid() const;
    QString errorString() const;

    // Longer lines are shown cut around their match to about this many characters.
    static constexpr int kShownLine = 240;

    // Calls `found` for each match of `bytes`, in order; stops when it returns
    // false or when `cancel` is set (checked every megabyte). False when
    // stopped early.
    using Sink = std::function<bool(FindHit &&)>;
    bool search(QByteArrayView bytes, const QString &path, const std::atomic_bool &cancel,
                const Sink &found) const;

private:
    bool searchPlain(QByteArrayView bytes, bool utf8, const QString &path,
                     const std::atomic_bool &cancel, const Sink &found) const;
    bool searchRegex(QByteArrayView bytes, bool utf8, const QString &path,
                     const std::atomic_bool &cancel, const Sink &found) const;

    QString m_pattern;
    FindOptions m_options;
    BytePattern m_utf8;
    BytePattern m_latin1;
    QRegularExpression m_regex;
};
