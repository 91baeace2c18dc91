/*
 * Edits one of the numbered custom code texts in a modal dialog with a single fixed-pitch text
 * box. EditCustomCode reads slot k from the shared editor state, loads it through setCode, runs
 * the dialog and hands CustomCodeResult to StoreCustomCodeResult. accept() and reject() decide
 * that result: the box's text with CR LF breaks, or the empty string. setCode has to run before
 * exec() for the stored text to appear.
 */
#include "tools/snippets/custom_code_dialog.h"

#include "state/editor_state.h"
#include "tools/snippets/custom_code.h"
#include "widgets/twips.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

void EditCustomCode(int k, QWidget *owner)
{
    frmCustomCode editor(owner);
    // k counts from 1, so slot k reads index k - 1; k = 1 reads the first stored text.
    editor.setCode(Shared().CustomCode.at(size_t(k - 1)));
    editor.setWindowTitle(QStringLiteral("Editing Custom Code ") + QString::number(k));
    editor.exec();
    // This runs after either button; after Cancel the result is the empty string that reject()
    // left behind.
    StoreCustomCodeResult(k, editor.CustomCodeResult());
}

frmCustomCode::frmCustomCode(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmCustomCode"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Without wrapping, each stored line shows on one screen line.
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const OkCancelRow row = AddOkCancelRow(this, "Command1", "Command2");
    QHBoxLayout *buttons = row.layout;
    Command1 = row.ok;
    Command2 = row.cancel;
    // Return belongs to the text box: no default button.
    Command1->setDefault(false);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(buttons);
    // The starting size is 6600 by 4200 twips, turned into pixels for this widget.
    resize(Twips::toPixels(this, 6600), Twips::toPixels(this, 4200));
}

void frmCustomCode::setCode(const QString &code)
{
    // The box breaks lines at LF alone.
    Text1->setPlainText(QString(code).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void frmCustomCode::accept()
{
    // Every LF goes back to CR LF, so "a\nb" is stored as "a\r\nb". setCode made the opposite
    // change, so unedited text keeps its CR LF breaks.
    m_result = Text1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QDialog::accept();
}

void frmCustomCode::reject()
{
    // An empty result is what marks a cancelled edit.
    m_result.clear();
    QDialog::reject();
}

void frmCustomCode::showEvent(QShowEvent *event)
{
    // The dialog is placed again on each show, and the focus goes to the box so typing starts
    // there.
    PlaceAboveScreenCentre(this, 200);
    Text1->setFocus();
    QDialog::showEvent(event);
}
