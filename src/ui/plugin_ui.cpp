#include "ui/plugin_ui.h"

#include "document/document_controller.h"
#include "filepane/file_list_widget.h"
#include "filepane/side_pane_widget.h"
#include "plugins/app_link.h"
#include "plugins/plugin_summary_dialog.h"
#include "plugins/select_plugins_dialog.h"
#include "tagtree/create_tag_dialog.h"
#include "tagtree/tag_tree_view.h"
#include "widgets/bundled_pictures.h"
#include "ui/main_window.h"
#include "editor/text_area.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

PluginUi::PluginUi(Form1 &window)
    : QObject(&window), m_window(window), m_controller(window.state(), *window.text(), *this)
{
    m_controller.setDocumentBytes([this]() { return m_window.document().fileBytes(); });
    MenuPluginsSetOut = new QMenu(QStringLiteral("PLUGINS 'SET OUT' MENU"), &window);
    MenuPluginsSetOut->setObjectName(QStringLiteral("MenuPluginsSetOut"));
    for (int i = 0; i < PluginLimits::Links; ++i) {
        QAction *entry = MenuPluginsSetOut->addAction(QString());
        entry->setObjectName(QStringLiteral("CustomMenu"));
        entry->setData(i);
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this,
                [this, i]() { m_controller.CustomMenu_Click(i); });
        CustomMenu << entry;
    }

    MenuTools_UsePlugin = NamedAction(this, "MenuTools_UsePlugin", QStringLiteral("&Use Plugin..."),
                                      QKeySequence(Qt::CTRL | Qt::Key_F5));
    connect(MenuTools_UsePlugin, &QAction::triggered, this, [this]() { m_controller.UsePlugin(); });

    MenuTools_SelectPluginsForStartup = NamedAction(
        this, "MenuTools_SelectPluginsForStartup",
        QStringLiteral("&Select plugins to load at startup"), QKeySequence(Qt::CTRL | Qt::Key_F6));
    connect(MenuTools_SelectPluginsForStartup, &QAction::triggered, this,
            &PluginUi::showSelectPlugins);

    pPlugins = new QAction(QIcon(BundledPixmap("icons/toolbar/pPlugins")), AppLinkCaption, this);
    pPlugins->setToolTip(AppLinkCaption);
    pPlugins->setEnabled(false);
    connect(pPlugins, &QAction::triggered, this, &PluginUi::popUpLinks);
}

void PluginUi::popUpLinks()
{
    MenuPluginsSetOut->popup(QCursor::pos());
}

void PluginUi::showSelectPlugins()
{
    ShowSelectPlugins(fileListDirectory(), &m_window);
}

bool PluginUi::addTreeNode(const QString &parentKey, const QString &key, const QString &label,
                           int picture)
{
    return m_window.tree()->addNode(parentKey, key, label, picture);
}

void PluginUi::showTreeNode(const QString &key)
{
    m_window.tree()->makeVisible(key);
}

void PluginUi::captionChanged()
{
    m_window.document().CaptionIt(m_window.document().displayName());
}

void PluginUi::linkAdded(int index, const QString &caption)
{
    QAction *entry = CustomMenu.value(index);
    if (!entry) return;
    entry->setText(caption);
    entry->setVisible(true);
    pPlugins->setEnabled(true);
}

void PluginUi::applyFileListStyle(const FileListStyle &style)
{
    m_window.sidePane()->applyListStyle(style);
}

void PluginUi::information(const QString &title, const QString &text)
{
    ShowPlainMessage(&m_window, QMessageBox::Information, title, text);
}

void PluginUi::error(const QString &title, const QString &text)
{
    ShowPlainMessage(&m_window, QMessageBox::Critical, title, text);
}

bool PluginUi::pluginMessage(const QString &title, const QString &text, bool offerStop)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok,
                    m_window.isVisible() ? &m_window : nullptr);
    box.setTextFormat(Qt::PlainText);
    if (!offerStop) {
        box.exec();
        return false;
    }
    QPushButton *stop = box.addButton(StopPluginCaption, QMessageBox::RejectRole);
    stop->setObjectName(QStringLiteral("StopPlugin"));
    // Enter and Escape go on as in any other message box; stopping is chosen.
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == stop;
}

void PluginUi::showSummary(const QString &title, const QString &text)
{
    ShowPluginSummary(&m_window, title, text);
}

void PluginUi::infoBarChanged()
{
    m_window.InfoBarCaptioneer();
}

void PluginUi::showTagDialog(const TagDialogRequest &request)
{
    ShowTagDialog(m_window, request, AttributeLists(), &m_window);
}

QString PluginUi::fileListDirectory() const
{
    return m_window.sidePane()->fileList()->directory();
}

void PluginUi::chooseFile(const FileDialogArgs &args)
{
    ShowFileDialog(args, &m_window);
}
