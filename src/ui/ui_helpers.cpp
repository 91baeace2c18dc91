/*
 * Builds named menu actions and shows modal message boxes whose text is never read as markup.
 * NamedAction sets an action's object name and shortcut, AddNamedAction also parents the action to
 * a menu and appends it, and ShowPlainMessage reports which button closed the box.
 */
#include "ui/ui_helpers.h"

#include <QAction>
#include <QMenu>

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

QMessageBox::StandardButton ShowPlainMessage(QWidget *owner, QMessageBox::Icon icon,
                                             const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons)
{
    // An owner that is not yet visible is dropped, so the box centres on the screen rather than on
    // a hidden window.
    QMessageBox box(icon, title, text, buttons, owner && owner->isVisible() ? owner : nullptr);
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
