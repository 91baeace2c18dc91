#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The small "Set Property" box that asks for one text value. "&Set" (Enter)
// leaves the value in Shared().GetSetValue, "&Cancel" (Esc) leaves "" there;
// an empty value therefore reads as Cancel and callers keep the old value.
class UCInputBox : public QDialog
{
    Q_OBJECT
public:
    explicit UCInputBox(QWidget *owner = nullptr);

    // The label's whole text, such as "bgcolor=".
    void setLabel(const QString &label);
    // The value box's text, with the caret at its end.
    void setValue(const QString &value);

    void accept() override;
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *Image1;
    QLabel *Label1;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
};

// Runs the input box over `owner`: `label` is shown as given, so callers pass
// it with its "=" ("bgcolor=", "size (1-5)="); `initial` is the current value.
// Returns Shared().GetSetValue, "" for Cancel or an empty entry.
QString AskValue(QWidget *owner, const QString &label, const QString &initial);
