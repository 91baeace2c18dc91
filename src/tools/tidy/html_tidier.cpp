#include "tools/tidy/html_tidier.h"

#include "document/text_model.h"

#include <cstring>

namespace
{

// The one walk over the text, shared by the sizing and the writing pass:
// `sink` receives the runs that are copied unchanged and each line break with
// its number of blanks, and may stop the walk by returning false.
template <typename Sink> bool Walk(const char *s, qsizetype n, Sink &sink)
{
    qint64 depth = 0;
    qsizetype run = 0; // start of the text not handed on yet
    for (qsizetype i = 0; i < n; ++i) {
        const char c = s[i];
        if (c == '\n') {
            // A CR before the line feed belongs to the break written here.
            const qsizetype end = (i > run && s[i - 1] == '\r') ? i - 1 : i;
            sink.copy(s + run, end - run);
            if (!sink.lineBreak(depth >= 0 ? depth + 1 : 0)) return false;
            run = i + 1;
        } else if (c == '<') {
            const bool lineTag = i + 3 < n && (s[i + 1] == 'b' || s[i + 1] == 'h') &&
                                 s[i + 2] == 'r' && s[i + 3] == '>';
            if (!lineTag) ++depth;
            if (i + 1 < n && s[i + 1] == '/') depth -= 3;
        }
    }
    sink.copy(s + run, n - run);
    return true;
}

struct SizeSink {
    qint64 max;
    qint64 size = 0;
    void copy(const char *, qsizetype length) { size += length; }
    bool lineBreak(qint64 blanks)
    {
        size += 2 + blanks;
        return size <= max;
    }
};

struct WriteSink {
    char *out;
    void copy(const char *from, qsizetype length)
    {
        std::memcpy(out, from, size_t(length));
        out += length;
    }
    bool lineBreak(qint64 blanks)
    {
        *out++ = '\r';
        *out++ = '\n';
        std::memset(out, ' ', size_t(blanks));
        out += blanks;
        return true;
    }
};

} // namespace

std::optional<QByteArray> TidyHtml(const QByteArray &text, qint64 maxBytes)
{
    const char *s = text.constData();
    const qsizetype n = text.size();
    SizeSink size{maxBytes};
    if (!Walk(s, n, size) || size.size > maxBytes) return std::nullopt;
    QByteArray out(qsizetype(size.size), Qt::Uninitialized);
    WriteSink writer{out.data()};
    Walk(s, n, writer);
    return out;
}

bool TidyDocument(TextModel &text, qint64 maxBytes)
{
    const std::optional<QByteArray> tidied = TidyHtml(text.bytes(), maxBytes);
    if (!tidied) return false;
    text.setBytes(*tidied, text.isUtf8());
    return true;
}
