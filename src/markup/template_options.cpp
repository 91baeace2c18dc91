/*
 * Builds the tables that describe the new-document template's check marks; each is built on its
 * first call and returned by reference. TemplateOptions keeps one bool per item, in arrays indexed
 * in parallel with these tables. The constructor and SelectDefaults copy the tables' start flags.
 * flag() maps an objectName to its bool by searching the three tables in turn. Reordering a table
 * therefore changes which bool each index means, and which slot each profile value lands in.
 */
#include "markup/template_options.h"

const std::array<TemplateItem, 3> &NewFileSetupItems()
{
    // This order must match the newFile array in flag(), which pairs item i with the i-th member
    // pointer.
    static const std::array<TemplateItem, 3> items = {{
        {"MenuFile_NewFileSetup_AddAuthorDetails", "Add &Author Details", true},
        {"MenuFile_NewFileSetup_AddHead", "Add <&HEAD>", true},
        {"MenuFile_NewFileSetup_AddBody", "Add <&BODY>", true},
    }};
    return items;
}

const std::array<HeadOption, kHeadOptionCount> &HeadOptions()
{
    using S = const EditorState &;
    using NL = const QString &;
    // Each generator takes the editor state and the newline string and returns its line, ending in
    // that newline. Only Refresh reads the state.
    static const std::array<HeadOption, kHeadOptionCount> options = {{
        {{"MT_Generator", "Generator", true},
         [](S, NL nl) -> QString {
             return QStringLiteral("<meta name=generator content=\"Palverin Veltrano (") +
                    QLatin1String(kMakerHost) + QStringLiteral(")\">") + nl;
         }},
        {{"MT_Description", "Description", true},
         [](S, NL nl) -> QString {
             return QStringLiteral("<meta name=description content=\"\">") + nl;
         }},
        {{"MT_Keywords", "Keywords", true},
         [](S, NL nl) -> QString {
             return QStringLiteral("<meta name=keywords content=\"\">") + nl;
         }},
        {{"MT_Expires", "Expiration Date", false},
         [](S, NL nl) -> QString {
             return QStringLiteral(
                        "<meta name=expires content=\"Mon, 31 Jan 2000 00:00:00 GMT\">") +
                    nl;
         }},
        {{"MT_Refresh", "Refresh (Reload)", false},
         [](S state, NL nl) -> QString {
             // The state's Users_URL is appended as it is, after "0;" inside the quoted content
             // value.
             return QStringLiteral("<meta http-equiv=refresh content=\"0;") + state.Users_URL +
                    QStringLiteral("\">") + nl;
         }},
        {{"HT_Title", "<title>", true},
         [](S, NL nl) -> QString { return QStringLiteral("<title></title>") + nl; }},
        {{"HT_Isindex", "<isindex>", false},
         [](S, NL nl) -> QString {
             return QStringLiteral("<isindex action=\"\" prompt=\"\" title=\"\">") + nl;
         }},
        {{"HT_Link", "<link>", false},
         [](S, NL nl) -> QString {
             return QStringLiteral("<link rel=\"\" href=\"\" media=\"\" methods=\"\">") + nl;
         }},
        {{"HT_Script", "<script>", false},
         [](S, NL nl) -> QString {
             // The script and style blocks start and end with blank lines. Their bodies sit inside
             // comment markers, with an empty line between the markers.
             return nl + QStringLiteral("<script><!--") + nl + nl +
                    QStringLiteral("//--></script>") + nl + nl;
         }},
        {{"HT_Style", "<style>", false},
         [](S, NL nl) -> QString {
             return nl + QStringLiteral("<style><!--") + nl + nl + QStringLiteral("--></style>") +
                    nl + nl;
         }},
    }};
    return options;
}

const std::array<BodyAttribute, kBodyAttributeCount> &BodyAttributes()
{
    using E = EditorState;
    // Entries with a null value emit their text alone. All five margin entries read the same
    // Var_Body_margins, and only background is quoted. Onload, onmouseover and onclick are at
    // indices 20 to 22, matching kFirstScriptAttribute.
    static const std::array<BodyAttribute, kBodyAttributeCount> attributes = {{
        {{"BA_Alink", "alink=nnnnnn", true}, " alink=", &E::Var_Body_alink, false},
        {{"BA_Background", "background=filename.foo", true},
         " background=",
         &E::Var_Body_background,
         true},
        {{"BA_Bgcolor", "bgcolor=nnnnnn", true}, " bgcolor=", &E::Var_Body_bgcolor, false},
        {{"BA_Bgproperties", "bgproperties=fixed", false}, " bgproperties=fixed", nullptr, false},
        {{"BA_Bottommargin", "bottommargin=n", true},
         " bottommargin=",
         &E::Var_Body_margins,
         false},
        {{"BA_Class", "class=classname", false}, " class=\"\"", nullptr, false},
        {{"BA_Id", "id=idstring", false}, " id=\"\"", nullptr, false},
        {{"BA_lang", "lang=language", false}, " lang=\"\"", nullptr, false},
        {{"BA_language", "language=scriptlanguage", false}, " language=\"\"", nullptr, false},
        {{"BA_Leftmargin", "leftmargin=n", true}, " leftmargin=", &E::Var_Body_margins, false},
        {{"BA_Link", "link=nnnnnn", true}, " link=", &E::Var_Body_link, false},
        {{"BA_Marginwidth", "marginwidth=n", true}, " marginwidth=", &E::Var_Body_margins, false},
        {{"BA_Marginheight", "marginheight=n", true},
         " marginheight=",
         &E::Var_Body_margins,
         false},
        {{"BA_Rightmargin", "rightmargin=n", true}, " rightmargin=", &E::Var_Body_margins, false},
        {{"BA_scroll", "scroll=yes/no", false}, " scroll=auto", nullptr, false},
        {{"BA_Style", "style=string", false}, " style=\"\"", nullptr, false},
        {{"BA_Text", "text=nnnnnn", true}, " text=", &E::Var_Body_text, false},
        {{"BA_Title", "title=string", false}, " title=\"\"", nullptr, false},
        {{"BA_Topmargin", "topmargin=n", true}, " topmargin=", &E::Var_Body_margins, false},
        {{"BA_Vlink", "vlink=nnnnnn", true}, " vlink=", &E::Var_Body_vlink, false},
        {{"BA_Onload", "onload=script", false}, " onload=\"\"", nullptr, false},
        {{"BA_Onmouseover", "onmouseover=script", false}, " onmouseover=\"\"", nullptr, false},
        {{"BA_Onclick", "onclick=script", false}, " onclick=\"\"", nullptr, false},
    }};
    return attributes;
}

const std::array<BodyValueItem, 6> &BodyValueItems()
{
    using E = EditorState;
    // Each label is the attribute name with its '=', as shown in the input box.
    static const std::array<BodyValueItem, 6> items = {{
        {"MenuSUBAT_bgcolor", "&bgcolor", "bgcolor=", &E::Var_Body_bgcolor},
        {"MenuSUBAT_background", "back&ground", "background=", &E::Var_Body_background},
        {"MenuSUBAT_text", "&text", "text=", &E::Var_Body_text},
        {"MenuSUBAT_alink", "&alink", "alink=", &E::Var_Body_alink},
        {"MenuSUBAT_vlink", "&vlink", "vlink=", &E::Var_Body_vlink},
        {"MenuSUBAT_link", "&link", "link=", &E::Var_Body_link},
    }};
    return items;
}

TemplateOptions::TemplateOptions()
{
    // Head flags take their start states here only; SelectDefaults touches the body flags alone.
    for (std::size_t i = 0; i < head.size(); ++i)
        head[i] = HeadOptions()[i].item.start;
    SelectDefaults();
}

void TemplateOptions::BA_Changer(bool TruFals)
{
    // Sets every body attribute flag; the head and new-file flags stay as they are.
    body.fill(TruFals);
}

void TemplateOptions::SelectDefaults()
{
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = BodyAttributes()[i].item.start;
}

bool *TemplateOptions::flag(const QString &itemName)
{
    bool *const newFile[] = {&AddAuthorDetails, &AddHead, &AddBody};
    // Names are compared exactly, and the first table that holds the name wins.
    for (std::size_t i = 0; i < NewFileSetupItems().size(); ++i)
        if (itemName == QLatin1String(NewFileSetupItems()[i].name)) return newFile[i];
    for (std::size_t i = 0; i < head.size(); ++i)
        if (itemName == QLatin1String(HeadOptions()[i].item.name)) return &head[i];
    for (std::size_t i = 0; i < body.size(); ++i)
        if (itemName == QLatin1String(BodyAttributes()[i].item.name)) return &body[i];
    return nullptr;
}

bool TemplateOptions::isChecked(const QString &itemName) const
{
    // flag() changes nothing, and the pointer is only read here; an unknown name reads as
    // unchecked.
    const bool *found = const_cast<TemplateOptions *>(this)->flag(itemName);
    return found && *found;
}

bool TemplateOptions::operator==(const TemplateOptions &other) const
{
    // All check marks take part; two sets with the same marks are equal.
    return AddAuthorDetails == other.AddAuthorDetails && AddHead == other.AddHead &&
           AddBody == other.AddBody && head == other.head && body == other.body;
}
