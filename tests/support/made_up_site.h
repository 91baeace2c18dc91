#pragma once
// A small web site written into a folder, with what searching it for
// "needle" must find: nested folders, pages with LF, CR LF and CR line ends,
// a page that is not text, a file the page pattern leaves out, a link to a
// page, links to folders that loop, and a pipe and a device named like pages.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <sys/stat.h>
#include <tuple>
#include <vector>

struct SiteHit {
    QString path; // relative to the site's folder
    int line;
    int column;
    bool operator<(const SiteHit &o) const
    {
        return std::tie(path, line, column) < std::tie(o.path, o.line, o.column);
    }
    bool operator==(const SiteHit &o) const
    {
        return path == o.path && line == o.line && column == o.column;
    }
};

inline bool WriteSiteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Page n: 20 lines; unless n % 3 == 2, line 1 + n % 15 holds "needle" at
// column 6 + n % 5.
inline QByteArray SitePage(int n, std::vector<int> *needleAt = nullptr)
{
    const char *end = n % 4 == 3 ? "\r" : n % 2 ? "\r\n" : "\n";
    QByteArray page;
    for (int line = 0; line < 20; ++line) {
        if (n % 3 != 2 && line == 1 + n % 15) {
            page += "  <td>" + QByteArray(n % 5, 'x') + "needle</td>";
            if (needleAt) *needleAt = {line, 6 + n % 5};
        } else {
            page += "<p>line " + QByteArray::number(line) + " of page " + QByteArray::number(n) +
                    "</p>";
        }
        page += end;
    }
    return page;
}

// Writes the site into `root`; the matches of "needle" (any case) under the
// pattern "*.htm*;*.css", sorted.
inline std::vector<SiteHit> WriteMadeUpSite(const QString &root)
{
    std::vector<SiteHit> hits;
    int n = 0;
    for (int d = 0; d < 10; ++d) {
        for (int s = 0; s < 3; ++s) {
            for (int p = 0; p < 10; ++p, ++n) {
                const QString rel = QStringLiteral("d%1/s%2/page%3.html").arg(d).arg(s).arg(p);
                std::vector<int> at;
                WriteSiteFile(root + QLatin1Char('/') + rel, SitePage(n, &at));
                if (!at.empty()) hits.push_back({rel, at[0], at[1]});
            }
        }
        const QString css = QStringLiteral("d%1/top.css").arg(d);
        WriteSiteFile(root + QLatin1Char('/') + css, "body { }\n/* NEEDLE */\n");
        hits.push_back({css, 1, 3});
        WriteSiteFile(root + QStringLiteral("/d%1/notes.txt").arg(d), "needle\n");
    }
    WriteSiteFile(root + QStringLiteral("/index.html"), "<html>\n<p>Needle needle</p>\n");
    hits.push_back({QStringLiteral("index.html"), 1, 3});
    hits.push_back({QStringLiteral("index.html"), 1, 10});
    // A link to a page is searched as the page.
    QFile::link(QStringLiteral("../index.html"), root + QStringLiteral("/d4/alias.html"));
    hits.push_back({QStringLiteral("d4/alias.html"), 1, 3});
    hits.push_back({QStringLiteral("d4/alias.html"), 1, 10});
    // Not text: a NUL among its first bytes.
    WriteSiteFile(root + QStringLiteral("/d0/logo.html"), QByteArray("GIF89a\0\0needle", 15));
    // Folders that loop.
    QFile::link(QStringLiteral(".."), root + QStringLiteral("/d1/loop"));
    QFile::link(QStringLiteral("."), root + QStringLiteral("/d2/self"));
    // A device that never ends, behind a page's name.
    QFile::link(QStringLiteral("/dev/zero"), root + QStringLiteral("/d5/zero.html"));
    // A pipe would block whoever opens it.
    ::mkfifo(QFile::encodeName(root + QStringLiteral("/d3/pipe.html")).constData(), 0600);
    std::sort(hits.begin(), hits.end());
    return hits;
}
