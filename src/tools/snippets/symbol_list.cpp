/*
 * Builds the symbol list once: four markup characters, then Latin-1 160 to 255 except 227, each
 * paired with its "&name;" reference. SymbolEntries builds it on the first call and keeps it in a
 * function-local static.
 */
#include "tools/snippets/symbol_list.h"

#include <array>

namespace
{

// Latin1Names[i] names code FirstLatin1 + i, so index 0 is 160 and index 95 is 255.
constexpr int FirstLatin1 = 160;
// Left out of the list, as it always has been.
constexpr int SmallATilde = 227;

// The HTML 4.0 names of Latin-1 160 to 255.
constexpr std::array<const char *, 96> Latin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

SymbolEntry Entry(char16_t code, const char *name)
{
    // Entry(u'&', "amp") gives the character "&" and the text "&amp;".
    return {QChar(code), QLatin1Char('&') + QLatin1String(name) + QLatin1Char(';')};
}

std::vector<SymbolEntry> BuildEntries()
{
    std::vector<SymbolEntry> entries = {Entry(u'"', "quot"), Entry(u'&', "amp"), Entry(u'<', "lt"),
                                        Entry(u'>', "gt")};
    for (int i = 0; i < int(Latin1Names.size()); ++i) {
        const int code = FirstLatin1 + i;
        // At i = 67 the code is 227 and that entry is skipped, which leaves 4 + 95 = 99 entries.
        if (code != SmallATilde) entries.push_back(Entry(char16_t(code), Latin1Names[i]));
    }
    return entries;
}

} // namespace

const std::vector<SymbolEntry> &SymbolEntries()
{
    // The static is built on the first call only, and the returned reference stays valid for the
    // rest of the program.
    static const std::vector<SymbolEntry> entries = BuildEntries();
    return entries;
}
