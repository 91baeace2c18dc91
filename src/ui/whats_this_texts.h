#pragma once
#include <QList>
#include <QString>

// The toolbar's buttons, left to right, and the help texts of What's This
// mode. Widget-free, so the words can be checked without a window.

struct ToolbarButton {
    const char *key; // the button's objectName, also its picture's name
    const char *tooltip;
    bool separatorBefore;
};

const QList<ToolbarButton> &ToolbarButtons();

// The help text of toolbar button `key`; "" for an unknown key.
QString ToolbarHelpText(const QString &key);

// Help texts of the main window's own covered controls (the side pane and the
// tag tree keep theirs beside their code).
namespace WhatsThisText
{
extern const QString Tab1;
extern const QString Picture1;
extern const QString Text;
extern const QString Label1;
extern const QString btnSwitchFont;
extern const QString Option1;
extern const QString Option2;
} // namespace WhatsThisText
