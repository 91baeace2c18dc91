#pragma once
#include <QString>

class DocumentController;
class QMimeData;
class TextModel;
class UndoStore;
struct EditorState;

// What opening or inserting a file from the side pane needs from the editor.
class FileActionHost
{
public:
    virtual ~FileActionHost() = default;
    virtual void recordUndo(const QString &label) = 0; // UndoAvailable
    virtual void replaceSelection(const QString &text) = 0;
    virtual bool isSaved() const = 0; // SavedTF
    virtual void setSaved(bool saved) = 0;
    // The save prompt; false when a save the user asked for failed, and the
    // document must then stay.
    virtual bool confirmNoSave(const QString &title) = 0;
    // Loads dir + name as the document; false (and no change) on failure.
    virtual bool openASCII(const QString &dir, const QString &name) = 0;
};

enum class FileGesture {
    DoubleClick, // File1_DblClick
    Drop,        // Text_DragDrop
};

// Inserts the image or Flash markup for `name`, or opens `dir`/`name` as the
// document, as the file's class says. A drop records an undo step before an
// insertion; the save prompt is titled "Open File" for a double click and
// "New File" for a drop.
void RunFileAction(FileGesture gesture, const QString &dir, const QString &name,
                   FileActionHost &host);

// The host over the editor's own document objects.
class DocumentFileActionHost : public FileActionHost
{
public:
    DocumentFileActionHost(EditorState &state, TextModel &text, UndoStore &undo,
                           DocumentController &document)
        : m_state(state), m_text(text), m_undo(undo), m_document(document)
    {
    }
    void recordUndo(const QString &label) override;
    void replaceSelection(const QString &text) override;
    bool isSaved() const override;
    void setSaved(bool saved) override;
    bool confirmNoSave(const QString &title) override;
    bool openASCII(const QString &dir, const QString &name) override;

private:
    EditorState &m_state;
    TextModel &m_text;
    UndoStore &m_undo;
    DocumentController &m_document;
};

// A file dragged from the side pane's file list: its full path under a type
// of our own (only the text area acts on it), and as a file URL for others.
inline const QString FileListDragType = QStringLiteral("application/x-veltrano-file-list-item");
QMimeData *NewFileListDragData(const QString &path);
// The path a drag from the file list carries; "" for any other drag.
QString FileListDragPath(const QMimeData *data);
