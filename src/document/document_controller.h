#pragma once
#include "document/document_codec.h"
#include "document/document_ui.h"
#include "document/text_model.h"
#include "state/editor_state.h"

#include <functional>

// The one open document and its file commands: New, Open, Save, Save As, the
// save prompt, reading and writing the file and the caption.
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
    // Offers to save before the document is replaced. Returns false only when
    // the user said Yes and the write failed: the caller must then keep the
    // document, or the work would be lost.
    bool ConfirmNoSave(const QString &TitleMsg);
    void iFileNew();
    void iFileOpen();
    bool iFileSave();
    bool iFileSaveAs();
    // Loads FilesPath1 + FilesName1 as the document. False (and nothing
    // changed) when the file is missing or unreadable.
    bool OpenASCII(const QString &FilesPath1, const QString &FilesName1);
    // Writes the text to FilesPath + FilesName; no flag or caption changes.
    bool SaveCurrent();

    // The caption's display name of the current document.
    QString displayName() const;
    LineEnd lineEnd() const { return m_lineEnd; }

private:
    bool writeText(const QString &path);
    // Asks for a file name (Save As dialog) until the user accepts one,
    // asking before an existing file is overwritten. False on Cancel.
    bool askSaveName();
    // Steps shared by Save (untitled) and Save As: ask for a name, ask before
    // overwriting, write. False when cancelled or the write failed.
    bool saveUnderNewName();

    EditorState &m_state;
    TextModel &m_text;
    DocumentUi &m_ui;
    std::function<void(TextModel &)> m_template;
    LineEnd m_lineEnd = LineEnd::CrLf;
};
