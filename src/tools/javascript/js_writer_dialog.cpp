#include "tools/javascript/js_writer_dialog.h"

#include "document/text_model.h"
#include "document/undo_store.h"
#include "tools/javascript/js_wizards.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

void ShowJSWriter(TextModel &text, UndoStore &undo, QWidget *owner)
{
    JSWriter window(owner);
    if (window.exec() != QDialog::Accepted) return;
    undo.UndoAvailable(QStringLiteral("Dynamic Content"));
    text.replaceSelection(window.script());
}

JSWriter::JSWriter(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("JSWriter"));
    setWindowTitle(QStringLiteral("Javascript: Write To Document"));

    auto *label = new QLabel(QStringLiteral("Select an attribute to write dynamically:"));
    label->setObjectName(QStringLiteral("Label1"));
    List1 = new QListWidget;
    List1->setObjectName(QStringLiteral("List1"));
    List1->addItems(JSWriterExpressions());
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    label->setBuddy(List1);

    Check1 = new QCheckBox(QStringLiteral("Add custom text/html:"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    Text1 = TakeAnyLength(new QLineEdit);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = TakeAnyLength(new QLineEdit);
    Text2->setObjectName(QStringLiteral("Text2"));
    auto *frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *boxes = new QFormLayout(frame);
    auto *before = new QLabel(QStringLiteral("Text before attribute:"));
    before->setObjectName(QStringLiteral("Label2"));
    auto *after = new QLabel(QStringLiteral("Text after attribute:"));
    after->setObjectName(QStringLiteral("Label3"));
    before->setBuddy(Text1);
    after->setBuddy(Text2);
    boxes->addRow(before, Text1);
    boxes->addRow(after, Text2);

    const OkCancelRow row = AddOkCancelRow(this, "Command1", "Command2");
    QHBoxLayout *buttons = row.layout;
    Command1 = row.ok;
    Command1->setEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(List1);
    layout->addWidget(Check1);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        Text1->setEnabled(on);
        Text2->setEnabled(on);
    });
    // Selection, not the current row: the list makes its first row current
    // when it gets the focus, which is no choice of the user's.
    connect(List1, &QListWidget::itemSelectionChanged, this,
            [this]() { Command1->setEnabled(!List1->selectedItems().isEmpty()); });
}

QString JSWriter::script() const
{
    const QList<QListWidgetItem *> chosen = List1->selectedItems();
    if (chosen.isEmpty()) return QString();
    return JSWriterScript(chosen.first()->text(), Check1->isChecked(), Text1->text(),
                          Text2->text());
}

void JSWriter::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}
