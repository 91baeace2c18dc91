#pragma once
#include "document/document_controller.h"
#include "document/document_ui.h"
#include "document/undo_store.h"
#include "markup/template_options.h"
#include "state/editor_state.h"
#include "tagtree/tag_tree_host.h"

#include <QMainWindow>

#include <memory>

class DocumentTemplate;
class EditingServices;
class DocumentTabs;
class RecentFilesUi;
class PrintUi;
class EditorViewUi;
class FindUi;
class PluginUi;
class ProfileUi;
class ProjectUi;
class RecoveryUi;
class NetUi;
class EncodingUi;
class PreviewView;
class PreviewBesideUi;
class QPushButton;
class SidePaneWidget;
class TagTreeView;
class TemplateMenus;
class ToolbarUi;
class WhatsThisUi;
struct FormatCommand;
class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class TextArea;

// The main window: owns the document, the editor state and the commands,
// and wires the menus, the text area and the panes together.
class Form1 : public QMainWindow, public DocumentUi, public TagTreeHost
{
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // Runs the fixed start-up sequence (the caller closes the splash once
    // the window shows).
    void StartUp();
    // Shows the window maximised, laid out and polished first so that it
    // paints once rather than again for every late layout request.
    void showWhenReady();
    // Opens a file named on the command line as the document.
    void openFromCommandLine(const QString &path);
    // Shows `path` with the caret at `line` and `column` (both from 0): the
    // document itself when it is that file, else the file opened as the
    // document after the save question. False when it was not shown.
    bool openAt(const QString &path, int line, int column);

    void InfoBarCaptioneer();
    void MenuFile_Quit_Click();

    EditorState &state() { return m_state; }
    TextArea *text() const { return Text; }
    DocumentController &document() { return *m_doc; }
    EditingServices *editing() const { return m_editing; }
    EditorViewUi *view() const { return m_view; }
    TemplateOptions &templateOptions() { return m_options; }
    DocumentTemplate &documentTemplate() { return *m_template; }
    SidePaneWidget *sidePane() const { return m_sidePane; }
    TagTreeView *tree() const { return TreeView1; }
    PreviewView *preview() const { return Browser; }
    PreviewBesideUi *previewBeside() const { return m_beside; }
    PluginUi *plugins() const { return m_plugins; }
    ProfileUi *profiles() const { return m_profiles; }
    ProjectUi *projects() const { return m_projects; }
    NetUi *net() const { return m_net; }
    RecoveryUi *recovery() const { return m_recovery; }
    DocumentTabs *tabs() const { return m_tabs; }
    RecentFilesUi *recentFiles() const { return m_recent; }
    WhatsThisUi *whatsThis() const { return m_whatsThis; }

    // The side pane: closed by its "X" or the Edit menu, opened by the menu.
    void closeTrees();
    void openTrees();

    // TagTreeHost
    TextModel &textModel() override;
    UndoStore &undoStore() override { return *m_undo; }
    const EditorState &editorState() const override { return m_state; }
    // The input box: `label` as shown ("size (1-5)="); "" for Cancel.
    QString askValue(const QString &label, const QString &initial) override;
    void constructHead() override;
    void constructBody() override;
    std::optional<QString> editStyle(int row) override;
    void showWhatItIs(const QString &text) override;
    void runPluginTag(int number) override;
    void describePlugin(const QString &path) override;
    void javascriptEvent(const QString &eventName) override;
    void quickScriptTag() override;
    void writeDynamically() override;
    void makeRollover() override;
    void showLinkBackButton() override;
    void useQuickLink(const QString &path) override;
    void editQuickLinks() override;
    void addQuickLink() override;

    // Selects "&Prompt for save" (true) or "&Don't Prompt - Always Save".
    void setPromptForSave(bool prompt);

    // DocumentUi
    bool promptForSave() const override;
    Answer askSaveChanges(const QString &title, const QString &text) override;
    bool askSaveAsUtf8(const QString &title, const QString &text) override;
    Answer askOverwrite(const QString &title, const QString &text) override;
    void chooseFile(const FileDialogArgs &args, const QString &toolbarKey) override;
    void warn(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;
    void setCaption(const QString &caption) override;
    void focusText() override;
    void documentSaved(const QString &dir, const QString &name) override;
    bool askReload(const QString &title, const QString &text, bool losesChanges) override;
    bool askWarning(const QString &title, const QString &text) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void coverWhatsThis();
    void runFormat(const FormatCommand &command);
    void showTableCreator();
    void showImageMapCreator();
    QWidget *buildCodeTab();
    QWidget *buildPreviewTab();
    QWidget *buildLowerPane();
    QWidget *buildFileOptionsTab();
    QWidget *buildStyleTab();
    void connectSidePane();
    void onTabChanged(int index);
    void showPreview();
    void documentShown();
    void openFromFileList(const QString &dir, const QString &name, bool dropped);
    void readUserDetails();
    void askUserDetails();
    void writeSidePanePlace();

    EditorState m_state;
    TextArea *Text = nullptr;
    std::unique_ptr<UndoStore> m_undo;
    std::unique_ptr<DocumentController> m_doc;
    EditingServices *m_editing = nullptr;
    EditorViewUi *m_view = nullptr;
    PreviewBesideUi *m_beside = nullptr;
    FindUi *m_find = nullptr;
    TemplateOptions m_options;
    std::unique_ptr<DocumentTemplate> m_template;
    TemplateMenus *m_templateMenus = nullptr;
    PluginUi *m_plugins = nullptr;
    ProfileUi *m_profiles = nullptr;
    ProjectUi *m_projects = nullptr;
    NetUi *m_net = nullptr;
    EncodingUi *m_encoding = nullptr;
    WhatsThisUi *m_whatsThis = nullptr;
    RecoveryUi *m_recovery = nullptr;
    DocumentTabs *m_tabs = nullptr;
    RecentFilesUi *m_recent = nullptr;
    PrintUi *m_print = nullptr;
    QString m_infoNote; // shown after the information bar's caption
    ToolbarUi *m_toolbar = nullptr;

    QToolBar *StatBar = nullptr;
    QLabel *InfoBarCaption = nullptr;
    QTabWidget *Tab1 = nullptr;
    QTabWidget *Picture1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QAction *MenuFile_Quit = nullptr;
    QAction *MenuFormat_CloseTrees = nullptr;
    SidePaneWidget *m_sidePane = nullptr;
    TagTreeView *TreeView1 = nullptr;
    PreviewView *Browser = nullptr;
    QPushButton *GoBack = nullptr;
    bool m_quitting = false;
};
