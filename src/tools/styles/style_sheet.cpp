/*
 * Holds the property sheet's data rules without any widgets. These cover the stored name list with
 * its nesting blanks, the suggestions for each property and the NoStyleValue marker that converts
 * between typed and stored values. Text reaches the document by the path StyleDeclarations, then
 * StyleBlock, then InsertStyleBlock. The last two functions place the editing box, in twips, over
 * the value list.
 */
#include "tools/styles/style_sheet.h"

#include "document/text_model.h"

namespace
{

// Only ordinary blanks: QString::trimmed would also take the non-breaking
// space that marks an empty row.
QString TrimBlanks(const QString &text)
{
    // Both ends move inward over U+0020 only; "  a b " gives "a b", and an all-blank text gives ""
    // once start meets end.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

// Each C string is taken as Latin-1.
QStringList Words(std::initializer_list<const char *> words)
{
    QStringList list;
    for (const char *word : words)
        list << QLatin1String(word);
    return list;
}

// The lowest and highest top of the band, in twips within the frame.
constexpr int BandTop = 255;
// BandTop equals StyleListTopTwips, so a box at the first visible row (top 255) is in the band.
// EditingBoxInBand counts both bounds as inside.
constexpr int BandBottom = 3875;

} // namespace

const QStringList &StylePropertyNames()
{
    // Built once, the list's index order is the row order that the value lists run parallel to.
    // "list-style-type " still matches in StyleSuggestions because that function trims the name.
    static const QStringList names = Words({
        "background",
        "  background-attachment",
        "  background-color",
        "  background-image",
        "  background-position",
        "  background-repeat",
        "border",
        "  border-bottom",
        "    border-bottom-color",
        "    border-bottom-style",
        "    border-bottom-width",
        "  border-color",
        "  border-left",
        "    border-left-color",
        "    border-left-style",
        "    border-left-width",
        "  border-right",
        "    border-right-color",
        "    border-right-style",
        "    border-right-width",
        "  border-style",
        "  border-top",
        "    border-top-color",
        "    border-top-style",
        "    border-top-width",
        "  border-width",
        "clear",
        "clip",
        "color",
        "cursor",
        "display",
        "float",
        "font",
        "  font-family",
        "  font-size",
        "  font-style",
        "  font-variant",
        "  font-weight",
        "height",
        "left",
        "letter-spacing",
        "line-height",
        "list-style",
        "  list-style-image",
        "  list-style-position",
        "  list-style-type ",
        "margin",
        "  margin-bottom",
        "  margin-left",
        "  margin-right",
        "  margin-top",
        "overflow",
        "padding",
        "  padding-bottom",
        "  padding-left",
        "  padding-right",
        "  padding-top",
        "page-break-after",
        "page-break-before",
        "position",
        "text-align",
        "text-decoration",
        "text-indent",
        "text-transform",
        "top",
        "vertical-align",
        "visibility",
        "white-space",
        "width",
        "z-index",
    });
    return names;
}

int StyleNestingLevel(const QString &storedName)
{
    qsizetype blanks = 0;
    while (blanks < storedName.size() && storedName.at(blanks) == QLatin1Char(' '))
        ++blanks;
    // "    border-top-color" has 4 blanks and so level 2. An odd count rounds down, so 3 blanks
    // give 1.
    return int(blanks / 2);
}

QString StylePropertyName(const QString &storedName)
{
    return TrimBlanks(storedName);
}

QStringList StyleSuggestions(const QString &name)
{
    // Trimming lets stored names such as "  list-style-type " match the bare names below.
    const QString n = TrimBlanks(name);
    const auto is = [&n](std::initializer_list<const char *> names) {
        for (const char *candidate : names)
            if (n == QLatin1String(candidate)) return true;
        return false;
    };
    // Through borderPart, "border-top-style" and "border-style" get the style words and
    // "border-left-width" gets the width words. Plain "border" has no hyphen, so it gets only
    // "medium" and "none".
    const bool borderPart = n.startsWith(QLatin1String("border-"));

    // Every matching rule adds its entries, in this order.
    QStringList list;
    if (is({"font-family"})) list << Words({"arial", "times", "courier", "serif"});
    if (is({"font-size"}))
        list << Words({"larger", "smaller", "xx-small", "x-small", "small", "medium", "large",
                       "x-large", "xx-large"});
    if (is({"font-style"})) list << Words({"normal", "italic", "oblique"});
    if (is({"font-variant"})) list << Words({"normal", "small-caps"});
    if (is({"font-weight"}))
        list << Words({"normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500",
                       "600", "700", "800", "900"});
    if (is({"background"})) list << Words({"transparent"});
    if (is({"background-attachment"})) list << Words({"fixed", "scroll"});
    if (is({"background-image", "list-style-image"})) list << Words({"none"});
    if (is({"background-position"})) list << Words({"top", "center", "bottom", "left", "right"});
    if (is({"background-repeat"})) list << Words({"repeat", "repeat-x", "repeat-y", "no-repeat"});
    if (is({"letter-spacing", "line-height"})) list << Words({"normal"});
    if (is({"list-style-position"})) list << Words({"inside", "outside"});
    if (is({"list-style-type"}))
        list << Words({"none", "circle", "disk", "square", "decimal", "lower-alpha", "upper-alpha",
                       "lower-roman", "upper-roman"});
    if (is({"text-align"})) list << Words({"left", "right", "center", "justify"});
    if (is({"text-decoration"})) list << Words({"none", "underline", "overline", "line-through"});
    if (is({"text-transform"})) list << Words({"capitalize", "uppercase", "lowercase", "none"});
    if (is({"vertical-align"}))
        list << Words(
            {"baseline", "sub", "super", "top", "text-top", "middle", "bottom", "text-bottom"});
    if (borderPart && n.endsWith(QLatin1String("style")))
        list << Words({"none", "solid", "double", "groove", "ridge", "inset", "outset"});
    if (is({"border", "border-top", "border-right", "border-bottom", "border-left"}))
        list << Words({"medium", "none"});
    if (borderPart && n.endsWith(QLatin1String("width")))
        list << Words({"thin", "medium", "thick"});
    if (is({"clear"})) list << Words({"none", "both", "left", "right"});
    if (is({"clip"})) list << Words({"rect", "auto"});
    if (is({"display"})) list << Words({"\"\"", "none"});
    if (is({"float"})) list << Words({"none", "left", "right"});
    if (is({"height", "left", "top", "width"})) list << Words({"auto"});
    // Because this is a prefix test, "margin" and all four margin sides get "auto"; padding below
    // works the same way.
    if (n.startsWith(QLatin1String("margin"))) list << Words({"auto"});
    if (is({"overflow"})) list << Words({"none", "clip", "scroll"});
    if (n.startsWith(QLatin1String("padding"))) list << Words({"auto"});
    if (is({"position"})) list << Words({"absolute", "relative", "static"});
    if (is({"visibility"})) list << Words({"visible", "hidden", "inherit"});
    return list;
}

bool IsColourProperty(const QString &name)
{
    // This is a substring test on the untrimmed name, so "color", "background-color" and every
    // "border-...-color" row match, blanks or not.
    return name.contains(QLatin1String("color"));
}

QString StoredStyleValue(const QString &typed)
{
    // Only the empty text becomes the marker; "" is stored as NoStyleValue and EditedStyleValue
    // turns it back into "".
    return typed.isEmpty() ? QString(NoStyleValue) : typed;
}

QString EditedStyleValue(const QString &stored)
{
    return stored == QString(NoStyleValue) ? QString() : stored;
}

QStringList EmptyStyleValues()
{
    QStringList values;
    // One value is made per name, so the count follows the name list (70).
    for (qsizetype i = 0; i < StylePropertyNames().size(); ++i)
        values << QString(NoStyleValue);
    return values;
}

QString StyleDeclarations(const QStringList &storedNames, const QStringList &values)
{
    QString text;
    // Lists of different lengths are cut to the shorter one, and the extra rows are ignored.
    const qsizetype rows = qMin(storedNames.size(), values.size());
    for (qsizetype i = 0; i < rows; ++i) {
        // Only the exact one-character marker is skipped. A value of blanks trims to "" and is
        // still written, for example "clear:;".
        if (values.at(i) == QString(NoStyleValue)) continue;
        // The stored name "  font-size" with the value "12pt " writes "font-size:12pt;".
        text += TrimBlanks(storedNames.at(i)) + QLatin1Char(':') + TrimBlanks(values.at(i)) +
                QLatin1Char(';');
    }
    return text;
}

QString StyleBlock(const QString &declarations)
{
    // With no declarations, the two CR LF pairs stand next to each other.
    return QStringLiteral("<style><!--\r\n") + declarations + QStringLiteral("\r\n--></style>");
}

void InsertStyleBlock(TextModel &text, const QString &declarations)
{
    text.replaceSelection(StyleBlock(declarations));
}

int EditingBoxTopTwips(int selectedRow, int firstVisibleRow)
{
    // Selected row 5 with row 2 first visible gives 255 + 3 * 235 = 960. A row above the first
    // visible one gives a smaller top, for example 255 - 2 * 235 = -215, which falls outside the
    // band.
    return StyleListTopTwips + (selectedRow - firstVisibleRow) * StyleRowTwips;
}

bool EditingBoxInBand(int topTwips)
{
    return topTwips >= BandTop && topTwips <= BandBottom;
}
