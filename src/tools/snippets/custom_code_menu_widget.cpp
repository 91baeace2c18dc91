/*
 * Builds the "&Custom Code" menu: one insert action per slot, a separator, then one edit action
 * per slot. Each action is connected to a lambda that captures its slot number k by value. Inserts
 * go to InsertCustomCode and edits go to EditCustomCode.
 */
#include "tools/snippets/custom_code_menu_widget.h"

#include "tools/snippets/custom_code.h"
#include "tools/snippets/custom_code_dialog.h"
#include "widgets/ui_helpers.h"

#include <QAction>
#include <QMenu>

CustomCodeMenu::CustomCodeMenu(TextModel &text, UndoStore &undo, QWidget *owner) : QObject(owner)
{
    MenuCustomCode = new QMenu(QStringLiteral("&Custom Code"), owner);
    MenuCustomCode->setObjectName(QStringLiteral("MenuCustomCode"));
    // The array is indexed by k - 1, so slot 1 gets F1.
    const Qt::Key keys[kCustomCodeCount] = {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4,
                                            Qt::Key_F5};
    for (int k = 1; k <= kCustomCodeCount; ++k) {
        const QByteArray name = "MenuCustomCode_Insert" + QByteArray::number(k);
        QAction *insert = AddNamedAction(MenuCustomCode, name.constData(),
                                         QStringLiteral("Insert Custom Code %1").arg(k),
                                         QKeySequence(keys[k - 1]));
        // text and undo are captured by reference, so both must outlive this menu's actions.
        connect(insert, &QAction::triggered, this,
                [&text, &undo, k]() { InsertCustomCode(k, text, undo); });
    }
    MenuCustomCode->addSeparator();
    for (int k = 1; k <= kCustomCodeCount; ++k) {
        const QByteArray name = "MenuCustomCode_Edit" + QByteArray::number(k);
        QAction *edit = AddNamedAction(MenuCustomCode, name.constData(),
                                       QStringLiteral("Edit Custom Code &%1...").arg(k),
                                       QKeySequence(Qt::SHIFT | keys[k - 1]));
        connect(edit, &QAction::triggered, this, [owner, k]() { EditCustomCode(k, owner); });
    }
}
