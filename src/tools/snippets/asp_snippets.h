#pragma once
#include "document/text_model.h"
#include "document/undo_store.h"

#include <QString>
#include <QStringList>

enum class AspAction { Tag, Output, If, Else, EndIf, ServerVariable, Include };

// One ASP insert: `before` + subject + `after`, where the subject is the
// selection (for inserts that wrap it and when there is one) or else the
// value handed to ApplyAspInsert (a server variable, the include box's text).
struct AspInsert {
    AspAction action;
    const char *undoLabel;
    const char *before;
    const char *after;
    // Inserted when the subject is empty; nullptr means before + after.
    const char *emptyText;
    bool wrapsSelection;
    // How far the caret moves back after a subject, and after the empty text.
    int backOff;
    int emptyBackOff;
};

const AspInsert &AspInsertFor(AspAction action);

// Records the undo copy with the insert's label, then replaces the selection
// with the insert's text and backs the caret off.
void ApplyAspInsert(const AspInsert &insert, TextModel &text, UndoStore &undo,
                    const QString &value = QString());

// The server variables of the pop-up menu, in menu order.
const QStringList &AspServerVariables();

// The ASP tab's heading for the heading label's width in twips: the full
// name where it has room, the short one where it has less, nothing when the
// pane is narrow.
QString AspHeadingText(int labelWidthTwips);
