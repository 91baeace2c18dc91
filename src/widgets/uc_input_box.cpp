/*
 * Asks for one text value in a fixed-size modal dialog and passes the answer back through
 * Shared().GetSetValue. AskValue builds the box, sets its label and initial value, runs exec, and
 * then reads that shared value. accept stores the typed text and reject clears it. Placement
 * happens in showEvent and caret placement in setVisible, both after the caller's setters have
 * run.
 */
#include "widgets/uc_input_box.h"

#include "state/editor_state.h"
#include "widgets/twips.h"
#include "widgets/ui_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the default system
// buttons, leaving Set and Cancel as the ways to close the box.
UCInputBox::UCInputBox(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("UCInputBox"));
    setWindowTitle(QStringLiteral("Set Property"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // 480 twips is a third of an inch; at 96 dpi that is 480*96/1440 = 32 px.
    const int iconSide = Twips::toPixels(this, 480);
    Image1->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSide, iconSide));
    Image1->setFixedSize(iconSide, iconSide);
    Label1 = new QLabel(QStringLiteral("setproperty="), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText); // the callers' labels name attributes and tags
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At 96 dpi, 975 twips give the label 65 px and 3255 twips give the value box about 217 px.
    Label1->setMinimumWidth(Twips::toPixels(this, 975));
    Text1 = TakeAnyLength(new QLineEdit(this));
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMinimumWidth(Twips::toPixels(this, 3255));
    Label1->setBuddy(Text1);
    Command1 = new QPushButton(QStringLiteral("&Set"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(Label1);
    valueRow->addWidget(Text1, 1);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(Command1);
    buttonRow->addWidget(Command2);
    auto *right = new QVBoxLayout;
    right->addLayout(valueRow);
    right->addLayout(buttonRow);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    // A fixed-size constraint makes the dialog exactly its layout's size hint, so a longer label
    // widens the box and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &UCInputBox::accept);
    connect(Command2, &QPushButton::clicked, this, &UCInputBox::reject);

    Text1->setFocus();
}

void UCInputBox::setLabel(const QString &label)
{
    Label1->setText(label);
}

void UCInputBox::setValue(const QString &value)
{
    Text1->setText(value);
    // The caret goes after the last character; a value such as "#FFFFFF" puts it at position 7.
    Text1->setCursorPosition(value.size());
}

void UCInputBox::accept()
{
    // The value is stored before the dialog closes, so it is already in place when exec returns.
    Shared().GetSetValue = Text1->text();
    QDialog::accept();
}

void UCInputBox::reject()
{
    // Clearing the value keeps an answer left from an earlier box from being read as this box's
    // answer.
    Shared().GetSetValue.clear();
    QDialog::reject();
}

QString AskValue(QWidget *owner, const QString &label, const QString &initial)
{
    UCInputBox box(owner);
    box.setLabel(label);
    box.setValue(initial);
    box.exec();
    // The exec result code is not used, so Cancel and an empty entry both come back as "".
    return Shared().GetSetValue;
}

void UCInputBox::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // Showing a dialog hands the focus widget a tab-style focus, which selects
    // the whole value; the caller wants the caret at the end instead.
    if (visible) Text1->setCursorPosition(Text1->text().size());
}

// At 96 dpi, 400 twips lift the box about 27 px above the screen's centre.
void UCInputBox::showEvent(QShowEvent *event)
{
    // Placed when shown, once the caller's texts have settled the size.
    PlaceAboveScreenCentre(this, 400);
    QDialog::showEvent(event);
}
