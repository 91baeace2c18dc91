/*
 * Holds the fixed table of tags the tree offers and turns an entry into the tag dialog's
 * arguments. MakeCatalogue builds every entry from short row lists through Entry and Action;
 * TagCatalogue keeps that result for the rest of the run, so pointers from FindTagEntry stay
 * valid. DialogRequestFor copies an entry's names and defaults and derives the caption, FirstBit
 * and LastBit from its key and end form, with LastBitFor spelling out each end form.
 */
#include "tagtree/tag_catalogue.h"

#include <initializer_list>

namespace
{

// A row as written in the table below: a name, or a name with its default.
struct Row {
    // Both constructors are implicit, so a row list can mix bare names such as "class" with {name,
    // default} pairs such as {"%border", "0"}; a bare name gets an empty default.
    Row(const char *name) : name(QString::fromLatin1(name)) {}
    Row(const char *name, const char *value)
        : name(QString::fromLatin1(name)), value(QString::fromLatin1(value))
    {
    }
    QString name;
    QString value;
};

using Rows = std::initializer_list<Row>;

// Shared by the simple inline tags; its seven names fill rows 1 to 7 and leave rows 8 to 10
// unused.
const Rows Common7 = {"class", "dir", "id", "lang", "language", "style", "title"};
// What <td> and <th> offer ("backround" is how the catalogue has always spelt it).
const Rows TableCell = {"abbr",        "align",  "axis",  "backround", "bgcolor",
                        "bordercolor", "height", "width", "rowspan",   "scope"};
// Written on row 0 and moved to a real row with OnRow, because li keeps its type attribute on row
// 8 while ol keeps it on row 9.
const QVector<ListPreset> ListStylePresets = {
    {0, "1"},    {0, "a"},      {0, "A"},      {0, "I"},
    {0, "disc"}, {0, "circle"}, {0, "square"}, {0, "-------------"}};

// Takes the list by value and returns the copy with every preset on the given 1-based row, leaving
// the shared list untouched.
QVector<ListPreset> OnRow(int row, QVector<ListPreset> items)
{
    for (ListPreset &preset : items)
        preset.row = row;
    return items;
}

// Rows are filled in order from row 1 and must number no more than AttributeRowCount; the rest
// keep empty names, which leaves them unused. backOff is how many characters of LastBit end up
// after the caret: for "a" with EndTag, "</a>" is 4 characters, so the caret lands between the
// tags.
TagEntry Entry(const char *key, Rows rows, EndForm form, int backOff,
               QVector<ListPreset> presets = {})
{
    TagEntry entry;
    entry.key = QString::fromLatin1(key);
    entry.form = form;
    entry.backOff = backOff;
    entry.presets = std::move(presets);
    int i = 0;
    for (const Row &row : rows) {
        entry.names[i] = row.name;
        entry.defaults[i] = row.value;
        ++i;
    }
    return entry;
}

// Action entries keep the defaults: no rows, NoEndTag and no presets, since RunSpecialEntry
// handles them instead of the dialog.
TagEntry Action(const char *key, TagAction action)
{
    TagEntry entry;
    entry.key = QString::fromLatin1(key);
    entry.action = action;
    return entry;
}

// Preset rows are 1-based: in "a", row 8 is rel and row 10 is type. The first item on row 8 is
// empty, which clears rel's list before SAME and the others are added.
QVector<TagEntry> MakeCatalogue()
{
    using F = EndForm;
    // Short names keep the table readable; Comment and ScriptComment are used once each and
    // written out in full.
    const F None = F::NoEndTag, End = F::EndTag, Line = F::EndTagNextLine,
            Blank = F::EndTagBlankLine;
    // With a blank line the back-off stops on the empty line: frameset's LastBit ends with CR LF
    // CR LF "</frameset>", 15 characters, and backOff 13 leaves the caret after the first CR LF.
    // script does the same, backing 16 of 18.
    return {
        Entry("a",
              {"%href", "%target", "accesskey", "charset", "coords", "dir", "hreflang", "rel",
               "shape", "type"},
              End, 4,
              {{8, ""},
               {8, "SAME"},
               {8, "NEXT"},
               {8, "PARENT"},
               {8, "PREVIOUS"},
               {10, "BUTTON"},
               {10, "RESET"},
               {10, "SUBMIT"}}),
        Entry("abbr", Common7, End, 7),
        Entry("address", Common7, End, 10),
        Entry("applet",
              {"%src", "%object", "%codebase", "%code", "align", "border", "height", "mayscript",
               "name", "width"},
              End, 9),
        Entry("area",
              {"%coords", "%href", "%shape", "%target", "class", "id", "language", "name", "style",
               "tabindex"},
              End, 7),
        Entry("b", Common7, End, 4),
        Entry("base", {"%href", "target"}, None, 0),
        Entry("basefont", {"class", "%color", "%face", "id", "lang", "language", "%size"}, None, 0),
        Entry("bgsound",
              {"%src", "%loop", "balance", "class", "id", "lang", "language", "title", "volume"},
              None, 0),
        Entry("big", Common7, End, 6),
        Entry("blockquote", {"cite", "class", "dir", "id", "lang", "language", "style", "title"},
              End, 13),
        Entry("br", {"class", "clear", "id", "language", "lang", "style", "title"}, None, 0),
        Entry("button",
              {"accesskey", "class", "dir", "id", "language", "name", "style", "tabindex", "type",
               "value"},
              End, 9),
        Entry("caption",
              {"align", "class", "dir", "id", "lang", "language", "style", "title", "valign"}, End,
              10),
        Entry("center", {"class", "id", "lang", "language", "style", "title"}, End, 9),
        Entry("cite", Common7, End, 7),
        Entry("code", Common7, End, 7),
        Entry("comment", {"(comment)"}, F::Comment, 0),
        Entry("dd", Common7, None, 0),
        Entry(
            "div",
            {"align", "charset", "%class", "datasrc", "href", "id", "rel", "rev", "style", "title"},
            End, 6),
        Entry("dl", Common7, Line, 7),
        Entry("dt", Common7, None, 0),
        Entry("em", Common7, End, 5),
        Entry("embed",
              {"align", "border", "class", "code", "codebase", "height", "width", "id", "palette",
               "src"},
              None, 0),
        Entry("fieldset", {"align", "class", "dir", "id", "lang", "language", "style", "title"},
              End, 11),
        Entry("font", {"color", "face", "size", "class", "id", "style", "title", "wieght"}, End, 7),
        Entry("form",
              {"%action", "%method", "accept-charset", "enctype", "id", "language", "name", "style",
               "target", "title"},
              Line, 9),
        Entry("frame",
              {"%src", "%name", "%scrolling", "%frameborder", "bordercolor", "class", "longdesc",
               "marginheight", "marginwidth", "style"},
              None, 0),
        Entry("frameset",
              {"%rows", "%cols", "%border", "bordercolor", "framespacing", "style", "title",
               "class", "id", "language"},
              Blank, 13),
        Entry("hr",
              {"align", "class", "color", "language", "size", "src", "style", "title", "width",
               "lang"},
              None, 0),
        Entry("i", Common7, End, 4),
        Entry("iframe",
              {"%src", "%name", "%align", "%border", "bordercolor", "frameborder", "height",
               "width", "noresize", "scrolling"},
              None, 0),
        Entry("img",
              {"%src",
               "%alt",
               "%width",
               "%height",
               {"%border", "0"},
               "ismap",
               "loop",
               "lowsrc",
               "usemap",
               "style"},
              None, 0),
        Entry("input",
              {"%type", "%name", "%value", "accept", "checked", "id", "maxlength", "readonly",
               "size", "src"},
              None, 0),
        Entry("kbd", Common7, End, 6),
        Entry("legend",
              {"accesskey", "align", "class", "dir", "id", "lang", "language", "style", "title"},
              End, 9),
        Entry("li", {"class", "dir", "id", "lang", "language", "style", "title", "type", "value"},
              None, 0, OnRow(8, ListStylePresets)),
        Entry("link", {"%rel", "%href", "rev", "style", "target", "title", "type", "urn"}, None, 0),
        Entry("map", {"%name", "class", "id", "lang", "language", "style", "title"}, Line, 8),
        Entry("nobr", {"id", "style", "title"}, End, 7),
        Entry("noframes", {"id", "style", "title"}, Line, 13),
        Entry("noscript", {}, End, 11),
        Entry("object",
              {"align", "border", "code", "codebase", "height", "width", "name", "tabindex", "type",
               "usemap"},
              Line, 11),
        Entry("ol", {"class", "dir", "id", "lang", "language", "start", "style", "title", "type"},
              Line, 7, OnRow(9, ListStylePresets)),
        Entry("option",
              {"class", "dir", "label", "language", "selected", "style", "title", "value", "plain",
               "id"},
              None, 0),
        Entry("p", {"%align", "class", "dir", "id", "lang", "language", "style", "title"}, Line, 6),
        Entry("param",
              {"datafld", "dataformatas", "datasrc", "id", "name", "type", "value", "valuetype"},
              None, 0),
        Entry("pre", {"class", "dir", "id", "lang", "language", "style", "title", "width"}, Line,
              8),
        Entry("script", {"%src", "%language", "class", "for", "id", "style", "title", "type"},
              F::ScriptComment, 16),
        Entry("select",
              {"align", "class", "datafld", "dir", "id", "language", "multiple", "name", "size",
               "tabindex"},
              Line, 11),
        Entry("small", Common7, End, 8),
        Entry("span",
              {"class", "charset", "datafld", "datasrc", "href", "%id", "language", "rel", "rev",
               "target"},
              End, 7),
        Entry("strike", Common7, End, 9),
        Entry("strong", Common7, End, 9),
        Entry("style", {"dir", "id", "lang", "language", "media", "%src", "title", "type"}, End, 8),
        Entry("sub", Common7, End, 6),
        Entry("sup", Common7, End, 6),
        Entry("table",
              {"%width", "%height", "%bgcolor", "%background", "%border", "bordercolor",
               "cellspacing", "cellpadding", "valign", "align"},
              Blank, 10),
        Entry("td", TableCell, End, 5),
        Entry("textarea",
              {"%rows", "%cols", "align", "language", "readonly", "style", "tabindex", "title",
               "wrap", "class"},
              Line, 13),
        Entry("th", TableCell, End, 5),
        Entry("tr",
              {"align", "background", "bgcolor", "bordercolor", "class", "id", "language", "nowrap",
               "valign", "style"},
              End, 5),
        Entry("tt", Common7, End, 5),
        Entry("u", Common7, End, 4),
        Entry("ul", {"class", "dir", "id", "lang", "language", "start", "style", "title", "type"},
              Line, 7, OnRow(9, {{0, "disc"}, {0, "circle"}, {0, "square"}, {0, "-------------"}})),
        Action("body", TagAction::Body),
        Action("head", TagAction::Head),
        Action("h", TagAction::Heading),
    };
}

// The end tag is built from the lower-case key. CR LF counts as two characters, which is why
// EndTagNextLine entries back off two more than their end tag: p's 6 covers CR LF plus "</p>".
QString LastBitFor(const QString &key, EndForm form)
{
    const QString endTag = QStringLiteral("</") + key + QLatin1Char('>');
    const QString crlf = QStringLiteral("\r\n");
    switch (form) {
    case EndForm::NoEndTag:
        return QStringLiteral(">");
    case EndForm::EndTag:
        return QLatin1Char('>') + endTag;
    case EndForm::EndTagNextLine:
        return QLatin1Char('>') + crlf + endTag;
    case EndForm::EndTagBlankLine:
        return QLatin1Char('>') + crlf + crlf + endTag;
    case EndForm::ScriptComment:
        // Wraps the script body in an HTML comment whose close follows a JavaScript line comment,
        // so "-->" sits behind "//".
        return QStringLiteral("><!--") + crlf + crlf + QStringLiteral("//--></script>");
    case EndForm::Comment:
        // Closes the "<!-- " that FirstBit opens; there is no end tag.
        return QStringLiteral(" -->");
    }
    // Reached only for a value outside the enumerators.
    return QString();
}

} // namespace

const QVector<TagEntry> &TagCatalogue()
{
    // A function-local static, built on the first call only, with the language guaranteeing a
    // single initialisation.
    static const QVector<TagEntry> catalogue = MakeCatalogue();
    return catalogue;
}

const TagEntry *FindTagEntry(const QString &key)
{
    // Tree keys are mixed case, such as "Br" or "Textarea", while catalogue keys are lower case;
    // the first entry whose key matches is returned.
    const QString lower = key.toLower();
    for (const TagEntry &entry : TagCatalogue()) {
        if (entry.key == lower) return &entry;
    }
    return nullptr;
}

TagDialogRequest DialogRequestFor(const TagEntry &entry)
{
    TagDialogRequest request;
    request.names = entry.names;
    request.defaults = entry.defaults;
    // The comment entry's caption and start are fixed texts, not built from its key, so it reads
    // "<!-- -->" rather than "<comment>".
    if (entry.form == EndForm::Comment) {
        request.caption = QStringLiteral("<!-- -->");
        request.FirstBit = QStringLiteral("<!-- ");
    } else {
        request.caption = QLatin1Char('<') + entry.key + QLatin1Char('>');
        request.FirstBit = QLatin1Char('<') + entry.key;
    }
    // Presets are not copied into the request; only the rows, the texts and the back-off go into
    // it.
    request.LastBit = LastBitFor(entry.key, entry.form);
    request.BackHowManySpaces = entry.backOff;
    return request;
}
