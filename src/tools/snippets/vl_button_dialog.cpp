/*
 * Offers the link-back button in a modal, fixed-size dialog that shows the picture decoded from
 * LinkBackButtonGif and two choices. accept() either puts LinkBackButtonCode in place of the
 * selection or calls saveButton. saveButton loops through the file dialog and the overwrite
 * prompt, then writes the GIF bytes. If saving does not succeed, the dialog stays open. Cancel
 * closes it without any change.
 */
#include "tools/snippets/vl_button_dialog.h"

#include "document/document_file.h"
#include "document/text_model.h"
#include "state/editor_state.h"
#include "tools/snippets/vl_button.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

void ShowLinkBackButton(TextModel &text, QWidget *owner)
{
    // exec() blocks until the dialog closes, so the stack object outlives every use.
    VLBtn window(text, owner);
    window.exec();
}

VLBtn::VLBtn(TextModel &text, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_text(text)
{
    setObjectName(QStringLiteral("VLBtn"));
    setWindowTitle(QStringLiteral("Add Veltrano Button"));

    Label1 = new QLabel(
        QStringLiteral("If you like Veltrano, why not put a button on your site linking back so "
                       "other people can enjoy it too? It's not obligatory but it would help the "
                       "development of Veltrano further, and also increase the user base, giving "
                       "everyone greater support and more enjoyment. Thanks."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    // With word wrap on and the width fixed at 4800 twips, the label's height follows its text.
    Label1->setFixedWidth(Twips::toPixels(this, 4800));

    Frame1 = new QGroupBox(QStringLiteral("What the button looks like:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // If the bytes do not decode as a GIF, QImage::fromData gives a null image and the frame shows
    // nothing.
    Image1->setPixmap(QPixmap::fromImage(QImage::fromData(LinkBackButtonGif(), "GIF")));
    auto *frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(Image1, 0, Qt::AlignCenter);

    Option1 = new QRadioButton(QStringLiteral("&Add the code for the button"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    // Both radio buttons share a parent, so they are mutually exclusive, and Option1 starts
    // chosen.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("&Save the button to my hard disk"), this);
    Option2->setObjectName(QStringLiteral("Option2"));

    const OkCancelRow row = AddOkCancelRow(this, "Command1", "Command2");
    QHBoxLayout *buttons = row.layout;
    Command1 = row.ok;
    Command2 = row.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void VLBtn::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 0);
    QDialog::showEvent(event);
}

void VLBtn::accept()
{
    // The code replaces the selection without an undo copy.
    if (Option1->isChecked()) {
        m_text.replaceSelection(LinkBackButtonCode());
        QDialog::accept();
        return;
    }
    // When saving fails or the user gives up, the dialog stays open for another choice or Cancel.
    if (saveButton()) QDialog::accept();
}

bool VLBtn::saveButton()
{
    QWidget *owner = parentWidget() ? parentWidget() : this;
    for (;;) {
        // ShowFileDialog reports its choice through Shared().ChosenPath and ChosenFile, which are
        // read straight after it returns.
        ShowFileDialog(QStringLiteral("Save Button As..."), QStringLiteral("vlbtn.gif"),
                       QStringLiteral("*.gif;*.jpg"), QStringLiteral("*.GIF;*.JPG Web Images"),
                       QStringLiteral("Save"), owner);
        const QString dir = Shared().ChosenPath;
        const QString name = Shared().ChosenFile;
        // An empty folder or file name counts as giving up.
        if (dir.isEmpty() || name.isEmpty()) return false;
        // Folder and name are joined with no separator added.
        const QString path = dir + name;
        if (QFileInfo::exists(path)) {
            const QMessageBox::StandardButton answer =
                ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("File Already Exists"),
                                 name + QStringLiteral(": this file already exists. Overwrite it?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // No asks for another file, Yes overwrites, and Cancel or any other answer gives up.
            if (answer == QMessageBox::No) continue;
            if (answer != QMessageBox::Yes) return false;
        }
        QString reason;
        // On failure, reason is shown in the message and there is no retry.
        if (WriteFileAtomically(path, LinkBackButtonGif(), &reason)) return true;
        ShowPlainMessage(
            this, QMessageBox::Critical, QStringLiteral("Save Button"),
            QStringLiteral("The button could not be saved to \"%1\": %2").arg(path, reason));
        return false;
    }
}
