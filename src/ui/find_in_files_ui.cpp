#include "ui/find_in_files_ui.h"

#include "editor/text_area.h"
#include "projects/project_file.h"
#include "projects/project_window.h"
#include "state/editor_state.h"
#include "tools/findinfiles/find_in_files_settings.h"
#include "tools/findinfiles/find_in_files_widget.h"
#include "ui/main_window.h"
#include "ui/project_ui.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QDockWidget>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{

// A longer selection is no pattern anyone means to type.
constexpr qsizetype kPatternLimit = 1000;

} // namespace

FindInFilesUi::FindInFilesUi(Form1 &window) : QObject(&window), m_window(window)
{
    MenuEdit_FindInFiles =
        NamedAction(this, "MenuEdit_FindInFiles", QStringLiteral("Find in Files..."),
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    connect(MenuEdit_FindInFiles, &QAction::triggered, this, &FindInFilesUi::open);
}

QString FindInFilesUi::suggestedFolder() const
{
    if (const frmProject *project = m_window.projects()->projectWindow()) {
        const QString dir = project->contents().localDir.trimmed();
        if (!dir.isEmpty() && QFileInfo(dir).isDir()) return dir;
    }
    const EditorState &state = m_window.state();
    if (IsUntitled(state)) return QString();
    return QFileInfo(state.FilesPath + state.FilesName).absolutePath();
}

void FindInFilesUi::build()
{
    m_dock = new QDockWidget(QStringLiteral("Find in Files"), &m_window);
    m_dock->setObjectName(QStringLiteral("FindInFiles"));
    m_dock->setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    m_pane = new FindInFilesWidget;
    m_pane->setSettings(ReadFindInFilesSettings());
    m_pane->setProjectSource([this]() {
        const frmProject *project = m_window.projects()->projectWindow();
        return project ? project->contents().paths : QStringList();
    });
    m_dock->setWidget(m_pane);
    m_window.addDockWidget(Qt::BottomDockWidgetArea, m_dock);
    connect(
        m_pane, &FindInFilesWidget::openRequested, this,
        [this](const QString &path, int line, int column) { m_window.openAt(path, line, column); });
    // Remembered when used; a settings file that cannot be written only
    // loses the next start's suggestion.
    connect(m_pane, &FindInFilesWidget::searchStarted, this,
            [this]() { WriteFindInFilesSettings(m_pane->settings()); });
}

void FindInFilesUi::open()
{
    if (!m_dock) build();
    // The folder follows the project or the document, unless the user typed
    // or picked another since it was last suggested.
    const FindInFilesSettings current = m_pane->settings();
    const QString suggested = suggestedFolder();
    if (!suggested.isEmpty() && (current.folder.isEmpty() || current.folder == m_suggested)) {
        m_pane->setFolder(suggested);
        m_suggested = suggested;
    }
    m_pane->refreshProject(true);
    TextArea *text = m_window.text();
    if (text->hasSelectedText() && text->selectionByteLength() <= kPatternLimit) {
        const QString selected = text->selectedText();
        if (!selected.contains(QLatin1Char('\r')) && !selected.contains(QLatin1Char('\n')))
            m_pane->setPattern(current.options.regex ? QRegularExpression::escape(selected)
                                                     : selected);
    }
    m_dock->show();
    m_dock->raise();
    m_pane->focusPattern();
}
