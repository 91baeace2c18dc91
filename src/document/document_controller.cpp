#include "document/document_controller.h"

#include "document/document_file.h"
#include "state/paths.h"

#include <QFileInfo>

DocumentController::DocumentController(EditorState &state, TextModel &text, DocumentUi &ui)
    : m_state(state), m_text(text), m_ui(ui)
{
}

void DocumentController::CaptionIt(const QString &With_What)
{
    m_ui.setCaption(With_What + m_state.DefaultCaption);
}

QString DocumentController::displayName() const
{
    return IsUntitled(m_state) ? QStringLiteral("Untitled") : m_state.FilesName.toLower();
}

bool DocumentController::writeText(const QString &path)
{
    QString reason;
    if (WriteFileAtomically(path, EncodeDocument(m_text.bytes(), m_lineEnd), &reason)) return true;
    m_ui.error(QStringLiteral("Save Failed"), QStringLiteral("Unable to save ") + path +
                                                  QStringLiteral(": ") + reason +
                                                  QStringLiteral(". The file was not changed."));
    return false;
}

bool DocumentController::ConfirmNoSave(const QString &TitleMsg)
{
    const bool untitled = IsUntitled(m_state);
    const QString name = untitled ? QStringLiteral("Untitled") : m_state.FilesName;
    if (m_ui.promptForSave() &&
        !m_ui.askYesNo(TitleMsg, QStringLiteral("Save changes to ") + name + QStringLiteral("?")))
        return true;
    QString dir = m_state.FilesPath, file = m_state.FilesName;
    if (untitled) {
        if (!askSaveName()) return true;
        dir = Shared().ChosenPath;
        file = Shared().ChosenFile;
    }
    if (!writeText(JoinPath(dir, file))) return false;
    // Saved into a named file like any other save: an open project records it.
    m_ui.documentSaved(dir, file);
    return true;
}

void DocumentController::iFileNew()
{
    if (!m_state.SavedTF && !ConfirmNoSave(QStringLiteral("New File"))) return;
    m_text.setBytes(QByteArray(), true); // new documents are UTF-8, whatever came before
    m_lineEnd = LineEnd::CrLf;
    m_state.FilesName = UntitledFileName;
    m_state.FilesPath = GetTmpPath();
    CaptionIt(QStringLiteral("Untitled"));
    if (m_template) m_template(m_text);
    m_ui.focusText();
}

void DocumentController::iFileOpen()
{
    m_ui.chooseFile(FileDialogUses::Open, QStringLiteral("pOpen"));
    const QString path = Shared().ChosenPath;
    const QString file = Shared().ChosenFile;
    if (file.isEmpty() || path.isEmpty()) return;
    if (!m_state.SavedTF && !ConfirmNoSave(QStringLiteral("Open File"))) return;
    // A failed open keeps the old document with its saved flag as it was.
    if (OpenASCII(path, file)) m_state.SavedTF = true;
    m_ui.focusText();
}

bool DocumentController::OpenASCII(const QString &FilesPath1, const QString &FilesName1)
{
    const QString path = JoinPath(FilesPath1, FilesName1);
    // A folder is no document.
    if (!QFileInfo(path).isFile()) {
        m_ui.warn(QStringLiteral("File Not Found"), QStringLiteral("File not found: ") +
                                                        FilesPath1 + FilesName1 +
                                                        QStringLiteral("; unable to continue."));
        return false;
    }
    DecodedDocument doc;
    if (!ReadDocumentFile(path, &doc)) return false;
    m_state.FilesPath = FilesPath1;
    m_state.FilesName = FilesName1;
    m_lineEnd = doc.lineEnd;
    m_state.SavedTF = true;
    m_text.setBytes(doc.text, doc.utf8);
    CaptionIt(FilesName1.toLower());
    return true;
}

bool DocumentController::SaveCurrent()
{
    if (m_state.FilesPath.isEmpty() || m_state.FilesName.isEmpty()) return false;
    return WriteFileAtomically(JoinPath(m_state.FilesPath, m_state.FilesName),
                               EncodeDocument(m_text.bytes(), m_lineEnd));
}

bool DocumentController::askSaveName()
{
    const ProgramValues &shared = Shared();
    for (;;) {
        m_ui.chooseFile(FileDialogUses::SaveAs, QStringLiteral("pSave"));
        if (shared.ChosenFile.isEmpty() || shared.ChosenPath.isEmpty()) return false;
        const QFileInfo chosen(shared.ChosenPath + shared.ChosenFile);
        if (chosen.isDir()) {
            m_ui.warn(QStringLiteral("Save As"),
                      shared.ChosenFile + QStringLiteral(" is a folder. Please choose "
                                                         "another name for the file."));
            continue;
        }
        if (!chosen.exists()) break;
        const DocumentUi::Answer answer = m_ui.askOverwrite(
            QStringLiteral("File Already Exists"),
            shared.ChosenFile + QStringLiteral(" already exists. Overwrite existing file?"));
        if (answer == DocumentUi::Answer::Yes) break;
        if (answer == DocumentUi::Answer::Cancel) return false;
    }
    return true;
}

bool DocumentController::saveUnderNewName()
{
    const ProgramValues &shared = Shared();
    if (!askSaveName()) return false;
    if (!writeText(shared.ChosenPath + shared.ChosenFile)) return false;
    m_state.SavedTF = true;
    m_state.FilesName = shared.ChosenFile;
    m_state.FilesPath = shared.ChosenPath;
    return true;
}

bool DocumentController::iFileSave()
{
    if (!IsUntitled(m_state)) {
        if (!writeText(JoinPath(m_state.FilesPath, m_state.FilesName))) return false;
        m_state.SavedTF = true;
    } else if (!saveUnderNewName()) {
        return false;
    }
    CaptionIt(m_state.FilesName.toLower());
    m_ui.documentSaved(m_state.FilesPath, m_state.FilesName);
    return true;
}

bool DocumentController::iFileSaveAs()
{
    if (!saveUnderNewName()) return false;
    m_ui.focusText();
    CaptionIt(m_state.FilesName.toLower());
    m_ui.documentSaved(m_state.FilesPath, m_state.FilesName);
    return true;
}
