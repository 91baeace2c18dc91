/*
 * Decides whether a byte string such as "&name;", "&#169;" or "&#xA9;" is a character reference.
 * Named ones are looked up in a set built once from the symbol list's entities and a fixed table
 * of further names. Numeric ones are parsed in decimal or hex and must give a code in the Unicode
 * range that is not a surrogate. IsValidCharacterReference strips the '&' and ';' and passes the
 * rest to the name set or to validNumber.
 */
#include "markup/entity_names.h"

#include "tools/snippets/symbol_list.h"

#include <QSet>

#include <array>
#include <cctype>

namespace
{

// HTML 4's names beyond the symbol list's: its special characters, the
// mathematical and Greek letters and symbols.
constexpr std::array<const char *, 154> kOtherNames = {
    "apos",   "OElig",  "oelig",   "Scaron", "scaron",  "Yuml",    "circ",   "tilde",    "ensp",
    "emsp",   "thinsp", "zwnj",    "zwj",    "lrm",     "rlm",     "ndash",  "mdash",    "lsquo",
    "rsquo",  "sbquo",  "ldquo",   "rdquo",  "bdquo",   "dagger",  "Dagger", "permil",   "lsaquo",
    "rsaquo", "euro",   "fnof",    "Alpha",  "Beta",    "Gamma",   "Delta",  "Epsilon",  "Zeta",
    "Eta",    "Theta",  "Iota",    "Kappa",  "Lambda",  "Mu",      "Nu",     "Xi",       "Omicron",
    "Pi",     "Rho",    "Sigma",   "Tau",    "Upsilon", "Phi",     "Chi",    "Psi",      "Omega",
    "alpha",  "beta",   "gamma",   "delta",  "epsilon", "zeta",    "eta",    "theta",    "iota",
    "kappa",  "lambda", "mu",      "nu",     "xi",      "omicron", "pi",     "rho",      "sigmaf",
    "sigma",  "tau",    "upsilon", "phi",    "chi",     "psi",     "omega",  "thetasym", "upsih",
    "piv",    "bull",   "hellip",  "prime",  "Prime",   "oline",   "frasl",  "weierp",   "image",
    "real",   "trade",  "alefsym", "larr",   "uarr",    "rarr",    "darr",   "harr",     "crarr",
    "lArr",   "uArr",   "rArr",    "dArr",   "hArr",    "forall",  "part",   "exist",    "empty",
    "nabla",  "isin",   "notin",   "ni",     "prod",    "sum",     "minus",  "lowast",   "radic",
    "prop",   "infin",  "ang",     "and",    "or",      "cap",     "cup",    "int",      "there4",
    "sim",    "cong",   "asymp",   "ne",     "equiv",   "le",      "ge",     "sub",      "sup",
    "nsub",   "sube",   "supe",    "oplus",  "otimes",  "perp",    "sdot",   "lceil",    "rceil",
    "lfloor", "rfloor", "lang",    "rang",   "loz",     "spades",  "clubs",  "hearts",   "diams",
    "atilde"};

const QSet<QByteArray> &knownNames()
{
    // Built on the first call only; C++ makes this static initialisation run once even with
    // concurrent callers.
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> set;
        // mid(1, size - 2) drops the first and last characters of each entity, so "&copy;" is
        // stored as "copy". Names keep their case, so "Alpha" and "alpha" are distinct entries.
        for (const SymbolEntry &entry : SymbolEntries())
            set.insert(entry.entity.mid(1, entry.entity.size() - 2).toLatin1());
        for (const char *name : kOtherNames)
            set.insert(QByteArray(name));
        return set;
    }();
    return names;
}

// Examples: ("A9", 16) gives 169 and passes, "0" fails as code zero, and ("D800", 16) fails as a
// surrogate.
bool validNumber(QByteArrayView digits, int base)
{
    // At most eight digits keeps toUInt within a uint: eight hex digits fit, and eight decimal
    // digits are at most 99999999.
    if (digits.isEmpty() || digits.size() > 8) return false;
    bool ok = false;
    const uint code = QByteArray(digits.data(), digits.size()).toUInt(&ok, base);
    // toUInt accepts a sign and spaces; a reference holds digits only.
    for (char c : digits)
        if (!(std::isxdigit(static_cast<unsigned char>(c)) &&
              (base == 16 || std::isdigit(static_cast<unsigned char>(c)))))
            return false;
    // Beyond 0x10FFFF no character exists, and 0xD800 to 0xDFFF are surrogate halves.
    return ok && code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

} // namespace

bool IsValidCharacterReference(QByteArrayView reference)
{
    // "&x;" is the shortest possible reference, with three bytes.
    if (reference.size() < 3 || !reference.startsWith('&') || !reference.endsWith(';'))
        return false;
    const QByteArrayView body = reference.sliced(1, reference.size() - 2);
    if (body.startsWith('#')) {
        // "&#x;" and "&#;" leave no digits, and validNumber rejects empty input.
        if (body.size() > 1 && (body[1] == 'x' || body[1] == 'X'))
            return validNumber(body.sliced(2), 16);
        return validNumber(body.sliced(1), 10);
    }
    // The lookup is case-sensitive, so "&COPY;" fails unless that exact spelling is in the set.
    return knownNames().contains(QByteArray(body.data(), body.size()));
}
