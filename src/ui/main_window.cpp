/*
 * Builds the main window and gives the document controller its dialogs. The constructor makes the
 * text area first, then the undo store and the document controller, which are given it by
 * reference. Next come the command objects, each handed the text, the undo store or the window.
 * Only after that does it lay out the toolbar, the two tabs and the menus, because those steps
 * gather widgets and actions the command objects own. The DocumentUi answers turn Qt message boxes
 * into Yes, No or Cancel, and a box has no owner while the window is hidden. documentShown
 * refreshes the caption, the lower pane and the preview each time the tabs show another document.
 */
#include "ui/main_window.h"

#include "ui/document_tabs.h"
#include "ui/print_ui.h"
#include "ui/recent_files_ui.h"

#include "filepane/dir_list_widget.h"
#include "filepane/file_list_widget.h"
#include "filepane/side_pane_widget.h"
#include "markup/document_template.h"
#include "markup/text_format.h"
#include "state/paths.h"
#include "tagtree/tag_tree_view.h"
#include "tools/imagemap/img_mapper_window.h"
#include "tools/snippets/custom_code_menu_widget.h"
#include "tools/tables/csv_import_dialog.h"
#include "tools/tables/insert_table_dialog.h"
#include "tools/tidy/tidy_up_html_dialog.h"
#include "widgets/app_icon.h"
#include "editor/document_watch.h"
#include "ui/editing_services.h"
#include "ui/editor_view_ui.h"
#include "ui/encoding_ui.h"
#include "ui/find_ui.h"
#include "ui/find_in_files_ui.h"
#include "widgets/fixed_text_label.h"
#include "help/help_menus.h"
#include "ui/net_ui.h"
#include "ui/page_check_ui.h"
#include "ui/plugin_ui.h"
#include "ui/preview_beside_ui.h"
#include "ui/profile_ui.h"
#include "ui/project_ui.h"
#include "ui/recovery_ui.h"
#include "ui/site_check_ui.h"
#include "ui/template_menus.h"
#include "editor/text_area.h"
#include "ui/toolbar_ui.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/uc_input_box.h"
#include "widgets/ui_helpers.h"
#include "ui/whats_this_texts.h"
#include "ui/whats_this_ui.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Form1::Form1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(AppIcon());
    // The text area comes first because the undo store, the document controller and most command
    // objects below take it by reference or pointer.
    Text = new TextArea;
    m_undo = std::make_unique<UndoStore>(*Text);
    m_doc = std::make_unique<DocumentController>(m_state, *Text, *this);
    m_encoding = new EncodingUi(*m_doc, this);
    new DocumentWatch(this, *m_doc);
    m_editing = new EditingServices(Text, m_state, *m_undo, this);
    m_view = new EditorViewUi(Text, this);
    m_beside = new PreviewBesideUi(*this);
    // The find bar gets the same undo store as the editing commands, so its replacements sit in
    // one undo history with ordinary edits.
    m_find = new FindUi(*Text, *m_undo, *m_editing, this);
    m_template = std::make_unique<DocumentTemplate>(m_options, m_state, *m_undo);
    // The lambda reads m_recovery, which is only made further down; it runs when the controller
    // builds a new document, so no document may be built before RecoveryUi exists.
    m_doc->setTemplateBuilder([this](TextModel &text) {
        m_template->buildNewDocument(text);
        m_recovery->newDocumentMade();
    });
    m_templateMenus = new TemplateMenus(
        m_options, m_state,
        [this](const QString &label, const QString &current) {
            return AskValue(this, label, current);
        },
        this);
    m_plugins = new PluginUi(*this);
    m_profiles = new ProfileUi(*this);
    m_projects = new ProjectUi(*this);
    m_net = new NetUi(*this);
    m_whatsThis = new WhatsThisUi(this);
    m_recovery = new RecoveryUi(*this);
    m_tabs = new DocumentTabs(*this);
    // Each switch of document in the tabs runs documentShown, which refreshes the caption, the
    // lower pane and the preview.
    connect(m_tabs, &DocumentTabs::documentShown, this, &Form1::documentShown);
    m_recent = new RecentFilesUi(*this);
    m_print = new PrintUi(*this);
    // Every file path the controller reports is passed on to the recent-files list.
    m_doc->setDocumentFileListener([this](const QString &path) { m_recent->noteFile(path); });

    // The toolbar must exist before the tabs are connected, since onTabChanged walks the toolbar's
    // format buttons.
    buildToolbar();
    Tab1 = new QTabWidget;
    Tab1->setObjectName(QStringLiteral("Tab1"));
    Tab1->addTab(buildCodeTab(), QStringLiteral("&Code"));
    Tab1->addTab(buildPreviewTab(), QStringLiteral("Quick&View"));
    // This is connected only after both tabs are added, so adding the first tab does not call
    // onTabChanged while GoBack and the toolbar may still be missing.
    connect(Tab1, &QTabWidget::currentChanged, this, &Form1::onTabChanged);
    setCentralWidget(Tab1);
    // This runs after the tab builders because it covers Picture1, Option1, Option2, the side pane
    // and the tag tree, which those builders create.
    coverWhatsThis();
    // Menus come last: the key-release loop at the end of buildMenus collects the actions under
    // the window at that moment, so every command object must already be made.
    buildMenus();
    // The file dialog starts where the side pane is, and a file saved through
    // it shows in the side pane at once.
    SetFileDialogHome([this]() {
        return FileDialogPlace{m_sidePane->currentDrive(), m_sidePane->currentDirectory()};
    });
    SetFileDialogClosedHook([this]() { m_sidePane->refreshFiles(); });
    m_state.FilesPath = GetTmpPath();
    resize(Twips::toPixels(this, 9600), Twips::toPixels(this, 7200));
}

Form1::~Form1()
{
    // Both hooks hold lambdas that capture this and reach the side pane, so they are cleared
    // before the window and its children are gone.
    SetFileDialogHome(nullptr);
    SetFileDialogClosedHook(nullptr);
}

void Form1::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    QAction *newAction = AddNamedAction(file, "MenuFile_New", QStringLiteral("&New"),
                                        QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction *open = AddNamedAction(file, "MenuFile_Open", QStringLiteral("&Open..."),
                                   QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *save = AddNamedAction(file, "MenuFile_Save", QStringLiteral("&Save"),
                                   QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *saveAs = AddNamedAction(file, "MenuFile_SaveAs", QStringLiteral("Save &As..."));
    QAction *reload = AddNamedAction(file, "MenuFile_Reload", QStringLiteral("&Reload"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    // Reload hands focus back to the text area so typing can go on at once.
    connect(reload, &QAction::triggered, this, [this]() {
        m_doc->reloadFile();
        Text->setFocus();
    });
    file->addSeparator();
    file->addActions(
        {m_tabs->MenuFile_NewTab, m_tabs->MenuFile_OpenInNewTab, m_tabs->MenuFile_CloseTab});
    file->addMenu(m_recent->menu());
    file->addSeparator();
    file->addMenu(m_encoding->menu());
    file->addMenu(m_templateMenus->newFileSetupMenu());
    file->addSeparator();
    file->addActions({m_projects->MenuFile_NewProject, m_projects->MenuFile_OpenProject,
                      m_projects->MenuFile_CloseProject, m_projects->MenuFile_ProjectDialog});
    file->addSeparator();
    file->addActions({m_net->MenuFile_Download, m_net->MenuFile_Upload});
    file->addSeparator();
    file->addActions({m_print->MenuFile_Print, m_print->MenuFile_PrintPreview});
    file->addSeparator();
    // Quit is kept as a member so the handler connected below can be reached through it.
    MenuFile_Quit = AddNamedAction(file, "MenuFile_Quit", QStringLiteral("&Quit"));
    connect(newAction, &QAction::triggered, this, [this]() { m_doc->iFileNew(); });
    connect(open, &QAction::triggered, this, [this]() { m_doc->iFileOpen(); });
    connect(save, &QAction::triggered, this, [this]() { m_doc->iFileSave(); });
    connect(saveAs, &QAction::triggered, this, [this]() { m_doc->iFileSaveAs(); });
    connect(MenuFile_Quit, &QAction::triggered, this, &Form1::MenuFile_Quit_Click);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("MenuFormat"));
    edit->addAction(m_editing->MenuFormat_Undo);
    edit->addAction(m_editing->MenuFormat_Redo);
    edit->addSeparator();
    edit->addActions({m_editing->MenuFormat_Cut, m_editing->MenuFormat_Copy,
                      m_editing->MenuFormat_Paste, m_editing->MenuFormat_SelectAll,
                      m_editing->MenuFormat_SelectNone});
    edit->addSeparator();
    // Every format command from this menu goes through runFormat, the same path the toolbar uses,
    // so both record undo and refocus the text alike.
    AddFormatActions(edit, [this](const FormatCommand &command) { runFormat(command); });
    edit->addSeparator();
    edit->addActions({m_editing->MenuFormat_FontCourier, m_editing->MenuFormat_FontFixedsys});
    edit->addSeparator();
    edit->addActions({m_editing->MenuFormat_AutoReplaceDrives, m_editing->MenuFormat_AutoCorrect});
    MenuFormat_CloseTrees =
        AddNamedAction(edit, "MenuFormat_CloseTrees", QStringLiteral("Close File && Tag Trees"));
    // closeTrees and openTrees also flip this action's text, so the menu always names the opposite
    // of the pane's current state.
    connect(MenuFormat_CloseTrees, &QAction::triggered, this, [this]() {
        // Hidden by the user, not merely on a tab that is not shown.
        if (!m_sidePane->isHidden())
            closeTrees();
        else
            openTrees();
    });
    edit->addSeparator();
    edit->addActions({m_view->MenuFormat_SyntaxColouring, m_view->MenuFormat_LineNumbers,
                      m_view->MenuFormat_GoToLine});
    edit->addActions(
        {m_view->MenuFormat_ZoomIn, m_view->MenuFormat_ZoomOut, m_view->MenuFormat_ZoomReset});
    edit->addSeparator();
    edit->addActions({m_view->MenuEdit_CloseTags, m_view->MenuEdit_GoToMatchingTag,
                      m_view->MenuEdit_SelectElement});
    edit->addSeparator();
    edit->addActions({m_find->MenuFormat_Find, m_find->MenuFormat_Replace});
    // FindInFilesUi is not kept in a member; only its action is added here.
    edit->addAction((new FindInFilesUi(*this))->MenuEdit_FindInFiles);

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("MenuView"));
    view->addActions({m_view->MenuView_WordWrap, m_view->MenuView_Folding});
    view->addSeparator();
    view->addAction(m_beside->MenuView_PreviewBeside);

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("MenuTools"));
    connect(AddNamedAction(tools, "MenuTools_TableCreator", QStringLiteral("Table &Creator..."),
                           QKeySequence(Qt::CTRL | Qt::Key_F1)),
            &QAction::triggered, this, &Form1::showTableCreator);
    connect(AddNamedAction(tools, "MenuTools_CSVTable",
                           QStringLiteral("Import CSV File As Table..."),
                           QKeySequence(Qt::CTRL | Qt::Key_F2)),
            &QAction::triggered, this, [this]() {
                ImportCsvAsTable(*Text, *m_undo, this);
                Text->setFocus();
            });
    connect(AddNamedAction(tools, "MenuTools_ImgMapCreator", QStringLiteral("&ImageMap Creator..."),
                           QKeySequence(Qt::CTRL | Qt::Key_F3)),
            &QAction::triggered, this, &Form1::showImageMapCreator);
    connect(AddNamedAction(tools, "MenuTools_TidyHTML", QStringLiteral("&Tidy HTML..."),
                           QKeySequence(Qt::CTRL | Qt::Key_F4)),
            &QAction::triggered, this, [this]() {
                TidyUpHTML(*Text, *m_undo, this);
                Text->setFocus();
            });
    tools->addAction((new PageCheckUi(*this))->MenuTools_CheckPage);
    tools->addAction((new SiteCheckUi(*this))->MenuTools_CheckSite);
    tools->addSeparator();
    tools->addActions({m_plugins->MenuTools_UsePlugin, m_plugins->MenuTools_SelectPluginsForStartup,
                       m_editing->MenuTools_OpenURL});

    menuBar()->addMenu(m_templateMenus->structureMenu());
    // The custom code menu gets the same text and undo store, so its inserts can be undone like
    // any edit.
    menuBar()->addMenu((new CustomCodeMenu(*Text, *m_undo, this))->menu());
    menuBar()->addMenu(m_profiles->MenuProfiles);
    auto *help = new HelpMenus(this, m_state, m_whatsThis->MenuHelp_WhatsThis);
    menuBar()->addMenu(help->onlineMenu());
    menuBar()->addMenu(help->helpMenu());

    // Every key the menus use must reach them, not the text area's own map.
    QList<QKeySequence> keys;
    // findChildren searches the whole tree under the window, so actions owned by the command
    // objects are found along with the menu actions; an action made after this point would not
    // have its keys released.
    for (QAction *action : findChildren<QAction *>())
        keys += action->shortcuts();
    // Without this the text area's own key map could take a shortcut such as Ctrl+F before the
    // menu saw it.
    Text->releaseShortcuts(keys);
}

void Form1::buildToolbar()
{
    StatBar = addToolBar(QStringLiteral("Toolbar"));
    StatBar->setObjectName(QStringLiteral("StatBar"));
    StatBar->setMovable(false);
    // The toolbar gets runFormat as its format callback, so toolbar buttons and Edit menu entries
    // share one path.
    m_toolbar =
        new ToolbarUi(StatBar, {*m_doc, *m_templateMenus, *m_plugins, *m_whatsThis,
                                [this](const FormatCommand &command) { runFormat(command); }});
    // The expanding spacer pushes the information bar and the publish button to the far end of the
    // toolbar.
    auto *spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    StatBar->addWidget(spacer);
    auto *infoBar = new QFrame;
    infoBar->setObjectName(QStringLiteral("InfoBar"));
    infoBar->setFrameShape(QFrame::StyledPanel);
    auto *infoLayout = new QHBoxLayout(infoBar);
    infoLayout->setContentsMargins(6, 1, 6, 1);
    // This text stands until InfoBarCaptioneer first rewrites it from the editor state.
    InfoBarCaption = new QLabel(QStringLiteral("[Plugins: 0]   [Profile: None]"));
    InfoBarCaption->setObjectName(QStringLiteral("InfoBarCaption"));
    InfoBarCaption->setTextFormat(Qt::PlainText); // profile names are file names
    infoLayout->addWidget(InfoBarCaption);
    StatBar->addWidget(infoBar);
    StatBar->addWidget(m_net->btnPublish);
}

// The controls whose next press in What's This mode shows their help text;
// the side pane and the tag tree check the mode themselves.
void Form1::coverWhatsThis()
{
    // Picture1 is covered both by its tab bar and by the whole widget, so a click on either shows
    // the same text.
    m_whatsThis->cover(Tab1->tabBar(), WhatsThisText::Tab1, false);
    m_whatsThis->cover(Picture1->tabBar(), WhatsThisText::Picture1, false);
    m_whatsThis->cover(Picture1, WhatsThisText::Picture1, false);
    m_whatsThis->cover(Text->viewport(), WhatsThisText::Text, true);
    m_whatsThis->cover(m_editing->Label1, WhatsThisText::Label1, true);
    m_whatsThis->cover(m_editing->btnSwitchFont, WhatsThisText::btnSwitchFont, true);
    m_whatsThis->cover(Option1, WhatsThisText::Option1, true);
    m_whatsThis->cover(Option2, WhatsThisText::Option2, true);
    connect(m_sidePane, &SidePaneWidget::whatsThisRequested, m_whatsThis,
            &WhatsThisUi::showWhatItIs);
    m_whatsThis->setPointerControls({m_sidePane->findChild<QWidget *>(QStringLiteral("Command1")),
                                     m_sidePane->findChild<QWidget *>(QStringLiteral("Label3")),
                                     m_sidePane->fileList()->viewport(),
                                     m_sidePane->dirList()->viewport(), Text->viewport(), StatBar,
                                     TreeView1->viewport(), Tab1});
}

void Form1::showTableCreator()
{
    ShowTableCreator(*Text, *m_undo, this);
    Text->setFocus();
}

void Form1::showImageMapCreator()
{
    ShowImageMapCreator(*Text, this);
}

void Form1::runFormat(const FormatCommand &command)
{
    ApplyFormat(command, *Text, *m_undo);
    Text->setFocus();
}

QString Form1::askValue(const QString &label, const QString &initial)
{
    return AskValue(this, label, initial);
}

void Form1::InfoBarCaptioneer()
{
    // A space goes before the count only when it is zero or more; for example 3 gives "[Plugins:
    // 3]", while -1 gives "[Plugins:-1]".
    const QString count = (m_state.AllPlugins >= 0 ? QStringLiteral(" ") : QString()) +
                          QString::number(m_state.AllPlugins);
    // m_infoNote is appended after the closing bracket and is empty unless set elsewhere.
    InfoBarCaption->setText(QStringLiteral("[Plugins:") + count + QStringLiteral("]   [Profile: ") +
                            m_state.AnyProfile + QStringLiteral("]") + m_infoNote);
}

bool Form1::promptForSave() const
{
    // Option1 and Option2 share a parent, so Qt makes them exclusive; Option2 being checked reads
    // as false here.
    return Option1->isChecked();
}

void Form1::setPromptForSave(bool prompt)
{
    (prompt ? Option1 : Option2)->setChecked(true);
}

DocumentUi::Answer Form1::askSaveChanges(const QString &title, const QString &text)
{
    // With no owner while the window is hidden, a question asked during start-up still shows as
    // its own window.
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    isVisible() ? this : nullptr);
    box.setObjectName(QStringLiteral("SaveChangesQuestion"));
    // Plain text keeps characters such as < or & in file names from being read as markup.
    box.setTextFormat(Qt::PlainText);
    // Enter answers Yes and Escape answers Cancel, so the key that confirms saves the changes.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Closing the box by its title bar also ends up here, so any answer other than Yes or No
    // cancels.
    default: // Escape, or the box closed
        return Answer::Cancel;
    }
}

DocumentUi::Answer Form1::askOverwrite(const QString &title, const QString &text)
{
    // The button ShowPlainMessage returns is mapped as in askSaveChanges; anything but Yes or No
    // becomes Cancel.
    switch (ShowPlainMessage(this, QMessageBox::Warning, title, text,
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void Form1::chooseFile(const FileDialogArgs &args, const QString &toolbarKey)
{
    // The toolbar button is found by its object name and held down while the dialog is open; if no
    // button has that name, only the dialog is shown.
    auto *button = StatBar->findChild<QToolButton *>(toolbarKey);
    if (button) button->setDown(true);
    ShowFileDialog(args, this);
    if (button) button->setDown(false);
}

void Form1::warn(const QString &title, const QString &text)
{
    ShowPlainMessage(this, QMessageBox::Warning, title, text);
}

void Form1::error(const QString &title, const QString &text)
{
    ShowPlainMessage(this, QMessageBox::Critical, title, text);
}

void Form1::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    // The null check lets the controller, which is made before the tabs, set a caption before
    // DocumentTabs exists.
    if (m_tabs) m_tabs->refreshCurrentLabel();
}

void Form1::documentShown()
{
    m_doc->CaptionIt(m_doc->displayName());
    m_editing->refreshSizeLine();
    m_editing->updateOpenUrl();
    // The preview is rebuilt only when the QuickView tab is current; otherwise onTabChanged builds
    // it when that tab is chosen.
    if (Tab1->currentIndex() == 1) showPreview();
    m_beside->documentShown();
    // Once the switch is over: the question about another program's change
    // is asked of the document now shown.
    QMetaObject::invokeMethod(this, [this]() { m_doc->CheckOutsideChange(); }, Qt::QueuedConnection);
}

void Form1::focusText()
{
    Text->setFocus();
}

namespace
{
// Yes or No with the given default; the text is shown as written. Before the
// window shows (a file named on the command line) the box has no owner.
bool askYesNoDefault(QWidget *owner, QMessageBox::Icon icon, const QString &title,
                     const QString &text, QMessageBox::StandardButton byDefault)
{
    // owner is dereferenced here, so it must not be null even though the box may end up without an
    // owner.
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No,
                    owner->isVisible() ? owner : nullptr);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    // Escape or closing the box does not return Yes, so both read as No.
    return box.exec() == QMessageBox::Yes;
}
} // namespace

bool Form1::askReload(const QString &title, const QString &text, bool losesChanges)
{
    // When reloading would lose changes the box warns and defaults to No, so Enter keeps the
    // edits; otherwise it asks and defaults to Yes.
    return losesChanges
               ? askYesNoDefault(this, QMessageBox::Warning, title, text, QMessageBox::No)
               : askYesNoDefault(this, QMessageBox::Question, title, text, QMessageBox::Yes);
}

bool Form1::askWarning(const QString &title, const QString &text)
{
    return askYesNoDefault(this, QMessageBox::Warning, title, text, QMessageBox::No);
}

bool Form1::askSaveAsUtf8(const QString &title, const QString &text)
{
    // Cancel is the only standard button, so the answer is true only when the added UTF-8 button
    // was pressed; Escape or closing gives false.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Cancel,
                    isVisible() ? this : nullptr);
    box.setObjectName(QStringLiteral("EncodingQuestion"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *utf8 = box.addButton(QStringLiteral("Save as &UTF-8"), QMessageBox::AcceptRole);
    box.setDefaultButton(utf8);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == utf8;
}

void Form1::documentSaved(const QString &dir, const QString &name)
{
    // Once the file is saved, the recovery copy is no longer needed.
    m_recovery->dropCopy();
    // A file just saved into the shown directory appears in the file list.
    m_sidePane->refreshFiles();
    // The saved file is handed to the project UI with its directory and name.
    m_projects->AddToOpenProject(dir, name);
}
