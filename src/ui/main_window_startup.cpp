// Start-up and shut-down of the main window.
#include "ui/main_window.h"

#include "ui/document_tabs.h"

#include "filepane/side_pane_widget.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/tag_tree_view.h"
#include "ui/plugin_ui.h"
#include "ui/profile_ui.h"
#include "ui/project_ui.h"
#include "ui/recovery_ui.h"
#include "editor/text_area.h"
#include "help/user_details_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

void Form1::StartUp()
{
    // 1. Who the user is.
    if (QFileInfo::exists(SettingsFilePath(SettingsFiles::UserDetails)))
        readUserDetails();
    else
        askUserDetails();
    // 2-3. Defaults.
    m_state.resetBodyDefaults();
    m_state.DefaultCaption = QStringLiteral(" - Veltrano");
    m_state.PluginMenusMade = -1;
    MenuFile_Quit->setText(QStringLiteral("&Quit\tAlt+F4"));
    Shared().NewLine = QStringLiteral("\r\n");
    // 4. The tag tree, with the quick links.
    TreeView1->BuildTagTree();
    // 5. Start-up plugins.  6. Start-up profile.
    m_state.AllPlugins = 0;
    m_plugins->controller().LoadStartupPlugins();
    m_profiles->controller().LoadStartupProfile();
    // 7. The side pane's place from the last run.
    QStringList place;
    if (ReadTextLines(SettingsFilePath(SettingsFiles::SidePane), &place)) {
        m_state.GetDriveForToon = place.value(0);
        m_state.GetDirForToon = place.value(1);
        m_sidePane->restorePlace(m_state.GetDriveForToon, m_state.GetDirForToon);
    }
    // 8. A new document, written to the preview file.
    m_state.SavedTF = true;
    m_doc->iFileNew();
    m_state.FilesPath = GetTmpPath();
    m_state.FilesName = UntitledFileName;
    m_doc->SaveCurrent();
    m_tabs->markPristine();
    // 9-10. (The splash closes when the window shows.)
    InfoBarCaptioneer();
    m_state.CurrentDrive = m_sidePane->currentDrive();
    // 11. A refused temporary folder; work left by editors that stopped
    // without closing.
    m_recovery->startUp();
    // The tabs left open at the last quit.
    int missing = 0;
    m_tabs->restoreOpenTabs(&missing);
    if (missing > 0) {
        m_infoNote = QStringLiteral("   [") + QString::number(missing) +
                     (missing == 1 ? QStringLiteral(" file") : QStringLiteral(" files")) +
                     QStringLiteral(" of the last session not found]");
        InfoBarCaptioneer();
    }
}

void Form1::showWhenReady()
{
    QCoreApplication::sendPostedEvents(); // pending polish and layout requests
    // Without a window manager "maximised" means nothing: fill the screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void Form1::readUserDetails()
{
    QStringList lines;
    if (!ReadTextLines(SettingsFilePath(SettingsFiles::UserDetails), &lines)) return;
    // A short file repeats its last line into the remaining fields.
    QString *fields[] = {&m_state.Users_Name, &m_state.Users_Org, &m_state.Users_Email,
                         &m_state.Users_URL};
    QString last;
    for (int i = 0; i < 4; ++i) {
        if (i < lines.size()) last = lines.at(i);
        *fields[i] = last;
    }
}

void Form1::askUserDetails()
{
    frmUserDetails dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    m_state.Users_Name = dialog.name();
    m_state.Users_Org = dialog.organization();
    m_state.Users_Email = dialog.email();
    m_state.Users_URL = dialog.url();
}

void Form1::openFromCommandLine(const QString &path)
{
    const QFileInfo info(path);
    // Tabs restored from the last session stay; a document restored from
    // its recovery copy is replaced only after its own question.
    if (!m_recovery->showsRestored()) {
        m_tabs->openInNewTab(info.absoluteFilePath());
        return;
    }
    if (!m_recovery->mayReplaceRestored(info.absoluteFilePath())) return;
    if (m_doc->OpenASCII(WithTrailingSlash(info.absolutePath()), info.fileName()))
        m_state.SavedTF = true;
}

bool Form1::openAt(const QString &path, int line, int column)
{
    if (!m_tabs->openInNewTab(path)) return false;
    Text->setCursorPosition(line, column);
    Text->ensureLineVisible(line);
    Text->setFocus();
    return true;
}

void Form1::writeSidePanePlace()
{
    // A failure here must not stop the program from closing.
    m_state.GetDriveForToon = m_sidePane->currentDrive();
    m_state.GetDirForToon = m_sidePane->currentDirectory();
    WriteTextLines(SettingsFilePath(SettingsFiles::SidePane),
                   {m_state.GetDriveForToon, m_state.GetDirForToon});
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (m_quitting) {
        event->accept();
        return;
    }
    // A save the user asked for that failed keeps the window open: closing
    // would throw the unsaved work away.
    if (!m_tabs->confirmQuit(QStringLiteral("Quit"))) {
        event->ignore();
        return;
    }
    m_recovery->dropCopy(); // saved, or the user chose to lose it
    writeSidePanePlace();
    m_profiles->autoSaveAtExit();
    m_projects->closeProject();
    m_quitting = true;
    event->accept();
    QApplication::closeAllWindows();
}

void Form1::MenuFile_Quit_Click()
{
    // Quit skips the shut-down steps, but not the question about unsaved work.
    if (!m_tabs->confirmQuit(QStringLiteral("Quit"))) return;
    m_recovery->dropCopy();
    m_quitting = true;
    QApplication::closeAllWindows();
    // Leaving a loop that is not running would make every later loop return
    // at once; only a running program has one to leave.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}
