#pragma once
#include <QDialog>
#include <QPixmap>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class TextModel;
class UndoStore;

// "Rollover Maker": shows JSRollover modally over `owner`; its "&OK" records
// the undo copy "Rollover Button" and, when both images are chosen, the
// selection is replaced by the rollover's script and button. "&Cancel" and
// Esc insert nothing.
void ShowJSRollover(TextModel &text, UndoStore &undo, QWidget *owner);

// The rollover button wizard: a default and an over image chosen through the
// program's file dialog, the button's target, and a demo that swaps the two
// pictures as the mouse moves over it. No close box.
class JSRollover : public QDialog
{
    Q_OBJECT
public:
    explicit JSRollover(UndoStore &undo, QWidget *owner = nullptr);

    // What "&OK" made; empty until it succeeded.
    QString markup() const { return m_markup; }
    // The chosen images with their folders, for the demo only.
    QString defaultImagePath() const { return m_default.path; }
    QString overImagePath() const { return m_over.path; }

    // The buttons' actions.
    void selectDefaultImage();
    void selectOverImage();
    void makeRollover();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Choice {
        QString path;
        QPixmap picture; // null when the file cannot be shown
    };
    void selectImage(QLineEdit *box, Choice &choice, const QString &offered);
    void showInDemo(const Choice &choice);

    UndoStore &m_undo;
    QString m_markup;
    Choice m_default;
    Choice m_over;
    const Choice *m_shown = nullptr;

    QGroupBox *Frame1; // "Rollover"
    QGroupBox *Frame2; // "Demo"
    QWidget *m_demoArea;
    QLabel *Image1;
    QLineEdit *Text1; // the default image's name
    QLineEdit *Text2; // the over image's name
    QLineEdit *WhereTo;
};
