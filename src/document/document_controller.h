#pragma once
#include "document/document_codec.h"
#include "document/document_file.h"
#include "document/document_ui.h"
#include "document/text_encoding.h"
#include "document/text_model.h"
#include "state/editor_state.h"

#include <functional>

// The one open document and its file commands: New, Open, Save, Save As, the
// save prompt, reading and writing the file, the caption, and changes other
// programs make to the file.
class DocumentController
{
public:
    DocumentController(EditorState &state, TextModel &text, DocumentUi &ui);

    // Builds a new document's text into the (empty) text model; set by the
    // template generator. Without it a new document stays empty.
    void setTemplateBuilder(std::function<void(TextModel &)> builder)
    {
        m_template = std::move(builder);
    }

    void CaptionIt(const QString &With_What);
    // Offers to save before the document is replaced. Returns false when the
    // caller must keep the document, or the work would be lost: the user
    // said Cancel, called off the Save As dialog, or said Yes and the write
    // failed (or would not save over another program's changes).
    bool ConfirmNoSave(const QString &TitleMsg);
    void iFileNew();
    void iFileOpen();
    bool iFileSave();
    bool iFileSaveAs();
    // Loads FilesPath1 + FilesName1 as the document. False (and nothing
    // changed) when the file is missing or unreadable, or does not look like
    // text and the user would rather not open it.
    bool OpenASCII(const QString &FilesPath1, const QString &FilesName1);
    // Writes the text to FilesPath + FilesName; no flag or caption changes.
    bool SaveCurrent();

    // Looks for a change another program made to the document's file since
    // it was read or saved here and tells the user once about each: a changed
    // file is offered for reloading, a removed one leaves the text unsaved.
    // For when the window becomes active, and when the file changes while it is.
    void CheckOutsideChange();
    // The file CheckOutsideChange looks at ("" while untitled); `listener`
    // hears of each new one.
    QString watchedFile() const { return m_filePath; }
    void setWatchedFileListener(std::function<void(const QString &)> listener)
    {
        m_fileListener = std::move(listener);
    }

    // `listener` hears of every file the document is read from or written to.
    void setDocumentFileListener(std::function<void(const QString &)> listener)
    {
        m_documentFileListener = std::move(listener);
    }

    // The caption's display name of the current document.
    QString displayName() const;
    LineEnd lineEnd() const { return m_lineEnd; }

    // The encoding the document's file is read and written in; `listener`
    // hears of every change.
    TextEncoding encoding() const { return m_encoding; }
    void setEncodingListener(std::function<void()> listener)
    {
        m_encodingListener = std::move(listener);
    }
    // Reads the named document's file again in `encoding`, after the save
    // question when the text has unsaved changes. False when nothing changed.
    bool reopenWithEncoding(TextEncoding encoding);
    // Reads the named document's file again, after the save question when
    // the text has unsaved changes. False when nothing changed.
    bool reloadFile();
    // The text as the document's file holds it: in its encoding, or in UTF-8
    // when that cannot hold every character (for copies handed to others).
    QByteArray fileBytes() const;
    // A downloaded page becomes the text, in the encoding its bytes show.
    void takePage(const QByteArray &page);
    // A recovery copy's text (UTF-8, or Latin-1 from older copies) becomes
    // the text of a document whose file is in `fileEncoding`.
    void takeRecoveredText(const QByteArray &text, bool utf8, TextEncoding fileEncoding);

    // What makes the text the document it is: its file (FilesPath,
    // FilesName), saved flag, line ends, encoding and the file as last read
    // or written. Documents not shown keep theirs; swapIdentity trades the
    // one in force for another and tells the listeners.
    struct Identity {
        QString filesPath;
        QString filesName = UntitledFileName;
        bool saved = true;
        LineEnd lineEnd = LineEnd::CrLf;
        TextEncoding encoding = TextEncoding::Utf8;
        QString filePath;
        FileStamp stamp, told;
    };
    void swapIdentity(Identity &other);

private:
    bool reread(TextEncoding encoding, const QString &title);
    bool writeText(const QString &path);
    // The file's text in a loader, ready to commit; null after telling the
    // user why it could not be read (the text in the editor is kept).
    std::unique_ptr<TextModel::Loader> readText(const QString &path, qint64 size,
                                                const QString &title, StreamedDocument *doc,
                                                std::optional<TextEncoding> as = std::nullopt);
    void setEncoding(TextEncoding encoding);
    // Asks for a file name (Save As dialog) until the user accepts one,
    // asking before an existing file is overwritten. False on Cancel.
    bool askSaveName();
    // Steps shared by Save (untitled) and Save As: ask for a name, ask before
    // overwriting, write. False when cancelled or the write failed.
    bool saveUnderNewName();
    QString documentPath() const;
    // The document now is the contents of `path` as `stamp` describes it.
    void watchFile(const QString &path, const FileStamp &stamp);
    // True unless the file at path is the document's, another program changed
    // it since it was read or saved here and the user would keep that change.
    bool mayOverwrite(const QString &path);
    void reload(const FileStamp &stamp);

    EditorState &m_state;
    TextModel &m_text;
    DocumentUi &m_ui;
    std::function<void(TextModel &)> m_template;
    LineEnd m_lineEnd = LineEnd::CrLf;
    TextEncoding m_encoding = TextEncoding::Utf8;
    std::function<void()> m_encodingListener;
    QString m_filePath; // the named document's file, "" while untitled
    FileStamp m_stamp;  // as it was last read or written here
    FileStamp m_told;   // as the user last heard of it
    bool m_checking = false;
    std::function<void(const QString &)> m_fileListener;
    std::function<void(const QString &)> m_documentFileListener;
};
