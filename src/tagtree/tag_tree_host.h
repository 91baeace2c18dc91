#pragma once
#include <QString>

#include <optional>

class TextModel;
class UndoStore;
struct EditorState;

// What the tag tree and the tag attribute dialog need from the main window.
// The first group is required; the hooks after it belong to features built
// elsewhere and do nothing until the main window overrides them.
class TagTreeHost
{
public:
    virtual ~TagTreeHost() = default;

    virtual TextModel &textModel() = 0;
    virtual UndoStore &undoStore() = 0;
    virtual const EditorState &editorState() const = 0;
    // The program's input box: `label` (e.g. "size (1-5)="), `initial` with the
    // caret at its end. Returns the answer, "" on Cancel.
    virtual QString askValue(const QString &label, const QString &initial) = 0;
    virtual void constructHead() = 0; // Construct_HEAD, with its own undo step
    virtual void constructBody() = 0; // Construct_BODY, with its own undo step
    virtual void focusText() = 0;

    // Plugin tag node "plugin<number>": open the dialog with that tag's record.
    virtual void runPluginTag(int /*number*/) {}
    // Plugin event-log node: DescribePlugin(path), the path as in its key.
    virtual void describePlugin(const QString & /*path*/) {}
    virtual void showLinkBackButton() {} // the VLBtn dialog
    // A quick-link node; path is the stored line, as in the key.
    virtual void useQuickLink(const QString & /*path*/) {}
    virtual void editQuickLinks() {} // the FavesEditor window
    // "Add Link...": asks for a file and adds its node (through
    // TagTreeView::addNode) and its line in the quick-links file.
    virtual void addQuickLink() {}
    // JavascriptEventSubRunner with the event's name (the key in lower case).
    virtual void javascriptEvent(const QString & /*eventName*/) {}
    virtual void quickScriptTag() {}   // the empty script block
    virtual void writeDynamically() {} // the JSWriter wizard
    virtual void makeRollover() {}     // the JSRollover wizard

    // "CSS..." of dialog row `row` (1..10): set StyleEditTarget to row and run
    // the style-sheet editor. Returns the declarations text to put into the
    // row after Done, nothing when the editor was left another way.
    virtual std::optional<QString> editStyle(int /*row*/) { return std::nullopt; }

    // What's This mode is on and the tree was pressed: ShowWhatItIs(text),
    // then end the mode.
    virtual void showWhatItIs(const QString & /*text*/) {}
};
