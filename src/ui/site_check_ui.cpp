/*
 * Runs the Tools > Check Site command: with a project window open it checks the pages the project
 * lists, otherwise the site under a folder the user picks. The result pane and the run that fills
 * it are made together on first use and reused by every later check. The run's batches and its end
 * flow into the pane, and the pane's cancel and open requests flow back to the run and to the
 * window.
 */
#include "ui/site_check_ui.h"

#include "filepane/side_pane_widget.h"
#include "projects/project_file.h"
#include "projects/project_window.h"
#include "tools/sitecheck/site_check_run.h"
#include "tools/sitecheck/site_check_widget.h"
#include "ui/main_window.h"
#include "ui/project_ui.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QFileDialog>

namespace
{

const QString kCaption = QStringLiteral("Check Site");

} // namespace

SiteCheckUi::SiteCheckUi(Form1 &window) : QObject(&window), m_window(window)
{
    MenuTools_CheckSite = NamedAction(this, "MenuTools_CheckSite", QStringLiteral("Check Site"));
    connect(MenuTools_CheckSite, &QAction::triggered, this, &SiteCheckUi::checkSite);
}

void SiteCheckUi::checkSite()
{
    if (frmProject *project = m_window.projects()->projectWindow()) {
        const SiteCheckRequest request = ProjectCheckRequest(project->contents());
        // An empty page list is refused here with a message, before any pane is made.
        if (request.pages.isEmpty()) {
            ShowPlainMessage(&m_window, QMessageBox::Information, kCaption,
                             QStringLiteral("The project lists no pages to check "
                                            "(.htm, .html, .php or .css files)."));
            return;
        }
        start(request);
        return;
    }
    const QString folder = QFileDialog::getExistingDirectory(
        &m_window, kCaption, m_window.sidePane()->currentDirectory(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty string, so nothing starts; a folder check passes the
    // root with an empty page list.
    if (!folder.isEmpty()) start({folder, {}});
}

void SiteCheckUi::start(const SiteCheckRequest &request)
{
    if (!m_pane) makePane();
    // The pane is readied with the root before the run is started.
    m_pane->begin(request.root);
    m_pane->show();
    m_pane->raise();
    m_run->start(request);
}

void SiteCheckUi::makePane()
{
    m_pane = new SiteCheckWidget(&m_window);
    m_window.addDockWidget(Qt::BottomDockWidgetArea, m_pane);
    m_run = new SiteCheckRun(this);
    connect(m_run, &SiteCheckRun::batch, m_pane, &SiteCheckWidget::addProblems);
    connect(m_run, &SiteCheckRun::finished, m_pane, &SiteCheckWidget::end);
    connect(m_pane, &SiteCheckWidget::cancelRequested, m_run, &SiteCheckRun::cancel);
    connect(
        m_pane, &SiteCheckWidget::openRequested, this,
        [this](const QString &path, int line, int column) { m_window.openAt(path, line, column); });
}
