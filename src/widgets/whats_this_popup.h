#pragma once
#include <QDialog>

class QLabel;
class QTimer;

// The What's This pop-up: a borderless light-yellow window holding one
// word-wrapped label, `Info`, that grows downwards to fit its text. The
// window takes the label's size 100 ms after it opens; a click on the label
// closes it.
class WhatItIs : public QDialog
{
    Q_OBJECT
public:
    explicit WhatItIs(QWidget *owner = nullptr);

    void setInfo(const QString &text);
    QLabel *info() const { return Info; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void centre();
    void fitToInfo();

    QLabel *Info = nullptr;
    QTimer *Timer1 = nullptr;
};

// Shows `text` modally over `owner` and returns when the pop-up has closed.
void ShowWhatItIs(const QString &text, QWidget *owner);
