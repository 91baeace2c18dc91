#pragma once
#include "document/text_model.h"
#include "document/undo_store.h"
#include "markup/template_options.h"
#include "state/editor_state.h"

#include <QString>

// The texts of the new-document template. Line breaks are Shared().NewLine.

// The author-details comment: four lines, the first, second and last of the
// same length, so the block reads as one boxed HTML comment.
QString AuthorDetailsText(const QString &name, const QString &org, const QString &url);
// The <head> section with the checked head options, in their fixed order.
QString HeadSectionText(const TemplateOptions &options, const EditorState &state);
// The <body> section: the tag with the checked attributes on one line, then
// three empty lines and "</body>".
QString BodySectionText(const TemplateOptions &options, const EditorState &state);

// Characters Construct_BODY moves the caret back, onto the middle empty line.
inline constexpr int kBodyCaretBack = 13;

// The generators that put the template's pieces into a document. `text` must
// be the model that `undo` records. Only caret-relative operations are used,
// so they cost the same on any document size.
class DocumentTemplate
{
public:
    DocumentTemplate(const TemplateOptions &options, const EditorState &state, UndoStore &undo)
        : m_options(options), m_state(state), m_undo(undo)
    {
    }

    // Replaces the selection with the author-details comment (no undo record).
    void Construct_AuthorDetails(TextModel &text) const;
    // Undo record "<head>", then the head section at the caret.
    void Construct_HEAD(TextModel &text) const;
    // Undo record "<body>", then the body section at the caret, the caret on
    // the middle one of its empty lines.
    void Construct_BODY(TextModel &text) const;
    // Fills an empty document from the template; pass it to
    // DocumentController::setTemplateBuilder.
    void buildNewDocument(TextModel &text) const;

private:
    const TemplateOptions &m_options;
    const EditorState &m_state;
    UndoStore &m_undo;
};
