#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TextModel;
class UndoStore;

// "&Tidy HTML..." (Ctrl+F4) on the Tools menu: shows the TidyUpHTML window
// modally over `owner`. "&Tidy" records the undo copy "Tidy HTML", asks
// whether to go on and, on Yes, re-indents the whole document (see
// html_tidier.h) under the busy pointer; on No the document stays as it was
// (the undo copy is still made). "&Cancel" or Esc changes nothing.
void TidyUpHTML(TextModel &text, UndoStore &undo, QWidget *owner);

class TidyUpHtmlDialog : public QDialog
{
    Q_OBJECT
public:
    TidyUpHtmlDialog(TextModel &text, UndoStore &undo, QWidget *owner = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void tidy();

    TextModel &m_text;
    UndoStore &m_undo;
    QLabel *Label1;
    QPushButton *Command1;
    QPushButton *Command2;
};
