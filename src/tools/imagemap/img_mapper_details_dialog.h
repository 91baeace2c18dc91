#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Shape Details": the link and frame of the area being finished. "&Set Shape"
// accepts, "&Cancel" and Esc reject; the window that opened it reads href()
// and target() after an accepted run.
class ImgMapperDetails : public QDialog
{
    Q_OBJECT
public:
    explicit ImgMapperDetails(QWidget *owner);

    QString href() const;
    QString target() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *Text1;
    QComboBox *Combo1;
    QPushButton *Command1;
    QPushButton *Command2;
};
