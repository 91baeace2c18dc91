#include "ui/net_ui.h"

#include "document/document_codec.h"
#include "state/editor_state.h"
#include "state/paths.h"
#include "ui/main_window.h"
#include "ui/net_module.h"
#include "netwindows/net_windows.h"
#include "editor/text_area.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QPushButton>

NetUi::NetUi(Form1 &window) : QObject(&window), m_window(window)
{
    MenuFile_Download = NamedAction(this, "MenuFile_Download", QStringLiteral("&Download..."),
                                    QKeySequence(Qt::CTRL | Qt::Key_D));
    MenuFile_Upload = NamedAction(this, "MenuFile_Upload", QStringLiteral("&Upload..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_P));
    btnPublish = new QPushButton(QStringLiteral("P&ublish"));
    btnPublish->setObjectName(QStringLiteral("btnPublish"));
    btnPublish->setFocusPolicy(Qt::NoFocus);
    connect(MenuFile_Download, &QAction::triggered, this, &NetUi::download);
    connect(MenuFile_Upload, &QAction::triggered, this, &NetUi::uploadDocument);
    connect(btnPublish, &QPushButton::clicked, this, &NetUi::uploadDocument);
}

NetWindows *LoadNetWindows(QWidget *owner, const QString &title)
{
    QString reason;
    NetWindows *windows = LoadNetModule(&reason);
    if (!windows) ShowPlainMessage(owner, QMessageBox::Critical, title, reason);
    return windows;
}

void NetUi::uploadDocument()
{
    const EditorState &state = m_window.state();
    if (NetWindows *windows = LoadNetWindows(&m_window, QStringLiteral("Upload (FTP)")))
        windows->showUpload(JoinPath(state.FilesPath, state.FilesName), &m_window, Shared());
}

void NetUi::download()
{
    EditorState &state = m_window.state();
    // A save the user asked for that failed keeps the document.
    if (!state.SavedTF && !m_window.document().ConfirmNoSave(QStringLiteral("Download File")))
        return;
    NetWindows *windows = LoadNetWindows(&m_window, QStringLiteral("Download File"));
    if (!windows) return;
    const std::optional<QByteArray> page = windows->showDownloadFile(&m_window);
    if (!page) return;
    // The same warning as for an opened file that is not text.
    if (page->contains('\0') &&
        !m_window.askWarning(QStringLiteral("Download File"),
                             QStringLiteral("The downloaded page does not look like a text file. "
                                            "Saving it would rewrite its line ends and could "
                                            "damage it. Open it anyway?")))
        return;
    m_window.document().takePage(*page);
    m_window.focusText();
}
