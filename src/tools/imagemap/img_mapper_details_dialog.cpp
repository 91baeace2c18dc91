/*
 * Builds the modal "Shape Details" dialog that asks for an area's link and frame. The constructor
 * lays out a line edit and an editable combo box above two buttons, wiring "&Set Shape" to accept
 * and "&Cancel" to reject. href and target read the widgets directly, so they are meant to be read
 * after exec returns and before the dialog is destroyed.
 */
#include "tools/imagemap/img_mapper_details_dialog.h"

#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ImgMapperDetails::ImgMapperDetails(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ImgMapperDetails"));
    setWindowTitle(QStringLiteral("Shape Details - [Veltrano]"));
    setModal(true);

    auto *label1 = new QLabel(QStringLiteral("HREF (URL):"));
    label1->setObjectName(QStringLiteral("Label1"));
    Text1 = TakeAnyLength(new QLineEdit);
    Text1->setObjectName(QStringLiteral("Text1"));
    label1->setBuddy(Text1);
    auto *label2 = new QLabel(QStringLiteral("Target (Frame):"));
    label2->setObjectName(QStringLiteral("Label2"));
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    TakeAnyLength(Combo1->lineEdit());
    // NoInsert keeps typed targets out of the list, while currentText still returns what was
    // typed.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The second entry is empty, so an empty target can be picked from the list.
    Combo1->addItems({QStringLiteral("_self"), QString(), QStringLiteral("_parent"),
                      QStringLiteral("_blank"), QStringLiteral("_top")});
    Combo1->setCurrentIndex(0);
    Combo1->setEditText(QStringLiteral("_self"));
    label2->setBuddy(Combo1);

    Command1 = new QPushButton(QStringLiteral("&Set Shape"));
    Command1->setObjectName(QStringLiteral("Command1"));
    // Default, so Enter accepts the dialog.
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"));
    Command2->setObjectName(QStringLiteral("Command2"));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout;
    grid->addWidget(label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(label2, 1, 0);
    grid->addWidget(Combo1, 1, 1);
    // Keeps the entry column at least 40 average characters wide.
    grid->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 40);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The dialog keeps the fixed size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Text1->setFocus();
}

QString ImgMapperDetails::href() const
{
    return Text1->text();
}

QString ImgMapperDetails::target() const
{
    return Combo1->currentText();
}

void ImgMapperDetails::showEvent(QShowEvent *event)
{
    // Runs on every show, before the base handler, so each run is placed afresh.
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}
