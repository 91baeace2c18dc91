#pragma once
#include <QString>
#include <QStringList>

class TextModel;

// The text the JavaScript wizards write, apart from their windows. Nothing
// the user types is checked or escaped: an apostrophe ends the script's
// string literal and a double quote ends the event attribute, as typed.

// What the event wizard's six rows hold when "&OK" is pressed.
struct JSEventChoice {
    int option = 1;      // the chosen row, 1..6
    QString writeText;   // row 1, Text1
    QString property;    // row 2, Combo1
    QString value;       // row 2, Text2
    QString statusText;  // row 3, Text3
    QString url;         // row 4, Text4
    QString framePrefix; // row 4, Combo2
    QString frameText;   // row 5, Text5
    QString frameName;   // row 5, Text6
    QString userScript;  // row 6, Text7
};

// The chosen row's script; empty only for an empty user-defined script.
QString JSEventScript(const JSEventChoice &choice);
// The attribute the event wizard inserts: name="script", no blank before it.
QString JSEventAttribute(const QString &eventName, const QString &script);
// The event wizard's caption while it edits `eventName`.
QString JSEventCaption(const QString &eventName);

inline const QString JSEventDefaultProperty = QStringLiteral("bgColor");
const QStringList &JSEventProperties(); // Combo1's list
const QStringList &JSFramePrefixes();   // Combo2's list, the empty prefix first

// "Quick <script> tag": an empty script block with three empty lines.
QString QuickScriptBlock();
// How far the caret steps back from the block's end: to the start of its
// middle empty line.
constexpr int QuickScriptBackOff = 18;
// Replaces the selection with the block and puts the caret inside it. It
// records no undo step of its own, unlike the wizards.
void QuickScriptTag(TextModel &text);

// The 26 expressions offered by "Write Dynamically".
const QStringList &JSWriterExpressions();
// The document.write statement for `expression`, with the custom text around
// it when `customText` is on; no script tags around it.
QString JSWriterScript(const QString &expression, bool customText, const QString &before,
                       const QString &after);

// A fresh name for a rollover's image: six letters, each drawn on its own
// from "F" to "Y".
QString RolloverName();
// The rollover's preloading script and its button, every line ended by CR LF.
// The images are bare file names; `href` is written unquoted.
QString RolloverMarkup(const QString &name, const QString &defaultImage, const QString &overImage,
                       const QString &href);
