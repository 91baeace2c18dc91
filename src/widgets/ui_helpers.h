#pragma once
#include <QKeySequence>
#include <QMessageBox>
#include <QString>

class QAction;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QObject;
class QWidget;

// An action whose objectName is its menu item's name, so tests and settings
// can find it.
QAction *NamedAction(QObject *parent, const char *name, const QString &caption,
                     const QKeySequence &key = QKeySequence());
// The same, added to the end of `menu`.
QAction *AddNamedAction(QMenu *menu, const char *name, const QString &caption,
                        const QKeySequence &key = QKeySequence());

// "&OK" (the default button) and "&Cancel" at the right of a row, named as
// the dialog's controls are and wired to its accept() and reject().
struct OkCancelRow {
    QHBoxLayout *layout;
    QPushButton *ok;
    QPushButton *cancel;
};
OkCancelRow AddOkCancelRow(QDialog *dialog, const char *okName, const char *cancelName);

// `box`, taking whatever is typed or pasted into it: a QLineEdit otherwise
// cuts its text at 32,767 characters without a word.
QLineEdit *TakeAnyLength(QLineEdit *box);

// A message box whose text is shown as written, never read as markup: file
// names and plugin texts may hold "<" and "&". A window that is not shown
// yet is no owner: the box is then centred on the screen.
QMessageBox::StandardButton
ShowPlainMessage(QWidget *owner, QMessageBox::Icon icon, const QString &title, const QString &text,
                 QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Moves a window that is about to be shown to the middle of its screen
// horizontally and `twipsAbove` twips (1/1440 inch) above the middle.
void PlaceAboveScreenCentre(QWidget *window, int twipsAbove);
