#include "editor/document_watch.h"

#include "document/document_controller.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

namespace
{
// A program writing the file may take several steps; ask once it is done.
constexpr int SettleMs = 150;
} // namespace

DocumentWatch::DocumentWatch(QWidget *window, DocumentController &document)
    : QObject(window), m_window(window), m_document(document)
{
    m_soon.setSingleShot(true);
    connect(&m_soon, &QTimer::timeout, this, &DocumentWatch::check);
    // A file replaced by renaming drops out of the watch: follow the name again.
    const auto changed = [this]() {
        follow(m_document.watchedFile());
        m_soon.start(SettleMs);
    };
    connect(&m_files, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_files, &QFileSystemWatcher::directoryChanged, this, changed);
    m_document.setWatchedFileListener([this](const QString &path) { follow(path); });
    window->installEventFilter(this);
}

bool DocumentWatch::eventFilter(QObject *watched, QEvent *event)
{
    // Not from inside the activation itself: the question is a modal box.
    if (watched == m_window && event->type() == QEvent::ActivationChange &&
        m_window->isActiveWindow())
        m_soon.start(0);
    return false;
}

void DocumentWatch::follow(const QString &path)
{
    const QStringList old = m_files.files() + m_files.directories();
    if (!old.isEmpty()) m_files.removePaths(old);
    if (path.isEmpty()) return;
    // The folder as well: it tells of the file coming back after a removal.
    QStringList paths{QFileInfo(path).absolutePath()};
    if (QFileInfo::exists(path)) paths << path;
    m_files.addPaths(paths);
}

void DocumentWatch::check()
{
    // Another window of ours (a dialog, the project window) has the user's
    // attention: the next activation of this one checks.
    if (!m_window->isActiveWindow() || QApplication::activeModalWidget()) return;
    m_document.CheckOutsideChange();
}
