#pragma once
#include <QObject>

#include <functional>

class QAction;
class QFont;
class FixedTextLabel;
class QPushButton;
class TextArea;
class UndoStore;
struct EditorState;

// What the program adds to the text area: the size line, the saved flag on
// every change, the two automatic corrections, the Open URL command, undo and
// redo of generated text, the clipboard commands and the two fonts.
class EditingServices : public QObject
{
    Q_OBJECT
public:
    EditingServices(TextArea *text, EditorState &state, UndoStore &undo, QWidget *window);

    QAction *MenuFormat_Undo, *MenuFormat_Redo;
    QAction *MenuFormat_Cut, *MenuFormat_Copy, *MenuFormat_Paste;
    QAction *MenuFormat_SelectAll, *MenuFormat_SelectNone;
    QAction *MenuFormat_FontCourier, *MenuFormat_FontFixedsys;
    QAction *MenuFormat_AutoReplaceDrives, *MenuFormat_AutoCorrect;
    QAction *MenuTools_OpenURL;
    FixedTextLabel *Label1; // the size line
    QPushButton *btnSwitchFont;

    void useFixedsys();
    void useCourier();
    void useFont(bool fixedsys);
    void switchFont();
    void updateOpenUrl();
    void refreshSizeLine();
    // Runs an edit that is no typing (find and replace): the typing
    // corrections leave the text it changes alone.
    void editWithoutCorrections(const std::function<void()> &edit);

private:
    void onTextChanged();
    void updateUndoActions();

    TextArea *m_text;
    EditorState &m_state;
    UndoStore &m_undo;
    bool m_correcting = false;
};

// The font of each name at the text area's size; "Fixedsys" is a bitmap-style
// monospace face and "Courier" a Courier-like one.
QFont EditorFont(const QString &family);

// The text area's font: the face and size alone. The text is measured in
// fonts the widget makes from each style's face and size, and drawn in those
// completed from the widget's own font; a style hint or fixed pitch here
// would draw every run in another font than it was measured in, loaded and
// shaped once more.
QFont TextAreaFont(const QString &family);

// Sets a caption such as "F IXEDSYS" on a tall, narrow button; the caption
// itself stays readable as the button's accessible name.
void SetVerticalCaption(QPushButton *button, const QString &caption);
