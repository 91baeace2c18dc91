#pragma once
#include <QString>

class TextModel;
class UndoStore;

// The five user-defined snippets live in Shared().CustomCode, where the
// profiles read and write them; number k (1 to 5) is entry k - 1.
inline constexpr int kCustomCodeCount = 5;

// "Insert Custom Code k": records the undo copy "Custom Code" and replaces the
// selection with text k as it stands (an empty text just removes the
// selection).
void InsertCustomCode(int k, TextModel &text, UndoStore &undo);

// What the editor of text k handed back: an empty result (Cancel, or a box the
// user emptied) leaves the text unchanged, so the editor cannot clear it.
void StoreCustomCodeResult(int k, const QString &result);
