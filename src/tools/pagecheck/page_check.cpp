#include "tools/pagecheck/page_check.h"

#include "tools/pagecheck/page_tree_checks.h"
#include "tools/pagecheck/parser_limits.h"
#include "tools/pagecheck/tidy_places.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <pthread.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <future>
#include <memory>

namespace
{

// Tidy's parser recurses about 100 bytes of stack a level ("<div>" nested
// 80,000 deep fits in 8 MB, 120,000 do not) and takes time in the square of
// the depth (100,000 levels: over a minute). No page written by hand comes
// near the limit; the parser's thread has room for far more.
constexpr int kMaxNesting = 5000;
constexpr int kMaxAttributes = 1000;
constexpr int kMaxAttributeName = 1000;
constexpr uint kParserStackBytes = 64u << 20;

// Tidy reads a lone CR as a line end but the character after it as text,
// even another CR: its lines would drift from the text area's. A copy with
// each lone CR made an LF has the same lines and the same offsets.
QByteArray WithoutLoneCr(QByteArrayView text)
{
    QByteArray copy;
    for (qsizetype at = text.indexOf('\r'); at >= 0; at = text.indexOf('\r', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '\n') continue;
        if (copy.isNull()) copy = text.toByteArray();
        copy[at] = '\n';
    }
    return copy;
}

class Collector
{
public:
    void add(const PageProblem &problem)
    {
        (problem.severity == ProblemSeverity::Error ? m_result.errors : m_result.warnings)++;
        if (m_result.problems.size() >= kMaxListedProblems) return;
        m_result.problems.append(problem);
        QString &message = m_result.problems.last().message;
        if (message.size() > kMaxMessageLength)
            message = message.left(kMaxMessageLength - 3) + QStringLiteral("...");
    }
    PageCheckResult &result() { return m_result; }

private:
    PageCheckResult m_result;
};

Bool TIDY_CALL OnMessage(TidyMessage message)
{
    auto *collector = static_cast<Collector *>(tidyGetAppData(tidyGetMessageDoc(message)));
    ProblemSeverity severity;
    switch (tidyGetMessageLevel(message)) {
    case TidyWarning:
    case TidyAccess:
        severity = ProblemSeverity::Warning;
        break;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        severity = ProblemSeverity::Error;
        break;
    default: // information, configuration and the summary lines
        return no;
    }
    // The English text: tidy may pick another language from the environment.
    collector->add({tidyGetMessageLine(message), tidyGetMessageColumn(message), severity,
                    QString::fromUtf8(tidyGetMessageDefault(message))});
    return no; // never printed
}

// Owns a tidy document that reports to `collector` and writes nothing.
class TidyChecker
{
public:
    TidyChecker(Collector &collector, bool utf8) : m_doc(tidyCreate())
    {
        tidySetAppData(m_doc, &collector);
        tidySetMessageCallback(m_doc, OnMessage);
        // Whatever tidy would print still goes here rather than to stderr.
        tidyBufInit(&m_errors);
        tidySetErrorBuffer(m_doc, &m_errors);
        tidyOptSetBool(m_doc, TidyForceOutput, no);
        tidyOptSetBool(m_doc, TidyQuiet, yes);
        tidyOptSetBool(m_doc, TidyShowWarnings, yes);
        tidyOptSetBool(m_doc, TidyShowInfo, no);
        // Tidy stops reporting after 6 errors unless told otherwise.
        tidyOptSetInt(m_doc, TidyShowErrors, INT_MAX);
        tidyOptSetInt(m_doc, TidyTabSize, kTidyTabSize);
        tidySetInCharEncoding(m_doc, utf8 ? "utf8" : "latin1");
    }
    ~TidyChecker()
    {
        tidyRelease(m_doc);
        tidyBufFree(&m_errors);
    }
    TidyChecker(const TidyChecker &) = delete;
    TidyChecker &operator=(const TidyChecker &) = delete;

    TidyDoc doc() const { return m_doc; }
    void parse(QByteArrayView text)
    {
        TidyBuffer input;
        tidyBufInit(&input);
        // Read in place; tidy's buffer API takes no const, but only reads here.
        tidyBufAttach(&input, reinterpret_cast<byte *>(const_cast<char *>(text.data())),
                      uint(text.size()));
        tidyParseBuffer(m_doc, &input);
        tidyBufDetach(&input);
    }

private:
    TidyDoc m_doc;
    TidyBuffer m_errors;
};

// Runs `work` on a detached thread with a stack of `stackBytes` (tidy's
// parser recurses once per level of nesting); on the caller's thread when no
// thread can be made.
void RunDetached(std::function<void()> work, size_t stackBytes)
{
    auto *job = new std::function<void()>(std::move(work));
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const auto run = [](void *argument) -> void * {
        const std::unique_ptr<std::function<void()>> owned(
            static_cast<std::function<void()> *>(argument));
        (*owned)();
        return nullptr;
    };
    const int failed = pthread_create(&thread, &attributes, run, job);
    pthread_attr_destroy(&attributes);
    if (failed) {
        (*job)();
        delete job;
    }
}

} // namespace

PageCheckResult CheckPage(QByteArrayView text, bool utf8)
{
    Collector collector;
    if (text.size() > kMaxCheckedBytes) {
        collector.add({1, 1, ProblemSeverity::Error, PageTooLargeMessage()});
        return collector.result();
    }
    const qsizetype deep = FindExcessNesting(text, kMaxNesting);
    if (deep >= 0) {
        const auto [line, column] = PlaceOfByte(text, utf8, deep);
        collector.add({line, column, ProblemSeverity::Error,
                       QStringLiteral("The page nests its elements more than %1 levels deep, "
                                      "so it was not checked.")
                           .arg(kMaxNesting)});
        return collector.result();
    }
    const qsizetype overlong = FindOverlongTag(text, kMaxAttributes, kMaxAttributeName);
    if (overlong >= 0) {
        const auto [line, column] = PlaceOfByte(text, utf8, overlong);
        collector.add({line, column, ProblemSeverity::Error,
                       QStringLiteral("A tag here has more than %1 attributes or an attribute "
                                      "name longer than %2 characters, so the page was not "
                                      "checked.")
                           .arg(kMaxAttributes)
                           .arg(kMaxAttributeName)});
        return collector.result();
    }
    // The results are ready once the tree is checked; tearing tidy's tree
    // down (a seventh of the time on a large page) goes on after the caller
    // has them, on the parser's own thread.
    std::promise<void> checked;
    std::future<void> ready = checked.get_future();
    RunDetached(
        [&collector, &checked, text, utf8]() {
            TidyChecker checker(collector, utf8);
            const QByteArray copy = WithoutLoneCr(text);
            checker.parse(copy.isNull() ? text : QByteArrayView(copy));
            CheckPageTree(checker.doc(),
                          [&](const PageProblem &problem) { collector.add(problem); });
            checked.set_value(); // nothing of the caller's is touched after this
        },
        kParserStackBytes);
    ready.wait();
    QVector<PageProblem> &problems = collector.result().problems;
    std::stable_sort(problems.begin(), problems.end(), [](const auto &a, const auto &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    MapTidyPlaces(text, utf8, problems);
    return collector.result();
}

QString PageTooLargeMessage()
{
    return QStringLiteral("The page is larger than %1 MB, too large to check.")
        .arg(kMaxCheckedBytes >> 20);
}

QString SeverityName(ProblemSeverity severity)
{
    return severity == ProblemSeverity::Error ? QStringLiteral("Error") : QStringLiteral("Warning");
}

namespace
{
QString Count(qsizetype n, const char *one, const char *many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}
} // namespace

QString PageCheckSummary(const PageCheckResult &result)
{
    if (result.found() == 0) return QStringLiteral("No problems found");
    QString summary = QStringLiteral("%1: %2, %3")
                          .arg(Count(result.found(), "problem", "problems"),
                               Count(result.errors, "error", "errors"),
                               Count(result.warnings, "warning", "warnings"));
    if (result.found() > result.problems.size())
        summary += QStringLiteral(" (the first %1 are listed)").arg(result.problems.size());
    return summary;
}
