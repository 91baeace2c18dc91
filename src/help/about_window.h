#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
struct EditorState;

// The about box: picture, version, who uses this copy, the maker's web site
// (a click opens it), the disclaimer and "&OK".
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(const EditorState &state, QWidget *parent = nullptr);

    // The user line: names the user only when the user details file exists,
    // since details loaded from a profile may belong to someone else.
    static QString userLine(const EditorState &state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *Label2;
    QLabel *lblURL;
    QPushButton *cmdOK;
};
