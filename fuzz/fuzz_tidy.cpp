// The re-indenter behind "&Tidy HTML...".
//
// What must hold: apart from the line breaks it writes, the text is unchanged:
// each line of the output is the input's line after as many blanks as the
// depth before it says (every "<" adds one except an exact "<br>" or "<hr>",
// every "</" takes three; none while the depth is negative), a CR survives
// unless it comes right before a line feed, and every break is CR LF; the size
// limit refuses exactly the outputs larger than it.
#include "harness.h"
#include "tools/tidy/html_tidier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray in(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> out = TidyHtml(in);
    FUZZ_CHECK(out.has_value());

    // The input's lines, split at LF with the CR before it dropped, and the
    // blanks each break gets.
    QList<QByteArray> lines{QByteArray()};
    QList<qint64> blanks{0};
    qint64 depth = 0;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\n') {
            if (lines.last().endsWith('\r')) lines.last().chop(1);
            lines << QByteArray();
            blanks << (depth >= 0 ? depth + 1 : 0);
            continue;
        }
        lines.last() += c;
        if (c == '<') {
            const QByteArray tag = in.mid(i, 4);
            if (tag != "<br>" && tag != "<hr>") ++depth;
            if (in.mid(i, 2) == "</") depth -= 3;
        }
    }

    QByteArray expected;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) expected += "\r\n" + QByteArray(blanks[i], ' ');
        expected += lines[i];
    }
    FUZZ_CHECK(*out == expected);

    // The limit: the exact size passes, one byte less does not.
    FUZZ_CHECK(TidyHtml(in, out->size()) == out);
    FUZZ_CHECK(!TidyHtml(in, out->size() - 1));
    return 0;
}
