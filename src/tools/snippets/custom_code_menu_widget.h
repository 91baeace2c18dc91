#pragma once
#include <QObject>

class QMenu;
class QWidget;
class TextModel;
class UndoStore;

// The main window's "&Custom Code" menu (`MenuCustomCode`): "Insert Custom
// Code 1" to 5 on F1 to F5 (`MenuCustomCode_Insert1`...), a bar, then "Edit
// Custom Code &1..." to 5 on Shift+F1 to Shift+F5 (`MenuCustomCode_Edit1`...),
// whose editor opens over `owner`.
class CustomCodeMenu : public QObject
{
    Q_OBJECT
public:
    CustomCodeMenu(TextModel &text, UndoStore &undo, QWidget *owner);

    QMenu *menu() const { return MenuCustomCode; }

private:
    QMenu *MenuCustomCode;
};
