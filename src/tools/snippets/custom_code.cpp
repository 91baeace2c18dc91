/*
 * Inserts and stores the shared custom-code texts by their 1-based number k, which reads entry k -
 * 1.
 */
#include "tools/snippets/custom_code.h"

#include "document/text_model.h"
#include "document/undo_store.h"
#include "state/editor_state.h"

void InsertCustomCode(int k, TextModel &text, UndoStore &undo)
{
    undo.UndoAvailable(QStringLiteral("Custom Code"));
    text.replaceSelection(Shared().CustomCode.at(size_t(k - 1)));
}

void StoreCustomCodeResult(int k, const QString &result)
{
    if (!result.isEmpty()) Shared().CustomCode.at(size_t(k - 1)) = result;
}
