#include "tools/tidy/tidy_up_html_dialog.h"

#include "document/text_model.h"
#include "document/undo_store.h"
#include "tools/tidy/html_tidier.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void TidyUpHTML(TextModel &text, UndoStore &undo, QWidget *owner)
{
    TidyUpHtmlDialog window(text, undo, owner);
    window.exec();
}

TidyUpHtmlDialog::TidyUpHtmlDialog(TextModel &text, UndoStore &undo, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_text(text),
      m_undo(undo)
{
    setObjectName(QStringLiteral("TidyUpHTML"));
    setWindowTitle(QStringLiteral("Tidy Up HTML - [Veltrano]"));

    // The window's text reads "Click '&Tidy' ...": the ampersand marks the
    // button's key there, which a label would show literally.
    Label1 = new QLabel(QStringLiteral("Click 'Tidy' to begin. Please note, this make take a "
                                       "moment if your document is large."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setFixedWidth(Twips::toPixels(this, 4200));
    Command1 = new QPushButton(QStringLiteral("&Tidy"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command1, &QPushButton::clicked, this, &TidyUpHtmlDialog::tidy);
    connect(Command2, &QPushButton::clicked, this, &TidyUpHtmlDialog::reject);
}

void TidyUpHtmlDialog::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}

void TidyUpHtmlDialog::tidy()
{
    m_undo.UndoAvailable(QStringLiteral("Tidy HTML"));
    setWindowTitle(QStringLiteral("Working, please wait..."));
    const QString title = QStringLiteral("Tidy Up HTML");
    if (ShowPlainMessage(this, QMessageBox::Question, title,
                         QStringLiteral("This may take up to a few minutes, depending on the "
                                        "length of your document. Continue?"),
                         QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        reject();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = TidyDocument(m_text);
    QApplication::restoreOverrideCursor();
    if (!done)
        ShowPlainMessage(this, QMessageBox::Warning, title,
                         QStringLiteral("The tidied document would be larger than %1 MB, so it "
                                        "has been left as it was.")
                             .arg(kTidyMaxBytes >> 20));
    accept();
}
