#include "tools/tables/table_markup.h"

namespace
{

const QString CrLf = QStringLiteral("\r\n");

} // namespace

QString InsertTableMarkup(int rows, int columns, const QString &cellText, bool gridRefs)
{
    QString out = QStringLiteral("<table>") + CrLf;
    for (int i = 1; i <= rows; ++i) {
        out += QLatin1String("<tr>");
        for (int j = 1; j <= columns; ++j) {
            out += QLatin1String("<td>") + CrLf;
            // A blank before each number, after the comma too.
            if (gridRefs) out += QStringLiteral("<!-- %1, %2 -->").arg(i).arg(j) + CrLf;
            if (!cellText.isEmpty()) out += cellText + CrLf;
            out += QLatin1String("</td>");
        }
        out += QLatin1String("</tr>");
    }
    out += QLatin1String("</table>") + CrLf;
    return out;
}

QString DimensionsText(int columns, int rows)
{
    return QStringLiteral("Current dimensions: %1 x %2.").arg(columns).arg(rows);
}

std::optional<QColor> GridTintFor(const QString &text)
{
    if (text == QLatin1String("Transparent")) return QColor(0xff, 0xff, 0xff);
    // "808000" is not in the list but may be typed.
    static const QStringList named = {"ff0000", "800000", "00ff00", "008000", "0000ff",
                                      "000080", "ffff00", "808000", "00ffff", "ff00ff",
                                      "000000", "ffffff", "c0c0c0", "808080"};
    if (!named.contains(text)) return std::nullopt;
    return QColor::fromRgb(text.toUInt(nullptr, 16));
}

const QStringList &BackgroundChoices()
{
    static const QStringList list = {"Transparent", "ff0000", "800000", "00ff00", "008000",
                                     "0000ff",      "000080", "000000", "ffffff", "ffff00",
                                     "c0c0c0",      "808080", "ff00ff", "00ffff"};
    return list;
}

const QStringList &TableWidthChoices()
{
    static const QStringList list = {"100%", "*", "50%", "25%", "20%", "10%", "640", "800", "1024"};
    return list;
}

const QStringList &TableHeightChoices()
{
    static const QStringList list = {"100%", "*", "50%", "25%", "20%", "10%", "480", "600", "768"};
    return list;
}
