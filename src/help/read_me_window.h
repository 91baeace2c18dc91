#pragma once
#include <QDialog>

class QPlainTextEdit;

// The read-me: one read-only text box holding ReadMeText().
class ReadMeNow : public QDialog
{
    Q_OBJECT
public:
    explicit ReadMeNow(QWidget *parent = nullptr);

    static QString ReadMeText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *Text1;
};
