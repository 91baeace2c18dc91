#pragma once
#include "markup/template_options.h"
#include "markup/text_format.h"
#include "state/editor_state.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// The menus that configure the new-document template. TemplateOptions is the
// one source of the check marks: a click flips the option and the marks are
// redrawn from the options, also each time one of the menus opens, so options
// changed elsewhere (a profile) show without any call.
//
// Use from the main window:
//   auto *menus = new TemplateMenus(options, state, askValue, this);
//   fileMenu->addMenu(menus->newFileSetupMenu());
//   menuBar()->addMenu(menus->structureMenu());
//   pHead: menus->popUpHeadTags(QCursor::pos());  pBody: popUpBodyAttributes
// Every action's objectName is its item name ("BA_Alink", "MenuSUBAT_bgcolor").
class TemplateMenus : public QObject
{
    Q_OBJECT
public:
    // The input box: shows `label` ("bgcolor=") and the current value, and
    // returns the text entered, "" for Cancel.
    using AskValue = std::function<QString(const QString &label, const QString &current)>;

    // `options` and `state` must outlive the menus; the menus belong to `parent`.
    TemplateMenus(TemplateOptions &options, EditorState &state, AskValue askValue, QWidget *parent);

    QMenu *newFileSetupMenu() const { return m_newFile; }    // "New &File Setup"
    QMenu *structureMenu() const { return m_structure; }     // "&Structure"
    QMenu *headTagsMenu() const { return m_headTags; }       // "Include in <&HEAD>"
    QMenu *bodyAttributesMenu() const { return m_bodyTags; } // "Include in <&BODY>"

    // Shows the submenu as a pop-up at `globalPos`, its title item and the
    // separator below it visible until the pop-up closes.
    void popUpHeadTags(const QPoint &globalPos);
    void popUpBodyAttributes(const QPoint &globalPos);

    // Redraws every check mark from the options.
    void syncCheckMarks();

private:
    QMenu *newMenu(const QString &title, const char *objectName, QWidget *parent);
    QAction *addOption(QMenu *menu, const TemplateItem &item);
    void buildHeadTags(QMenu *menu);
    void buildBodyAttributes(QMenu *menu);
    void buildBodyValues(QMenu *menu);
    void popUp(QMenu *menu, QAction *title, QAction *separator, const QPoint &globalPos);

    TemplateOptions &m_options;
    EditorState &m_state;
    AskValue m_askValue;
    std::vector<std::pair<QAction *, bool *>> m_checkMarks;
    QMenu *m_newFile = nullptr;
    QMenu *m_structure = nullptr;
    QMenu *m_headTags = nullptr;
    QMenu *m_bodyTags = nullptr;
    QAction *m_headTitle = nullptr;
    QAction *m_headSeparator = nullptr;
    QAction *m_bodyTitle = nullptr;
    QAction *m_bodySeparator = nullptr;
};

// Appends the formatting items of the Edit menu (Bold, Italic, Underline, a
// separator, Align Center, Left, Right) to `menu`, with their objectNames and
// shortcuts; each calls `run` with its command. Returns the new actions,
// separator included.
QList<QAction *> AddFormatActions(QMenu *menu, std::function<void(const FormatCommand &)> run);
