#pragma once
#include "state/view_settings.h"

#include <QObject>

class QAction;
class QWidget;
class TextArea;

// How the text area shows the document: the Edit menu's syntax colouring and
// line-number switches and its zoom keys, the View menu's word wrap and code
// folding (remembered in the settings directory, the zoom also when the
// wheel changes it), Go to Line, and the typing aids for tags: closing tags
// written automatically (remembered too), Go to Matching Tag and Select
// Element.
class EditorViewUi : public QObject
{
    Q_OBJECT
public:
    EditorViewUi(TextArea *text, QWidget *window);

    QAction *MenuFormat_SyntaxColouring;
    QAction *MenuFormat_LineNumbers;
    QAction *MenuFormat_GoToLine;
    QAction *MenuFormat_ZoomIn;    // Ctrl++ and Ctrl+=
    QAction *MenuFormat_ZoomOut;   // Ctrl+-
    QAction *MenuFormat_ZoomReset; // Ctrl+0
    QAction *MenuView_WordWrap;
    QAction *MenuView_Folding;
    QAction *MenuEdit_CloseTags;
    QAction *MenuEdit_GoToMatchingTag; // Ctrl+M
    QAction *MenuEdit_SelectElement;

    // Asks for a line number and puts the caret at the start of that line.
    void goToLine();

    // The view settings file's fields, shared with the preview beside the
    // text, which writes the same file; remember() writes them all.
    ViewSettings &settings() { return m_settings; }
    void remember();

private:
    void zoomChanged();

    TextArea *m_text;
    QWidget *m_window;
    ViewSettings m_settings;
};
