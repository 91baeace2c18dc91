#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
class QWidget;

// Asked at every start until the user's details are stored: who the user is,
// for the pages the program writes. Accepted once the details are stored in
// "vltset01.dat"; rejected by "Later".
class frmUserDetails : public QDialog
{
    Q_OBJECT
public:
    explicit frmUserDetails(QWidget *parent = nullptr);

    QString name() const;
    QString organization() const;
    QString email() const;
    QString url() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void enterNow();
    void store();

    QWidget *m_lower;
    QPushButton *Command1, *Command2, *Command3;
    QLineEdit *txtName, *txtOrganization, *txtEmail, *txtURL;
    bool m_expanded = false;
};
