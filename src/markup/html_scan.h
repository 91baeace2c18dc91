#pragma once
#include <QByteArrayView>

// A small forward scanner of HTML markup for typing aids. It finds the tags
// of a stretch of text and passes over what holds no tags: comments,
// declarations, CDATA, PHP and ASP blocks, and the contents of script and
// style elements. It starts as if in text, so a stretch cut out of a larger
// document may begin in the wrong state; callers keep their stretches small
// and prefer the lexer's colours where they have them.
struct HtmlTag {
    qsizetype start = 0;     // the '<'
    qsizetype end = 0;       // just past the '>', or the end of the data
    qsizetype nameStart = 0; // the name, without a '/'
    qsizetype nameLength = 0;
    bool closing = false;     // "</name"
    bool selfClosing = false; // ends in "/>"
    bool complete = false;    // its '>' is in the data
};

class HtmlScanner
{
public:
    explicit HtmlScanner(QByteArrayView data, qsizetype from = 0) : m_data(data), m_at(from) {}
    // The next tag; false at the end of the data.
    bool next(HtmlTag *tag);
    // Where the scan stands; true while it is inside something that holds no
    // tags (a comment, a script's contents, a PHP block, ...).
    qsizetype position() const { return m_at; }
    bool inOpaque() const { return m_opaque; }

private:
    bool skipOpaque();
    bool readTag(qsizetype at, HtmlTag *tag);

    QByteArrayView m_data;
    qsizetype m_at = 0;
    // Raw text of a script or style element: only its end tag ends it.
    QByteArrayView m_rawEnd;
    bool m_opaque = false;
};

// Elements without an end tag, HTML's current ones and the old ones.
bool IsVoidElement(QByteArrayView name);
// Tag names compared as HTML does, ignoring ASCII case.
bool SameTagName(QByteArrayView a, QByteArrayView b);
