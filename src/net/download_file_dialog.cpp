#include "net/download_file_dialog.h"

#include "net/http_download.h"
#include "widgets/ui_helpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

const QString Caption = QStringLiteral("Download File...");

} // namespace

DownloadFile::DownloadFile(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DownloadFile"));
    setWindowTitle(Caption);
    setModal(true);

    WebPageLocation =
        TakeAnyLength(new QLineEdit(QStringLiteral("http://www.example.com/index.html"), this));
    WebPageLocation->setObjectName(QStringLiteral("WebPageLocation"));
    RemoteHostText = TakeAnyLength(new QLineEdit(QStringLiteral("www.example.com"), this));
    RemoteHostText->setObjectName(QStringLiteral("RemoteHostText"));
    RemotePortText = new QComboBox(this);
    RemotePortText->setObjectName(QStringLiteral("RemotePortText"));
    RemotePortText->setEditable(true);
    // The typed text is the port; Enter must not add it to the list.
    RemotePortText->setInsertPolicy(QComboBox::NoInsert);
    RemotePortText->addItems({QStringLiteral("80"), QStringLiteral("120")});
    RemotePortText->setCurrentIndex(0);
    Command1 = new QPushButton(QStringLiteral("&Download"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    WebPageLocation->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("File Path:"), WebPageLocation);
    form->addRow(QStringLiteral("Remote Host:"), RemoteHostText);
    form->addRow(QStringLiteral("Port:"), RemotePortText);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_download = new HttpDownload(this);
    connect(Command1, &QPushButton::clicked, this, &DownloadFile::download);
    connect(Command2, &QPushButton::clicked, this, &DownloadFile::reject);
    connect(m_download, &HttpDownload::finished, this, &DownloadFile::finish);
    // Queued: the message box must not run inside the socket's own signal.
    connect(m_download, &HttpDownload::failed, this, &DownloadFile::fail, Qt::QueuedConnection);
    connect(m_download, &HttpDownload::stopped, this, &DownloadFile::stop, Qt::QueuedConnection);
}

void DownloadFile::reject()
{
    m_download->abort();
    QDialog::reject();
}

void DownloadFile::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 0);
    QDialog::showEvent(event);
}

void DownloadFile::download()
{
    setFieldsEnabled(false);
    m_download->start(RemoteHostText->text(), PortFromText(RemotePortText->currentText()),
                      WebPageLocation->text());
}

void DownloadFile::finish(const QByteArray &page)
{
    m_page = page;
    accept();
}

void DownloadFile::fail(const QString &reason)
{
    // Cancelled while the report was on its way: nothing to say.
    if (!isVisible()) return;
    ShowPlainMessage(this, QMessageBox::Warning, Caption,
                     QStringLiteral("Could not download from %1 on port %2: %3")
                         .arg(RemoteHostText->text(),
                              QString::number(PortFromText(RemotePortText->currentText())),
                              reason));
    setFieldsEnabled(true);
    Command1->setFocus();
}

void DownloadFile::stop(const QString &text)
{
    if (!isVisible()) return;
    ShowPlainMessage(this, QMessageBox::Warning, Caption,
                     text + QStringLiteral(" The text in the editor was kept."));
    setFieldsEnabled(true);
    Command1->setFocus();
}

void DownloadFile::setFieldsEnabled(bool enabled)
{
    WebPageLocation->setEnabled(enabled);
    RemoteHostText->setEnabled(enabled);
    RemotePortText->setEnabled(enabled);
    Command1->setEnabled(enabled);
}

std::optional<QByteArray> ShowDownloadFile(QWidget *owner)
{
    DownloadFile window(owner);
    window.exec();
    return window.page();
}
