#pragma once
#include <QString>
#include <array>

// The values the main window owns for the whole run. Names are the ones the
// rest of the program uses; the start values are those the start-up sequence
// leaves behind (see Startup).
struct EditorState {
    // Identity of the one open document. FilesPath ends in '/' or is empty (a
    // document opened by full path keeps the whole path in FilesName).
    QString FilesPath;
    QString FilesName = QStringLiteral("veltrtmp.html");
    bool SavedTF = false;
    QString DefaultCaption = QStringLiteral(" - Veltrano");

    QString Users_Name;
    QString Users_Org;
    QString Users_Email;
    QString Users_URL;

    QString Var_Body_margins = QStringLiteral("10");
    QString Var_Body_text = QStringLiteral("000000");
    QString Var_Body_alink = QStringLiteral("808000");
    QString Var_Body_vlink = QStringLiteral("808000");
    QString Var_Body_link = QStringLiteral("0000ff");
    QString Var_Body_background;
    QString Var_Body_bgcolor = QStringLiteral("ffffff");

    int AllPlugins = 0;
    int PluginMenusMade = -1;
    int PluginTags = 0;
    QString AnyProfile = QStringLiteral("None");
    QString CurrentProfile;
    QString ProjectPath;
    QString ProjectFilename;

    QString GetDriveForToon;
    QString GetDirForToon;
    QString CurrentDrive;

    void resetBodyDefaults();
};

// The file name of the untitled document and of the preview file.
inline const QString UntitledFileName = QStringLiteral("veltrtmp.html");

// True exactly when the document is the untitled one: FilesPath is the
// temporary directory and FilesName is "veltrtmp.html" (exact text).
bool IsUntitled(const EditorState &state);

// Values shared by every window, outliving the dialogs that set them.
struct ProgramValues {
    QString NewLine = QStringLiteral("\r\n");
    QString ChosenPath; // file dialog result: directory ending in '/', "" = Cancel
    QString ChosenFile; // file dialog result: name as typed, "" = Cancel
    QString DialogDir;  // where the file dialog was when it last closed
    QString DialogDrive;
    QString GetSetValue; // input box result, "" = Cancel
    bool WhatsThisMode = false;
    std::array<QString, 5> CustomCode;
    // Where the style-sheet editor's Done writes: 0 the document, 1..10 that
    // row of the tag attribute dialog.
    int StyleEditTarget = 0;
    // Upload settings for the whole run; a project may carry its own. The
    // password is never kept.
    QString UploadHost;
    QString UploadUser;
    QString UploadRemoteDir;
    bool UploadPassive = false;
};

ProgramValues &Shared();
