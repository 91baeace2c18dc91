#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVector>

// "Check &Page": the problems of an HTML page, found by HTML Tidy's parser
// (libtidy) and a few checks of our own over the tree it builds. Nothing is
// written anywhere; the text is only read.

enum class ProblemSeverity { Error, Warning };

struct PageProblem {
    int line = 1;   // from 1, the document's own lines (CR LF, LF or CR each end one)
    int column = 1; // from 1, in characters of that line (a tab is one)
    ProblemSeverity severity = ProblemSeverity::Warning;
    QString message;

    bool operator==(const PageProblem &o) const
    {
        return line == o.line && column == o.column && severity == o.severity &&
               message == o.message;
    }
};

struct PageCheckResult {
    QVector<PageProblem> problems; // by place, at most kMaxListedProblems
    qsizetype errors = 0;          // all found, listed or not
    qsizetype warnings = 0;
    qsizetype found() const { return errors + warnings; }
};

// A page full of faults would otherwise give a list nobody reads, at a cost
// in memory and time per row.
inline constexpr qsizetype kMaxListedProblems = 10000;

// Messages quote the page (a name, an entity): a hostile page's are cut to
// this many characters, so no row of the list is a megabyte long.
inline constexpr qsizetype kMaxMessageLength = 300;

// Tidy's tree takes about 18 times the page in memory (180 MB for 10 MB)
// and it parses about 12 MB a second: larger pages are not checked.
inline constexpr qsizetype kMaxCheckedBytes = qsizetype(32) << 20;
QString PageTooLargeMessage();

// Checks `text`, the document's bytes in UTF-8 (or Latin-1 when `utf8` is
// false). Safe to call from any thread; each call uses a parser of its own.
PageCheckResult CheckPage(QByteArrayView text, bool utf8 = true);

// "12 problems: 3 errors, 9 warnings", "No problems found".
QString PageCheckSummary(const PageCheckResult &result);
QString SeverityName(ProblemSeverity severity);
