/*
 * Ties the editor state, the text model and the UI together for new, open, reopen, reload and
 * save, and watches the open file for changes made by other programs. Reads go through readText,
 * which hands back a loader; the model's text changes only at its commit, after every question has
 * been answered. m_filePath is the watched file (empty for the untitled document), m_stamp is the
 * file as last read or written here, and m_told is the state the user was last told about. SavedTF
 * is set only after a commit, because loading text marks the document as edited.
 */
#include "document/document_controller.h"

#include "document/document_file.h"
#include "document/document_limits.h"
#include "state/paths.h"

#include <QFileInfo>

#include <algorithm>

DocumentController::DocumentController(EditorState &state, TextModel &text, DocumentUi &ui)
    : m_state(state), m_text(text), m_ui(ui)
{
}

void DocumentController::CaptionIt(const QString &With_What)
{
    // The given text leads and the program's default caption follows it.
    m_ui.setCaption(With_What + m_state.DefaultCaption);
}

QString DocumentController::displayName() const
{
    // Named documents are shown lowercased; the untitled one always shows as "Untitled".
    return IsUntitled(m_state) ? QStringLiteral("Untitled") : m_state.FilesName.toLower();
}

QString DocumentController::documentPath() const
{
    return JoinPath(m_state.FilesPath, m_state.FilesName);
}

// Both stamps start equal, so neither mayOverwrite nor CheckOutsideChange reports anything until
// the file changes. The document-file listener hears every named path, even one already watched;
// the file listener hears only a change of watched path, including the change to empty for the
// untitled document.
void DocumentController::watchFile(const QString &path, const FileStamp &stamp)
{
    // The untitled document's file is the preview file, rewritten at will.
    const QString watched = IsUntitled(m_state) ? QString() : path;
    m_stamp = m_told = stamp;
    if (!watched.isEmpty() && m_documentFileListener) m_documentFileListener(watched);
    if (watched == m_filePath) return;
    m_filePath = watched;
    if (m_fileListener) m_fileListener(m_filePath);
}

namespace
{

QString characterName(char32_t c)
{
    // Quotes the character and gives its code as at least four uppercase hex digits: 0xE9 gives
    // “é” (U+00E9), and 0x1F600 gives five digits.
    return QStringLiteral("\u201C") + QString::fromUcs4(&c, 1) + QStringLiteral("\u201D (U+") +
           QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char(')');
}

} // namespace

bool DocumentController::writeText(const QString &path)
{
    QString reason;
    char32_t unencodable = 0;
    // The first try writes in the document's own encoding; unencodable is set only when a
    // character has no byte in it.
    bool written = WriteDocumentFile(path, m_text, m_lineEnd, &reason, m_encoding, &unencodable);
    if (!written && unencodable) {
        // Never a "?" for a character typed into a file whose encoding has
        // none: the user decides, before a byte is written.
        const QString name = QFileInfo(path).fileName();
        if (!m_ui.askSaveAsUtf8(
                QStringLiteral("Save"),
                name + QStringLiteral(" is written in ") + EncodingName(m_encoding) +
                    QStringLiteral(", which has no character for ") + characterName(unencodable) +
                    QStringLiteral(". Save it as UTF-8 instead? Cancel "
                                   "leaves the file as it is.")))
            return false;
        // Switching the encoding before the retry means later saves of this document also go out
        // as UTF-8.
        setEncoding(TextEncoding::Utf8);
        written = WriteDocumentFile(path, m_text, m_lineEnd, &reason);
    }
    if (written) {
        // Our own write is no outside change.
        if (path == m_filePath) m_stamp = m_told = StampFile(path);
        return true;
    }
    m_ui.error(QStringLiteral("Save Failed"), QStringLiteral("Unable to save ") + path +
                                                  QStringLiteral(": ") + reason +
                                                  QStringLiteral(". The file was not changed."));
    return false;
}

void DocumentController::setEncoding(TextEncoding encoding)
{
    // The listener fires only on a real change, so setting the same encoding again is silent.
    if (encoding == m_encoding) return;
    m_encoding = encoding;
    if (m_encodingListener) m_encodingListener();
}

QByteArray DocumentController::fileBytes() const
{
    // The model holds UTF-8; for a single-byte encoding it is converted, and if the encoder
    // rejects the text, the UTF-8 bytes are returned unchanged.
    QByteArray bytes = m_text.bytes();
    if (m_encoding == TextEncoding::Utf8) return bytes;
    QByteArray encoded;
    SingleByteEncoder encoder(m_encoding);
    if (encoder.feed(bytes, &encoded) && encoder.finish()) return encoded;
    return bytes;
}

void DocumentController::takePage(const QByteArray &page)
{
    // Non-UTF-8 bytes are read as Latin-1 and converted, so the model always receives UTF-8 and
    // every byte maps to one character.
    const DecodedDocument decoded = DecodeDocument(page);
    if (decoded.utf8) {
        m_text.load(decoded.text, true);
    } else {
        QByteArray text;
        AppendAsUtf8(decoded.text, TextEncoding::Latin1, &text);
        m_text.load(text, true);
    }
    setEncoding(decoded.utf8 ? TextEncoding::Utf8 : TextEncoding::Latin1);
}

void DocumentController::takeRecoveredText(const QByteArray &text, bool utf8,
                                           TextEncoding fileEncoding)
{
    // Unlike takePage, the encoding recorded for the file comes from the caller, not from the
    // bytes themselves.
    if (utf8) {
        m_text.load(text, true);
    } else {
        QByteArray converted;
        AppendAsUtf8(text, TextEncoding::Latin1, &converted);
        m_text.load(converted, true);
    }
    setEncoding(fileEncoding);
}

bool DocumentController::reopenWithEncoding(TextEncoding encoding)
{
    return reread(encoding, QStringLiteral("Reopen File"));
}

bool DocumentController::reloadFile()
{
    return reread(m_encoding, QStringLiteral("Reload File"));
}

bool DocumentController::reread(TextEncoding encoding, const QString &title)
{
    // There is no file behind the untitled document to read again.
    if (IsUntitled(m_state)) return false;
    const QString path = documentPath();
    if (!m_state.SavedTF && !ConfirmNoSave(title)) return false;
    const QFileInfo info(path);
    if (!info.isFile()) {
        m_ui.warn(QStringLiteral("File Not Found"), QStringLiteral("File not found: ") + path +
                                                        QStringLiteral("; unable to continue."));
        return false;
    }
    // Stamped before reading, so a change made while the file is being read differs from this
    // stamp and is reported later.
    const FileStamp stamp = StampFile(path);
    StreamedDocument doc;
    const std::unique_ptr<TextModel::Loader> loader =
        readText(path, info.size(), title, &doc, encoding);
    if (!loader) return false;
    // Only an explicitly chosen UTF-8 read reports repaired bytes; a No here returns before
    // commit, keeping the editor's text.
    if (doc.repaired &&
        !m_ui.askWarning(title,
                         m_state.FilesName +
                             QStringLiteral(" is not valid UTF-8: the bytes that are not show as "
                                            "\u201C\uFFFD\u201D, and saving would write that "
                                            "character in their place. Reopen it as UTF-8 "
                                            "anyway?")))
        return false;
    // m_filePath stays as it is: the same file is read again, so only the stamps are renewed.
    m_lineEnd = doc.lineEnd;
    loader->commit(true, doc.characters);
    setEncoding(encoding);
    m_state.SavedTF = true;
    m_stamp = m_told = stamp;
    return true;
}

bool DocumentController::ConfirmNoSave(const QString &TitleMsg)
{
    const bool untitled = IsUntitled(m_state);
    const QString name = untitled ? QStringLiteral("Untitled") : m_state.FilesName;
    // Without a prompt the answer counts as Yes, so changes are saved without asking. True means
    // the caller may go on; No goes on without saving.
    const DocumentUi::Answer answer =
        m_ui.promptForSave() ? m_ui.askSaveChanges(TitleMsg, QStringLiteral("Save changes to ") +
                                                                 name + QStringLiteral("?"))
                             : DocumentUi::Answer::Yes;
    if (answer == DocumentUi::Answer::Cancel) return false;
    if (answer == DocumentUi::Answer::No) return true;
    QString dir = m_state.FilesPath, file = m_state.FilesName;
    if (untitled) {
        // A Save As called off keeps the work where it is.
        if (!askSaveName()) return false;
        // The chosen name is used only for this write; the document's own name and path in m_state
        // stay untitled.
        dir = Shared().ChosenPath;
        file = Shared().ChosenFile;
    } else if (!mayOverwrite(JoinPath(dir, file))) {
        return false; // the work stays, and so do the other program's changes
    }
    if (!writeText(JoinPath(dir, file))) return false;
    // Saved into a named file like any other save: an open project records it.
    m_ui.documentSaved(dir, file);
    return true;
}

void DocumentController::iFileNew()
{
    // The template hook runs after the document becomes untitled and UTF-8, so whatever it writes
    // into the text belongs to the new document.
    if (!m_state.SavedTF && !ConfirmNoSave(QStringLiteral("New File"))) return;
    m_text.load(QByteArray(), true);
    m_lineEnd = LineEnd::CrLf;
    setEncoding(TextEncoding::Utf8); // new documents are UTF-8, whatever came before
    m_state.FilesName = UntitledFileName;
    m_state.FilesPath = GetTmpPath();
    watchFile(QString(), FileStamp());
    CaptionIt(QStringLiteral("Untitled"));
    if (m_template) m_template(m_text);
    m_ui.focusText();
}

void DocumentController::swapIdentity(Identity &other)
{
    // Every identity field moves both ways; the text itself is not touched here.
    std::swap(m_state.FilesPath, other.filesPath);
    std::swap(m_state.FilesName, other.filesName);
    std::swap(m_state.SavedTF, other.saved);
    std::swap(m_lineEnd, other.lineEnd);
    std::swap(m_filePath, other.filePath);
    std::swap(m_stamp, other.stamp);
    std::swap(m_told, other.told);
    // The encoding goes through setEncoding so the encoding listener hears the switch, and the
    // file listener is told about the new watched path every time.
    const TextEncoding encoding = other.encoding;
    other.encoding = m_encoding;
    setEncoding(encoding);
    if (m_fileListener) m_fileListener(m_filePath);
}

void DocumentController::iFileOpen()
{
    m_ui.chooseFile(FileDialogUses::Open, QStringLiteral("pOpen"));
    const QString path = Shared().ChosenPath;
    const QString file = Shared().ChosenFile;
    // A cancelled dialog returns before anything is asked about unsaved work.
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
    // Refused before a byte is read.
    const qint64 size = QFileInfo(path).size();
    // The size and the available memory are checked first, so a file too large to hold is refused
    // without reading it.
    const QString refusal = WhyNotOpen(FilesName1, size, AvailableMemory());
    if (!refusal.isEmpty()) {
        m_ui.error(QStringLiteral("Open File"), refusal);
        return false;
    }
    // Stamped before reading: a change made meanwhile still shows later.
    const FileStamp stamp = StampFile(path);
    StreamedDocument doc;
    const std::unique_ptr<TextModel::Loader> loader =
        readText(path, size, QStringLiteral("Open File"), &doc);
    if (!loader) return false;
    // Declining here returns before commit, leaving the old document, its name and its encoding in
    // place.
    if (!doc.looksLikeText &&
        !m_ui.askWarning(QStringLiteral("Open File"),
                         FilesName1 + QStringLiteral(" does not look like a text file. Saving it "
                                                     "would rewrite its line ends and could "
                                                     "damage it. Open it anyway?")))
        return false;
    m_state.FilesPath = FilesPath1;
    m_state.FilesName = FilesName1;
    m_lineEnd = doc.lineEnd;
    loader->commit(true, doc.characters);
    setEncoding(doc.encoding);
    // After the text: its change marks the document as edited.
    m_state.SavedTF = true;
    watchFile(path, stamp);
    CaptionIt(FilesName1.toLower());
    return true;
}

bool DocumentController::SaveCurrent()
{
    // Quietly does nothing for a document without a path or name.
    if (m_state.FilesPath.isEmpty() || m_state.FilesName.isEmpty()) return false;
    const QString path = documentPath();
    // No question here: a character the encoding lacks is written as UTF-8.
    char32_t unencodable = 0;
    // No reason is collected and no message is shown. Falling back to UTF-8 leaves m_encoding as
    // it was, so the next save tries the file's encoding again. Unlike iFileSave, the file is not
    // checked for outside changes first.
    if (!WriteDocumentFile(path, m_text, m_lineEnd, nullptr, m_encoding, &unencodable) &&
        (!unencodable || !WriteDocumentFile(path, m_text, m_lineEnd)))
        return false;
    if (path == m_filePath) m_stamp = m_told = StampFile(path);
    return true;
}

bool DocumentController::mayOverwrite(const QString &path)
{
    // Only the watched file carries a stamp to compare; any other path may always be written.
    if (path != m_filePath) return true;
    const FileStamp now = StampFile(path);
    // A removed file has nothing to lose.
    if (!now.exists || now == m_stamp) return true;
    return m_ui.askWarning(QStringLiteral("Save"),
                           m_state.FilesName +
                               QStringLiteral(" has been changed by another program since it "
                                              "was opened. Save anyway and overwrite those "
                                              "changes?"));
}

void DocumentController::CheckOutsideChange()
{
    // m_checking makes a call that arrives while this call's question is open return at once. A
    // watched path that is no longer the document's path is also skipped.
    if (m_checking || m_filePath.isEmpty() || m_filePath != documentPath()) return;
    const FileStamp now = StampFile(m_filePath);
    if (now == m_told) return;
    // Storing the new stamp first means each distinct outside state raises at most one question,
    // even if the user answers No.
    m_told = now; // told once, whatever the answer
    // Back as it was read or saved here (renamed away and back): nothing to say.
    if (now == m_stamp) return;
    m_checking = true;
    const QString name = m_state.FilesName;
    if (!now.exists) {
        // Marking the text unsaved ensures the close and open checks offer to write it back.
        m_state.SavedTF = false; // Save writes it back
        m_ui.warn(QStringLiteral("File Removed"),
                  name + QStringLiteral(" has been removed or renamed by another program. The "
                                        "text stays in the editor; Save writes it back."));
    } else {
        const bool unsaved = !m_state.SavedTF;
        const QString text =
            name + (unsaved ? QStringLiteral(" has been changed by another program. Reload it "
                                             "and lose the changes made here? No keeps the "
                                             "text in the editor.")
                            : QStringLiteral(" has been changed by another program. Reload it?"));
        // The unsaved flag tells the UI whether reloading would throw away edits made here.
        if (m_ui.askReload(QStringLiteral("File Changed"), text, unsaved)) reload(now);
    }
    m_checking = false;
}

std::unique_ptr<TextModel::Loader> DocumentController::readText(const QString &path, qint64 size,
                                                                const QString &title,
                                                                StreamedDocument *doc,
                                                                std::optional<TextEncoding> as)
{
    QString reason;
    // A null loader means nothing was read and the model's text was not touched; the reason is
    // reported under the caller's title.
    std::unique_ptr<TextModel::Loader> loader =
        ReadDocumentFile(path, size, m_text, doc, &reason, as);
    if (loader) return loader;
    m_ui.error(title, QStringLiteral("Unable to read ") + path + QStringLiteral(": ") + reason +
                          QStringLiteral(". The text in the editor was kept."));
    return nullptr;
}

void DocumentController::reload(const FileStamp &stamp)
{
    const QString refusal =
        WhyNotOpen(m_state.FilesName, QFileInfo(m_filePath).size(), AvailableMemory());
    if (!refusal.isEmpty()) {
        m_ui.error(QStringLiteral("Reload Failed"),
                   refusal + QStringLiteral(" The text in the editor was kept."));
        return;
    }
    StreamedDocument doc;
    // A file read in an encoding of the user's choice is read in it again.
    const std::unique_ptr<TextModel::Loader> loader = readText(
        m_filePath, stamp.size, QStringLiteral("Reload Failed"), &doc,
        m_encoding == TextEncoding::Utf8 ? std::nullopt : std::optional<TextEncoding>(m_encoding));
    if (!loader) return;
    // The caret's offset is kept and clamped to the new length, with the selection collapsed,
    // since the reloaded text may be shorter.
    const qsizetype caret = m_text.selStart();
    m_lineEnd = doc.lineEnd;
    loader->commit(true, doc.characters);
    setEncoding(doc.encoding);
    m_text.setSelection(std::min(caret, m_text.length()), 0);
    m_state.SavedTF = true;
    // m_told already equals this stamp (CheckOutsideChange set it), so only m_stamp needs to be
    // renewed.
    m_stamp = stamp;
    CaptionIt(m_state.FilesName.toLower());
}

bool DocumentController::askSaveName()
{
    const ProgramValues &shared = Shared();
    for (;;) {
        m_ui.chooseFile(FileDialogUses::SaveAs, QStringLiteral("pSave"));
        // An empty choice means the dialog was cancelled.
        if (shared.ChosenFile.isEmpty() || shared.ChosenPath.isEmpty()) return false;
        const QFileInfo chosen(shared.ChosenPath + shared.ChosenFile);
        if (chosen.isDir()) {
            m_ui.warn(QStringLiteral("Save As"),
                      shared.ChosenFile + QStringLiteral(" is a folder. Please choose "
                                                         "another name for the file."));
            // A folder name reopens the dialog instead of failing.
            continue;
        }
        if (!chosen.exists()) break;
        const DocumentUi::Answer answer = m_ui.askOverwrite(
            QStringLiteral("File Already Exists"),
            shared.ChosenFile + QStringLiteral(" already exists. Overwrite existing file?"));
        if (answer == DocumentUi::Answer::Yes) break;
        // No reopens the dialog to pick another name; only Cancel gives up.
        if (answer == DocumentUi::Answer::Cancel) return false;
    }
    return true;
}

bool DocumentController::saveUnderNewName()
{
    const ProgramValues &shared = Shared();
    if (!askSaveName()) return false;
    // The name in m_state changes only after a successful write, so a failed Save As leaves the
    // old identity intact.
    if (!writeText(shared.ChosenPath + shared.ChosenFile)) return false;
    m_state.SavedTF = true;
    m_state.FilesName = shared.ChosenFile;
    m_state.FilesPath = shared.ChosenPath;
    // The stamp taken right after the write becomes both stamps for the newly watched file.
    watchFile(documentPath(), StampFile(documentPath()));
    return true;
}

bool DocumentController::iFileSave()
{
    if (!IsUntitled(m_state)) {
        const QString path = documentPath();
        // A named file is first checked for outside changes; the untitled document always goes
        // through the Save As dialog instead.
        if (!mayOverwrite(path) || !writeText(path)) return false;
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
    // Always asks for a name, even for a named document, and it then becomes the document's file.
    if (!saveUnderNewName()) return false;
    m_ui.focusText();
    CaptionIt(m_state.FilesName.toLower());
    m_ui.documentSaved(m_state.FilesPath, m_state.FilesName);
    return true;
}
