#pragma once
#include <QString>

struct FileDialogArgs;
struct ProjectFile;

// The project window as the project commands see it. The window answers with
// its controls; tests answer with a recording stand-in.
class ProjectDisplay
{
public:
    virtual ~ProjectDisplay() = default;

    // What the window shows: the three fields, the two boxes and both lists
    // (the upload settings are not the window's and stay empty).
    virtual ProjectFile contents() const = 0;
    // Fills the window; no file is selected afterwards.
    virtual void setContents(const ProjectFile &project) = 0;
    // The project file's name, as the window's and its menu's title.
    virtual void setTitle(const QString &title) = 0;
    virtual void appendFile(const QString &path, const QString &displayName) = 0;
    // Removes entry `row` of both lists; no file is selected afterwards.
    virtual void removeFile(int row) = 0;
    // The selected entry of the display list, -1 for none.
    virtual int selectedFile() const = 0;
    // "&Remove" and "&Upload Selected File...".
    virtual void setFileCommandsEnabled(bool enabled) = 0;
    virtual bool isShown() const = 0;
    // Shows the window again where it was, without taking the focus.
    virtual void showAgain() = 0;
    // Shows, raises and focuses the window.
    virtual void activate() = 0;
};

// What the project commands need from the main window: the file dialog,
// messages, the project window's life, the document and the side pane.
class ProjectHost
{
public:
    virtual ~ProjectHost() = default;

    // The program's file dialog; the answer is left in Shared().ChosenPath
    // and Shared().ChosenFile.
    virtual void chooseFile(const FileDialogArgs &args) = 0;
    // Question box with Yes and No.
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    virtual void information(const QString &title, const QString &text) = 0;
    virtual void warn(const QString &title, const QString &text) = 0;
    virtual void error(const QString &title, const QString &text) = 0;

    // Creates the project window, placed and shown; it stays until
    // destroyProjectWindow.
    virtual ProjectDisplay *createProjectWindow() = 0;
    virtual void destroyProjectWindow() = 0;
    // Enables or disables "&Close Project" and "Switch to &Project Dialog".
    virtual void setProjectOpen(bool open) = 0;
    virtual void focusMainWindow() = 0;
    // Moves the side pane to `dir`; one it cannot show is ignored.
    virtual void showDirectory(const QString &dir) = 0;

    // The document's save prompt: false only when the user chose to save and
    // the write failed.
    virtual bool confirmNoSave(const QString &title) = 0;
    // Opens the file at `path` as the document; false when it could not.
    virtual bool openDocument(const QString &path) = 0;
    virtual void focusText() = 0;
    // Sends the file at `path` to the upload server.
    virtual void uploadFile(const QString &path) = 0;
};
