#pragma once
#include "document/string_text_model.h"
#include "document/undo_store.h"
#include "state/editor_state.h"
#include "tagtree/tag_tree_host.h"

#include <QStringList>

// A main window stand-in: the text is a string, every call is recorded.
class FakeHost : public TagTreeHost
{
public:
    StringTextModel text;
    UndoStore undo{text};
    EditorState state;
    QString answer;                   // what the input box returns
    std::optional<QString> styleText; // what the style editor returns
    QStringList calls;

    TextModel &textModel() override { return text; }
    UndoStore &undoStore() override { return undo; }
    const EditorState &editorState() const override { return state; }
    QString askValue(const QString &label, const QString &initial) override
    {
        calls << QStringLiteral("ask ") + label + QLatin1Char(' ') + initial;
        return answer;
    }
    void constructHead() override { calls << "head"; }
    void constructBody() override { calls << "body"; }
    void focusText() override { calls << "focus"; }
    void runPluginTag(int number) override { calls << "plugin " + QString::number(number); }
    void describePlugin(const QString &path) override { calls << "describe " + path; }
    void showLinkBackButton() override { calls << "vlbtn"; }
    void useQuickLink(const QString &path) override { calls << "fave " + path; }
    void editQuickLinks() override { calls << "editfaves"; }
    void addQuickLink() override { calls << "addfave"; }
    void javascriptEvent(const QString &name) override { calls << "event " + name; }
    void quickScriptTag() override { calls << "scripttag"; }
    void writeDynamically() override { calls << "writer"; }
    void makeRollover() override { calls << "rollover"; }
    std::optional<QString> editStyle(int row) override
    {
        calls << "style " + QString::number(row);
        return styleText;
    }
    void showWhatItIs(const QString &text) override { calls << "whatsthis " + text; }
};
