#pragma once
#include <functional>

class TextModel;
class UndoStore;

// What the snippet tabs of the lower pane need from the main window: the
// document, its undo store, and a way to hand the focus back to the text
// area after an insert.
struct SnippetHost {
    TextModel &text;
    UndoStore &undo;
    std::function<void()> focusText;
};
