#pragma once
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;

// Chooses the profile loaded at every start ("vltset03.dat"): none, or a
// profile file picked with the file dialog. OK, Enter and Esc all store the
// choice and close; it takes effect at the next start.
class SelectStartupProfile : public QDialog
{
    Q_OBJECT
public:
    explicit SelectStartupProfile(QWidget *owner = nullptr);

    // The full path of the profile chosen in the window.
    QString WhereItIs() const { return m_whereItIs; }

    void accept() override;
    void reject() override { accept(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void chooseProfile(); // Option2 released

    QRadioButton *Option1;
    QRadioButton *Option2;
    QLabel *Label1;
    QPushButton *Command1;
    QString m_whereItIs;
};
