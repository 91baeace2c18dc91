#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TextModel;
class UndoStore;

// "Write Dynamically": shows JSWriter modally over `owner`; "&OK" records the
// undo copy "Dynamic Content" and replaces the selection with the
// document.write statement. "&Cancel", Esc and the close box insert nothing.
void ShowJSWriter(TextModel &text, UndoStore &undo, QWidget *owner);

// The document-writer wizard: an expression from the list, optionally with
// custom text before and after it. "&OK" stays disabled until an entry has
// been chosen.
class JSWriter : public QDialog
{
    Q_OBJECT
public:
    explicit JSWriter(QWidget *owner = nullptr);

    // The statement for the chosen entry; empty while none is chosen.
    QString script() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *List1;
    QCheckBox *Check1;
    QLineEdit *Text1; // before the expression
    QLineEdit *Text2; // after it
    QPushButton *Command1;
};
