/*
 * Turns a link as written in a page into a file path. LocalLinkPath keeps only the part a server
 * would use as a file name and returns nothing for links that name no local file. ResolveLinkPath
 * then joins that part to the page's folder or to the site root. ResolveLinkPath is given
 * LocalLinkPath's result, not the raw link.
 */
#include "tools/sitecheck/link_target.h"

#include <QByteArray>
#include <QDir>

namespace
{

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
bool HasScheme(const QString &value)
{
    // The first character must be an ASCII letter, so "./a:b" or "1x:y" is not taken for a scheme.
    if (value.isEmpty() || !value[0].isLetter() || value[0].unicode() > 0x7f) return false;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char(':')) return true;
        if (c.unicode() > 0x7f || !(c.isLetterOrNumber() || c == QLatin1Char('+') ||
                                    c == QLatin1Char('-') || c == QLatin1Char('.')))
            return false;
    }
    return false;
}

} // namespace

std::optional<QString> LocalLinkPath(const QString &value)
{
    QString link = value.trimmed();
    // The one character reference that turns up in links written by hand.
    link.replace(QLatin1String("&amp;"), QLatin1String("&"));
    if (link.startsWith(QLatin1String("//")) || HasScheme(link)) return std::nullopt;
    qsizetype cut = link.size();
    for (QChar end : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = link.indexOf(end);
        if (at >= 0 && at < cut) cut = at;
    }
    link.truncate(cut);
    if (link.isEmpty()) return std::nullopt;
    // Decoding comes after the cut, so "a%23b.html" keeps its "#" in the file name as "a#b.html".
    return QString::fromUtf8(QByteArray::fromPercentEncoding(link.toUtf8()));
}

QString ResolveLinkPath(const QString &pageDir, const QString &siteRoot, const QString &linkPath)
{
    if (linkPath.startsWith(QLatin1Char('/'))) return QDir::cleanPath(siteRoot + linkPath);
    return QDir::cleanPath(pageDir + QLatin1Char('/') + linkPath);
}
