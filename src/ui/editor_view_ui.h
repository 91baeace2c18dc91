#pragma once
#include "state/view_settings.h"

#include <QObject>

class QAction;
class QWidget;
class TextArea;

// How the text area shows the document: the Edit menu's syntax colouring and
// line-number switches (remembered in the settings directory) and Go to Line.
class EditorViewUi : public QObject
{
    Q_OBJECT
public:
    EditorViewUi(TextArea *text, QWidget *window);

    QAction *MenuFormat_SyntaxColouring;
    QAction *MenuFormat_LineNumbers;
    QAction *MenuFormat_GoToLine;

    // Asks for a line number and puts the caret at the start of that line.
    void goToLine();

private:
    void remember();

    TextArea *m_text;
    QWidget *m_window;
    ViewSettings m_settings;
};
