#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TextModel;

// The tag tree's "V.L. Button" node (key "AddVLBtn"): shows VLBtn modally
// over `owner`. "&OK" either inserts the link-back code at the selection (no
// undo copy) or saves the button picture through the file dialog.
void ShowLinkBackButton(TextModel &text, QWidget *owner);

class VLBtn : public QDialog
{
    Q_OBJECT
public:
    explicit VLBtn(TextModel &text, QWidget *owner = nullptr);

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Asks for a file until one is written or the user gives up; true when
    // the picture was saved.
    bool saveButton();

    TextModel &m_text;
    QLabel *Label1;
    QGroupBox *Frame1;
    QLabel *Image1;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QPushButton *Command1;
    QPushButton *Command2;
};
