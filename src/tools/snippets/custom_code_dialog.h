#pragma once
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// "Edit Custom Code &k..." on the "&Custom Code" menu: shows frmCustomCode
// with text k modally over `owner` and keeps what "&OK" hands back, unless
// it is empty.
void EditCustomCode(int k, QWidget *owner);

// The custom code editor: one fixed-pitch text box filling the window, "&OK"
// and "&Cancel" (Esc). Texts go in and out with CR LF line breaks.
class frmCustomCode : public QDialog
{
    Q_OBJECT
public:
    explicit frmCustomCode(QWidget *owner = nullptr);

    void setCode(const QString &code);
    // The box's text after "&OK", empty after "&Cancel".
    QString CustomCodeResult() const { return m_result; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;
    QString m_result;
};
