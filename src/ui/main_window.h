#pragma once
#include "document/document_controller.h"
#include "document/document_ui.h"
#include "document/undo_store.h"
#include "markup/template_options.h"
#include "state/editor_state.h"

#include <QMainWindow>

#include <memory>

class DocumentTemplate;
class EditingServices;
class TemplateMenus;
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
class Form1 : public QMainWindow, public DocumentUi {
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    // Runs the fixed start-up sequence; `splash` (if any) is closed at its end.
    void StartUp(QWidget *splash = nullptr);
    // Opens a file named on the command line as the document.
    void openFromCommandLine(const QString &path);

    void InfoBarCaptioneer();
    void MenuFile_Quit_Click();

    EditorState &state() { return m_state; }
    TextArea *text() const { return Text; }
    UndoStore &undoStore() { return *m_undo; }
    DocumentController &document() { return *m_doc; }
    EditingServices *editing() const { return m_editing; }
    TemplateOptions &templateOptions() { return m_options; }
    DocumentTemplate &documentTemplate() { return *m_template; }
    // The input box: `label` is the name of the value ("bgcolor"), shown with
    // "="; returns the entered text, "" for Cancel.
    QString askValue(const QString &label, const QString &current);

    // DocumentUi
    bool promptForSave() const override;
    bool askYesNo(const QString &title, const QString &text) override;
    Answer askOverwrite(const QString &title, const QString &text) override;
    void chooseFile(const FileDialogArgs &args, const QString &toolbarKey) override;
    void warn(const QString &title, const QString &text) override;
    void error(const QString &title, const QString &text) override;
    void setCaption(const QString &caption) override;
    void focusText() override;
    void documentSaved(const QString &dir, const QString &name) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void runFormat(const FormatCommand &command);
    QWidget *buildCodeTab();
    QWidget *buildLowerPane();
    QWidget *buildFileOptionsTab();
    void readUserDetails();
    void askUserDetails();
    void writeSidePanePlace();

    EditorState m_state;
    TextArea *Text = nullptr;
    std::unique_ptr<UndoStore> m_undo;
    std::unique_ptr<DocumentController> m_doc;
    EditingServices *m_editing = nullptr;
    TemplateOptions m_options;
    std::unique_ptr<DocumentTemplate> m_template;
    TemplateMenus *m_templateMenus = nullptr;

    QToolBar *StatBar = nullptr;
    QLabel *InfoBarCaption = nullptr;
    QTabWidget *Tab1 = nullptr;
    QTabWidget *Picture1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QAction *MenuFile_Quit = nullptr;
    bool m_quitting = false;
};
