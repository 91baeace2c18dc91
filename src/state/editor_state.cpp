#include "state/editor_state.h"

#include "state/paths.h"

void EditorState::resetBodyDefaults()
{
    AnyProfile = QStringLiteral("None");
    Var_Body_margins = QStringLiteral("10");
    Var_Body_text = QStringLiteral("000000");
    Var_Body_alink = QStringLiteral("808000");
    Var_Body_vlink = QStringLiteral("808000");
    Var_Body_link = QStringLiteral("0000ff");
    Var_Body_background.clear();
    Var_Body_bgcolor = QStringLiteral("ffffff");
}

bool IsUntitled(const EditorState &state)
{
    return state.FilesName == UntitledFileName && state.FilesPath == GetTmpPath();
}

ProgramValues &Shared()
{
    static ProgramValues values;
    return values;
}
