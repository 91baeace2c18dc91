#pragma once
#include <QByteArrayView>
#include <QList>
#include <QString>

// A link found in a page, or a picture without alt text: its value as
// written (attribute value or url() argument), and where it starts, line and
// column from 0. The column counts characters, as the text area does: bytes
// of a page that is not valid UTF-8 are read as Latin-1.
struct PageLink {
    QString value;
    int line = 0;
    int column = 0;

    bool operator==(const PageLink &o) const
    {
        return value == o.value && line == o.line && column == o.column;
    }
};

// The most links and pictures taken from one page: a page made of nothing
// but tags would otherwise turn its 64 MB into gigabytes of rows.
inline constexpr int kMaxLinksPerPage = 100000;

struct PageScan {
    QList<PageLink> links; // in the order of the page
    // <img> tags without an alt attribute, placed at their "<"; the value is
    // the picture's src.
    QList<PageLink> picturesWithoutAlt;
    // The page held more than kMaxLinksPerPage: the rest was not read.
    bool truncated = false;
};

// The local links of an HTML (or PHP) page, found by a tolerant tag reader,
// not a validator: the href/src/action/data/poster attributes of the tags
// that load or link something, quoted or not; url() in <style> blocks and
// style="..." attributes. Comments, <?...?> blocks and the contents of
// <script> are passed over. Values holding server code ("<?") are left out,
// since the file they name is only known on the server.
PageScan ScanHtmlPage(QByteArrayView page);

// url(...) and @import "..." of a style sheet; comments passed over.
PageScan ScanStyleSheet(QByteArrayView sheet);
