/*
 * Holds the fixed ASP inserts and applies one to the text. The table is looked up by action, the
 * subject is chosen from the selection or the value handed in, and the caret is backed off into
 * the result.
 */
#include "tools/snippets/asp_snippets.h"

#include <array>

namespace
{

const std::array<AspInsert, 7> &AspInserts()
{
    using A = AspAction;
    // If and Else keep one more blank when empty, so the caret lands between
    // two blanks of their own.
    static const std::array<AspInsert, 7> inserts = {{
        {A::Tag, "ASP Tag", "<% ", " %>", nullptr, true, 0, 3},
        {A::Output, "ASP Output", "<%= ", " %>", nullptr, true, 0, 3},
        {A::If, "ASP If", "<% If ", " %>", "<% If   %>", true, 3, 3},
        {A::Else, "ASP Else", "<% Else ", " %>", "<% Else   %>", true, 3, 3},
        {A::EndIf, "ASP End If", "<% End If %>", "", nullptr, false, 0, 0},
        {A::ServerVariable, "ASP Server Variable", "<%= Request.ServerVariables(\"", "\") %>\r\n",
         nullptr, false, 0, 0},
        {A::Include, "ASP Include", "<!--#include file=\"", "\"-->", nullptr, true, 0, 4},
    }};
    return inserts;
}

} // namespace

const AspInsert &AspInsertFor(AspAction action)
{
    // The array's entries follow AspAction's order, because this indexes the array by the enum's
    // value.
    return AspInserts()[static_cast<size_t>(action)];
}

void ApplyAspInsert(const AspInsert &insert, TextModel &text, UndoStore &undo, const QString &value)
{
    undo.UndoAvailable(QLatin1String(insert.undoLabel));
    // Inserts that do not wrap replace the selection without using its text. For Server Variable
    // the subject is the menu item's name, so REMOTE_ADDR gives <%=
    // Request.ServerVariables("REMOTE_ADDR") %> followed by a line break.
    const QString subject =
        insert.wrapsSelection && text.selLength() > 0 ? text.selectedText() : value;
    const QString before = QLatin1String(insert.before);
    const QString after = QLatin1String(insert.after);
    if (!subject.isEmpty()) {
        text.replaceSelection(before + subject + after);
        // For Tag, Output and Include, backOff equals the length of the after text, 3 for " %>"
        // and 4 for "\"-->".
        if (insert.backOff) text.moveCaret(-insert.backOff);
        return;
    }
    // With no subject, If writes "<% If   %>" and backs off 3, into its middle blank; Tag writes
    // "<%  %>" with no back-off.
    text.replaceSelection(insert.emptyText ? QLatin1String(insert.emptyText) : before + after);
    if (insert.emptyBackOff) text.moveCaret(-insert.emptyBackOff);
}

const QStringList &AspServerVariables()
{
    static const QStringList names = {
        "ALL_HTTP",     "AUTH_PASS",         "AUTH_TYPE",       "CONTENT_LENGTH",
        "CONTENT_TYPE", "GATEWAY_INTERFACE", "PATH_INFO",       "PATH_TRANSLATED",
        "QUERY_STRING", "REMOTE_ADDR",       "REMOTE_HOST",     "REMOTE_IDENT",
        "REMOTE_USER",  "REQUEST_BODY",      "REQUEST_METHOD",  "SCRIPT_NAME",
        "SERVER_NAME",  "SERVER_PORT",       "SERVER_PROTOCOL", "SERVER_SOFTWARE",
    };
    return names;
}

QString AspHeadingText(int labelWidthTwips)
{
    // Example: 5000 twips is above 4500 but not above 7000, so the heading reads "ASP ".
    if (labelWidthTwips > 7000) return QStringLiteral("Active Server Pages ");
    if (labelWidthTwips > 4500) return QStringLiteral("ASP ");
    return QString();
}
