#pragma once
#include "document/find_replace.h"

#include <QObject>

#include <optional>

class EditingServices;
class FindBar;
class QAction;
class QWidget;
class TextArea;
class UndoStore;

// Find and replace in the text area: the Edit menu's two entries and the
// find bar's commands. A match is selected and scrolled into view; each
// replacement is one step of the program's own undo ("Replace",
// "Replace All").
class FindUi : public QObject
{
    Q_OBJECT
public:
    FindUi(TextArea &text, UndoStore &undo, EditingServices &editing, QWidget *window);

    QAction *MenuFormat_Find;    // "Fin&d...", Ctrl+F: the find row
    QAction *MenuFormat_Replace; // "Find and Replace...", Ctrl+H: both rows
    // Where the bar goes under the text area: hidden and empty until the bar
    // is first needed, so start-up builds none of its controls.
    QWidget *place() const { return m_place; }
    FindBar *bar();

    // A selection on one line becomes the pattern.
    void open(bool withReplace);
    void find(bool backward);
    // Replaces the selection when it is a match, then finds the next one.
    void replaceOne();
    void replaceAll();
    void close();

private:
    // The bar's search, or nothing (the status says why) when there is none.
    std::optional<TextFinder> finder();
    std::optional<TextFinder> replacer();
    void show(const FindResult &result, bool backward);

    TextArea &m_text;
    UndoStore &m_undo;
    EditingServices &m_editing;
    QWidget *m_place;
    FindBar *m_bar = nullptr;
};
