#pragma once
#include <QObject>

class Form1;
class NetWindows;
class QAction;
class QPushButton;
class QString;
class QWidget;

// The network windows, loaded on first use; when they cannot be, an error box
// titled `title` over `owner` says why, and the result is nullptr.
NetWindows *LoadNetWindows(QWidget *owner, const QString &title);

// The main window's way into the network windows: File > "&Upload..." and
// the toolbar's "P&ublish" send the document's file by FTP; File >
// "&Download..." fetches a page over HTTP into the text area.
class NetUi : public QObject
{
    Q_OBJECT
public:
    explicit NetUi(Form1 &window);

    QAction *MenuFile_Download; // Ctrl+D
    QAction *MenuFile_Upload;   // Ctrl+P
    QPushButton *btnPublish;    // at the right of the toolbar

    // The document's file on disk (not its unsaved text) in the FTP window.
    void uploadDocument();
    // The save prompt, then the download window; a finished download
    // replaces the text, as bytes read like an opened file's (a page with
    // NUL bytes only after the same warning).
    void download();

private:
    Form1 &m_window;
};
