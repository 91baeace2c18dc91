#include "ui/recent_files_ui.h"

#include "state/document_lists.h"
#include "ui/document_tabs.h"
#include "ui/main_window.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

RecentFilesUi::RecentFilesUi(Form1 &window) : QObject(&window), m_window(window)
{
    m_menu = new QMenu(QStringLiteral("Recent &Files"), &window);
    m_menu->setObjectName(QStringLiteral("MenuFile_RecentFiles"));
    m_files = ReadRecentFiles();
    connect(m_menu, &QMenu::aboutToShow, this, &RecentFilesUi::rebuild);
    rebuild(); // so the menu is never empty, even before it is first shown
}

void RecentFilesUi::noteFile(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!m_files.isEmpty() && m_files.first() == absolute) return;
    m_files = WithRecentFile(m_files, absolute);
    WriteRecentFiles(m_files); // a failure costs the list, never the document
}

void RecentFilesUi::rebuild()
{
    m_menu->clear();
    int number = 0;
    for (const QString &path : m_files) {
        ++number;
        QString shown = path;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_menu->addAction(
            (number < 10 ? QStringLiteral("&") : QString()) + QString::number(number) +
            QLatin1Char(' ') + shown);
        connect(item, &QAction::triggered, this, [this, path]() { open(path); });
    }
    if (m_files.isEmpty()) m_menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
    m_menu->addSeparator();
    QAction *clear = m_menu->addAction(QStringLiteral("&Clear List"));
    clear->setObjectName(QStringLiteral("MenuFile_ClearRecentFiles"));
    clear->setEnabled(!m_files.isEmpty());
    connect(clear, &QAction::triggered, this, [this]() {
        m_files.clear();
        WriteRecentFiles(m_files);
    });
}

void RecentFilesUi::open(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        const auto answer = ShowPlainMessage(
            &m_window, QMessageBox::Question, QStringLiteral("Recent Files"),
            path + QStringLiteral(" no longer exists. Remove it from the list?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            m_files.removeAll(path);
            WriteRecentFiles(m_files);
        }
        return;
    }
    m_window.tabs()->openInNewTab(path);
    m_window.focusText();
}
