/*
 * Small builders shared by the windows and dialogs: named actions, a line edit with no length
 * limit, plain-text message boxes, an OK/Cancel row and a screen placement rule. Each function
 * returns what it builds so the caller can keep the pointers. Parents are the menu or dialog
 * passed in, except the row's layout.
 */
#include "widgets/ui_helpers.h"

#include "widgets/twips.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include <limits>

QAction *NamedAction(QObject *parent, const char *name, const QString &caption,
                     const QKeySequence &key)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    return action;
}

QAction *AddNamedAction(QMenu *menu, const char *name, const QString &caption,
                        const QKeySequence &key)
{
    QAction *action = NamedAction(menu, name, caption, key);
    menu->addAction(action);
    return action;
}

QLineEdit *TakeAnyLength(QLineEdit *box)
{
    // int's largest value stands in for no limit on the text length.
    box->setMaxLength(std::numeric_limits<int>::max());
    return box;
}

QMessageBox::StandardButton ShowPlainMessage(QWidget *owner, QMessageBox::Icon icon,
                                             const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, owner && owner->isVisible() ? owner : nullptr);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

OkCancelRow AddOkCancelRow(QDialog *dialog, const char *okName, const char *cancelName)
{
    // The layout has no parent yet; adding it to the dialog's layout gives it an owner.
    OkCancelRow row{new QHBoxLayout, new QPushButton(QStringLiteral("&OK"), dialog),
                    new QPushButton(QStringLiteral("&Cancel"), dialog)};
    row.ok->setObjectName(QString::fromLatin1(okName));
    // As the default button, OK is pressed by Enter.
    row.ok->setDefault(true);
    row.cancel->setObjectName(QString::fromLatin1(cancelName));
    QObject::connect(row.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(row.cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

void PlaceAboveScreenCentre(QWidget *window, int twipsAbove)
{
    // A window not yet shown may have no screen, so the primary screen is used instead. Without
    // any screen, the window stays where it is.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    // For an available area of 0,0 1920×1040, a 400×150 frame and 400 twips at 96 dpi: x = 760, y
    // = 445 − 27 = 418.
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2 -
                     Twips::toPixels(window, twipsAbove));
}
