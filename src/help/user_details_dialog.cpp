#include "help/user_details_dialog.h"

#include "state/paths.h"
#include "state/settings_files.h"
#include "filepane/uc_dialog.h"
#include "widgets/ui_helpers.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

frmUserDetails::frmUserDetails(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserDetails"));
    setWindowTitle(QStringLiteral("Welcome"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Welcome to Veltrano!"));
    title->setObjectName(QStringLiteral("Label1"));
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    auto *text = new QLabel(QStringLiteral(
        "Please enter your details now, so that Veltrano can put the right details into the "
        "web pages it makes for you. Your details are not sent over the Internet or passed on "
        "in any other way; they only tell Veltrano who you are."));
    text->setObjectName(QStringLiteral("Label4"));
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("&Enter my details now"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Later"));
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);

    m_lower = new QWidget;
    auto *form = new QFormLayout(m_lower);
    auto field = [&](const char *name, const QString &label, const QString &initial) {
        auto *edit = TakeAnyLength(new QLineEdit(initial));
        edit->setObjectName(QString::fromLatin1(name));
        form->addRow(label, edit);
        return edit;
    };
    txtName = field("txtName", QStringLiteral("Name:"), QString());
    txtOrganization = field("txtOrganization", QStringLiteral("Organization:"), QString());
    txtEmail = field("txtEmail", QStringLiteral("Email Address:"), QString());
    txtURL = field("txtURL", QStringLiteral("URL (Website address):"), QStringLiteral("http://"));
    Command3 = new QPushButton(QStringLiteral("&Store my details"));
    Command3->setObjectName(QStringLiteral("Command3"));
    form->addRow(QString(), Command3);
    m_lower->setVisible(false);
    layout->addWidget(m_lower);

    connect(Command1, &QPushButton::clicked, this, &frmUserDetails::enterNow);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &frmUserDetails::store);
    setFixedWidth(440);
}

QString frmUserDetails::name() const
{
    return txtName->text();
}
QString frmUserDetails::organization() const
{
    return txtOrganization->text();
}
QString frmUserDetails::email() const
{
    return txtEmail->text();
}
QString frmUserDetails::url() const
{
    return txtURL->text();
}

void frmUserDetails::enterNow()
{
    m_expanded = true;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command1->setDefault(false);
    Command3->setDefault(true);
    m_lower->setVisible(true);
    adjustSize();
    txtName->setFocus();
}

void frmUserDetails::store()
{
    QString reason;
    if (!WriteTextLines(SettingsFilePath(SettingsFiles::UserDetails),
                        {name(), organization(), email(), url()}, &reason)) {
        ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("Veltrano"),
                         QStringLiteral("Your details could not be stored in ") +
                             SettingsFilePath(SettingsFiles::UserDetails) + QStringLiteral(": ") +
                             reason + QStringLiteral(". They are used for this session only."));
    } else {
        ShowPlainMessage(this, QMessageBox::Information, QStringLiteral("Thank you!"),
                         QStringLiteral("Thank you for entering your details."));
    }
    accept();
}

void frmUserDetails::showEvent(QShowEvent *event)
{
    // The main window is not shown yet when this is asked: place by the screen.
    PlaceAboveScreenCentre(this, 300);
    QDialog::showEvent(event);
}

void frmUserDetails::keyPressEvent(QKeyEvent *event)
{
    // Once the fields are open, only storing the details closes the window.
    if (event->key() == Qt::Key_Escape && m_expanded) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmUserDetails::closeEvent(QCloseEvent *event)
{
    if (m_expanded && result() != QDialog::Accepted)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
