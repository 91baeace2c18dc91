#pragma once
// Shared pieces of the benchmarks: a generated document and peak memory.
#include <QByteArray>
#include <QString>

#include <sys/resource.h>

// About `bytes` bytes of plausible HTML with CR LF line ends.
inline QByteArray GenerateHtml(qsizetype bytes)
{
    const QByteArray block =
        "<tr><td class=\"name\">Entry</td><td><a href=\"page.html#x\">Link text</a></td></tr>\r\n"
        "<p>Plain paragraph text with <b>bold</b> and <i>italic</i> words in it.</p>\r\n";
    QByteArray out;
    out.reserve(bytes + block.size());
    out += "<html>\r\n<body>\r\n";
    while (out.size() < bytes)
        out += block;
    out += "</body>\r\n</html>\r\n";
    return out;
}

// Peak resident memory of this process so far, in MB.
inline double PeakMemoryMb()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
