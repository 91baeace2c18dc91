/*
 * Holds the toolbar's button list and the help texts of What's This mode as constant tables, with
 * no widgets involved. ToolbarButtons gives each button's key, tooltip and separator flag in
 * toolbar order. ToolbarHelpText looks a key up in a hash of help texts. The WhatsThisText strings
 * are for the main window's own covered controls. Both tables are function-local statics, built on
 * the first call and shared by every later call.
 */
#include "ui/whats_this_texts.h"

#include "markup/template_options.h"

#include <QHash>

const QList<ToolbarButton> &ToolbarButtons()
{
    // A true third field starts a new group, which gives four groups: New, Open and Save; Bold
    // through Superscript; the three alignments; then What's This with the three pop-up buttons.
    // Bold through Align Right makes the nine formatting buttons.
    static const QList<ToolbarButton> buttons{
        {"pNew", "New File", true},
        {"pOpen", "Open File", false},
        {"pSave", "Save", false},
        {"pBold", "Bold", true},
        {"pItalics", "Italics", false},
        {"pUnderline", "Underline", false},
        {"pStrike", "Strikethrough", false},
        {"pSub", "Subscript", false},
        {"pSup", "Superscript", false},
        {"pCenter", "Align Center", true},
        {"pLeft", "Align Left", false},
        {"pRight", "Align Right", false},
        {"pAbout", "What's This?", true},
        {"pHead", "What to include in <HEAD>", false},
        {"pBody", "What to include in <BODY>", false},
        {"pPlugins", "Application Link", false},
    };
    // The list is static, so the returned reference stays valid for the program's whole run.
    return buttons;
}

QString ToolbarHelpText(const QString &key)
{
    // The keys match those in ToolbarButtons. The Application Link text is joined to kMakerHost
    // from template_options.h when this table is first built, so that value must be Latin-1 text.
    static const QHash<QString, QString> texts{
        {"pNew", "This button creates a new file."},
        {"pOpen", "This button opens an existing file."},
        {"pSave", "This is the Save button, which lets you save the current document."},
        {"pBold", "This button creates a set of tags between which all text will be bold."},
        {"pItalics", "This button creates tags between which all text will be in italics."},
        {"pUnderline", "This button creates a tags which underline text within them."},
        {"pStrike", "This button creates tags between which all text will be striked out."},
        {"pSub", "This button creates tags between which all the text will be subscript."},
        {"pSup", "This button creates tags between which all the text will be superscript."},
        {"pCenter", "This button creates a tag which aligns text within it to the center."},
        {"pLeft", "This button creates a tag which aligns text within it to the left."},
        {"pRight", "This button creates a tag which aligns text within it to the right."},
        {"pAbout", "This is the What's This button... you just pressed it, duh!"},
        {"pHead", "This brings up a menu where you can check all the things you want to be "
                  "included in the <HEAD> tag when it is created."},
        {"pBody", "This button brings up a menu which allows you to check all the attributes "
                  "you want to be included in the <BODY> tag when it is created."},
        {"pPlugins",
         QStringLiteral(
             "This is the Application Link button. Clicking this button brings up a menu which "
             "contains a list of links out to applications. The links are created by "
             "specially-writtten plugins for Veltrano. Be careful- the links could point to any "
             "program. If you're unsure, always use Palverin-approved plugins. (See http://") +
             QLatin1String(kMakerHost) +
             QStringLiteral("/plugins/ for more details and a list of approved plugins free "
                            "for download.)")},
    };
    // QHash::value returns a default-constructed QString for a key that is not in the table, so an
    // unknown button gets an empty help text rather than an error.
    return texts.value(key);
}

namespace WhatsThisText
{
const QString Tab1 =
    QStringLiteral("These are the tabs. Use them to flick between code view and 'real' view.");
const QString Picture1 = QStringLiteral(
    "This is the file details box. It displays the details of files which are dragged into it, "
    "or defined in image tags in the main editing area.");
const QString Text = QStringLiteral(
    "This is the main text editing area. Here you can edit text files, and you can also drag "
    "files from the file system into here to be viewed.");
const QString Label1 =
    QStringLiteral("This is the file size bar - it shows you roughly how big your document is.");
const QString btnSwitchFont = QStringLiteral(
    "Clicking this button toggles the font between Fixedsys (Notepad-style) and Courier.");
// Option1 and Option2 describe the two opposite choices of the same prompt-before-save setting.
const QString Option1 = QStringLiteral(
    "Selecting this button means you will be prompted before the program saves a file.");
const QString Option2 = QStringLiteral(
    "Selecting this button means you will NOT be prompted before the program saves a file - "
    "the file will be automatically saved.");
} // namespace WhatsThisText
