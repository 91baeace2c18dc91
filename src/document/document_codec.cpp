#include "document/document_codec.h"

#include <QByteArrayView>

namespace
{

struct LineEndCounts {
    qsizetype crlf = 0, cr = 0, lf = 0;
};

LineEndCounts countLineEnds(const QByteArray &data)
{
    LineEndCounts n;
    const char *p = data.constData();
    const qsizetype size = data.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (p[i] == '\r') {
            if (i + 1 < size && p[i + 1] == '\n') {
                ++n.crlf;
                ++i;
            } else {
                ++n.cr;
            }
        } else if (p[i] == '\n') {
            ++n.lf;
        }
    }
    return n;
}

QByteArray toCrLf(const QByteArray &data, const LineEndCounts &n)
{
    QByteArray out;
    out.reserve(data.size() + n.cr + n.lf + 2);
    const char *p = data.constData();
    const qsizetype size = data.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (p[i] == '\r' && i + 1 < size && p[i + 1] == '\n') {
            ++i;
        } else if (p[i] == '\r' || p[i] == '\n') {
            out.append(p + runStart, i - runStart);
            out.append("\r\n", 2);
            runStart = i + 1;
        }
    }
    out.append(p + runStart, size - runStart);
    return out;
}

} // namespace

qsizetype CountCharacters(const QByteArray &bytes, bool utf8)
{
    if (!utf8) return bytes.size();
    qsizetype n = 0;
    for (const char c : bytes)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

DecodedDocument DecodeDocument(const QByteArray &file)
{
    DecodedDocument doc;
    const LineEndCounts n = countLineEnds(file);
    doc.text = (n.cr == 0 && n.lf == 0) ? file : toCrLf(file, n);
    if (!doc.text.isEmpty() && !doc.text.endsWith("\r\n")) doc.text.append("\r\n");
    if (n.lf > 0 && n.cr == 0 && n.crlf == 0)
        doc.lineEnd = LineEnd::Lf;
    else if (n.cr > 0 && n.lf == 0 && n.crlf == 0)
        doc.lineEnd = LineEnd::Cr;
    doc.utf8 = QByteArrayView(doc.text).isValidUtf8();
    doc.characters = CountCharacters(doc.text, doc.utf8);
    return doc;
}

QByteArray EncodeDocument(const QByteArray &text, LineEnd lineEnd)
{
    QByteArray out = text;
    if (!out.endsWith("\r\n")) out.append("\r\n");
    if (lineEnd == LineEnd::Lf)
        out.replace("\r\n", "\n");
    else if (lineEnd == LineEnd::Cr)
        out.replace("\r\n", "\r");
    return out;
}
