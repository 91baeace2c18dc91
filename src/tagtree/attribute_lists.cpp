/*
 * Fills the suggestion lists of each attribute row. Each filler feeds its fixed values one by one
 * through AddToAttributeList, where a leading empty value clears the row first. AddListsByName
 * runs a fixed table of keyword rules over the row names and calls the matching fillers;
 * ListHrefValues is the only filler that takes the user's details.
 */
#include "tagtree/attribute_lists.h"

#include "state/editor_state.h"

#include <functional>

void AttributeLists::AddToAttributeList(int n, const QString &item)
{
    // n is 1-based; 0 or a row past AttributeRowCount changes nothing.
    if (n < 1 || n > AttributeRowCount) return;
    QStringList &list = m_rows[n - 1];
    if (item.isEmpty())
        list.clear();
    else
        list.append(item);
}

const QStringList &AttributeLists::row(int n) const
{
    // A static empty list, so the returned reference stays valid for any n.
    static const QStringList none;
    return (n < 1 || n > AttributeRowCount) ? none : m_rows[n - 1];
}

namespace
{

// An empty string in a value list stands for a clear of the row.
void AddAll(AttributeLists &lists, int n, const QStringList &items)
{
    for (const QString &item : items)
        lists.AddToAttributeList(n, item);
}

} // namespace

void ListTargetValues(AttributeLists &lists, int n)
{
    AddAll(lists, n, {"_self", "_blank", "_top", "_parent"});
}

void ListHrefValues(AttributeLists &lists, int n, const EditorState &user)
{
    // An empty web address turns its call into a second clear, so no empty item.
    AddAll(lists, n,
           {QString(), user.Users_URL, QStringLiteral("mailto:") + user.Users_Email, "http://www.",
            "ftp://", "news://"});
}

void ListShapeValues(AttributeLists &lists, int n)
{
    AddAll(lists, n, {QString(), "CIRC", "POLY", "RECT"});
}

void ListTypeValues(AttributeLists &lists, int n)
{
    AddAll(lists, n,
           {"button", "checkbox", "file", "hidden", "text", "password", "radio", "image", "reset",
            "submit"});
}

void ListScrollValues(AttributeLists &lists, int n)
{
    AddAll(lists, n, {"auto", "yes", "no"});
}

void ListColorValues(AttributeLists &lists, int n)
{
    AddAll(lists, n,
           {"000000", "ffffff", "800000", "008000", "000080", "ff0000", "00ff00", "0000ff",
            "808000", "008080", "800080", "808080", "ffff00", "00ffff", "ff00ff", "ffffc0",
            "c0ffff", "ffc0ff", "c0c0c0"});
}

void ListBorderValues(AttributeLists &lists, int n)
{
    AddAll(lists, n, {"0", "1", "yes", "no", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
}

void ListLanguageValues(AttributeLists &lists, int n)
{
    AddAll(lists, n, {QString(), "javascript", "vbscript"});
}

void ListAlignValues(AttributeLists &lists, int n)
{
    AddAll(lists, n,
           {QString(), "TOP", "MIDDLE", "BOTTOM", "LEFT", "RIGHT", "ABSMIDDLE", "BASELINE",
            "ABSBOTTOM", "TEXTTOP"});
}

void ListFaceValues(AttributeLists &lists, int n)
{
    AddAll(lists, n, {"arial", "times", "veranda"});
}

void ListDirValues(AttributeLists &lists, int n)
{
    AddAll(lists, n, {"LTR", "RTL"});
}

namespace
{

using Filler = std::function<void(AttributeLists &, int, const EditorState &)>;

struct KeywordRule {
    QString keyword;
    std::function<bool(const QString &name)> extra; // empty: no extra condition
    Filler fill;
};

// Adapts a filler that needs no user details to the common Filler signature by ignoring the
// EditorState.
Filler Plain(void (*fill)(AttributeLists &, int))
{
    return [fill](AttributeLists &lists, int n, const EditorState &) { fill(lists, n); };
}

const QVector<KeywordRule> &KeywordRules()
{
    // Built once on first use. The href rule skips names of 8 characters or more, so "href" and
    // "%href" qualify but "hreflang" does not; the dir rule needs the exact name "dir", so "%dir"
    // or "direction" get no list.
    static const QVector<KeywordRule> rules = {
        {"target", {}, Plain(ListTargetValues)},
        {"href", [](const QString &name) { return name.size() < 8; }, ListHrefValues},
        {"shape", {}, Plain(ListShapeValues)},
        {"type", {}, Plain(ListTypeValues)},
        {"scroll", {}, Plain(ListScrollValues)},
        {"color", {}, Plain(ListColorValues)},
        {"border", {}, Plain(ListBorderValues)},
        {"language", {}, Plain(ListLanguageValues)},
        {"align", {}, Plain(ListAlignValues)},
        {"face", {}, Plain(ListFaceValues)},
        {"dir", [](const QString &name) { return name == QLatin1String("dir"); },
         Plain(ListDirValues)},
    };
    return rules;
}

} // namespace

void AddListsByName(AttributeLists &lists, const RowTexts &names, const EditorState &user)
{
    // Rules are the outer loop, so a row collects lists in table order: "bordercolor" contains
    // both "color" and "border" and gets the colour values first, then the border values;
    // "bgcolor" and "valign" match by substring too.
    for (const KeywordRule &rule : KeywordRules()) {
        for (int n = 1; n <= AttributeRowCount; ++n) {
            const QString &name = names[n - 1];
            if (name.contains(rule.keyword, Qt::CaseSensitive) && (!rule.extra || rule.extra(name)))
                rule.fill(lists, n, user);
        }
    }
}
