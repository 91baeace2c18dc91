#include "net/upload_dialog.h"

#include "net/ftp_upload.h"
#include "state/editor_state.h"
#include "ui/uc_dialog.h"
#include "ui/ui_helpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString MessageTitle = QStringLiteral("Upload (FTP)");
}

void ShowUpload(const QString &fileToSend, QWidget *owner)
{
    Upload window(owner);
    window.setFileToSend(fileToSend);
    window.exec();
}

Upload::Upload(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Upload"));
    setWindowTitle(QStringLiteral("Publish (FTP Upload)"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    auto field = [](const char *name) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    Text1 = field("Text1");
    Text1->setMinimumWidth(280);
    form->addRow(QStringLiteral("Host: ftp://"), Text1);
    Text2 = field("Text2");
    form->addRow(QStringLiteral("Username:"), Text2);
    Text3 = field("Text3");
    Text3->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Password:"), Text3);
    Text4 = field("Text4");
    form->addRow(QStringLiteral("File to send:"), Text4);
    Text5 = field("Text5");
    auto *dir = new QHBoxLayout;
    dir->addWidget(new QLabel(QStringLiteral("/")));
    dir->addWidget(Text5, 1);
    dir->addWidget(new QLabel(QStringLiteral("/")));
    form->addRow(QStringLiteral("Remote Dir:"), dir);
    Check1 = new QCheckBox(QStringLiteral("&Passive mode"));
    Check1->setObjectName(QStringLiteral("Check1"));
    form->addRow(QString(), Check1);

    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);
    Command1 = new QPushButton(QStringLiteral("&Send"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    layout->addWidget(Command1, 0, Qt::AlignRight);

    const ProgramValues &values = Shared();
    Text1->setText(values.UploadHost);
    Text2->setText(values.UploadUser);
    Text5->setText(values.UploadRemoteDir);
    Check1->setChecked(values.UploadPassive);

    m_upload = new FtpUpload(this);
    connect(Command1, &QPushButton::clicked, this, &Upload::send);
    // Redrawing the label costs more than sending a chunk: it shows the
    // latest count a few times a second, and the final one at the end.
    m_progressTimer.setSingleShot(true);
    m_progressTimer.setInterval(50);
    connect(&m_progressTimer, &QTimer::timeout, this, &Upload::showProgress);
    connect(m_upload, &FtpUpload::progress, this, [this](qint64 sent, qint64 total) {
        m_sent = sent;
        m_total = total;
        if (!m_progressTimer.isActive()) m_progressTimer.start();
    });
    // Message boxes wait for the user in an event loop of their own: open
    // them only once the transfer has finished handling the reply.
    connect(m_upload, &FtpUpload::notice, this, &Upload::tell, Qt::QueuedConnection);
    connect(m_upload, &FtpUpload::failed, this, &Upload::tell, Qt::QueuedConnection);
    connect(
        m_upload, &FtpUpload::completed, this,
        [this]() {
            if (!isVisible()) return;
            showProgress();
            tell(QStringLiteral("Transfer complete."));
            accept();
        },
        Qt::QueuedConnection);
}

void Upload::setFileToSend(const QString &path)
{
    Text4->setText(path);
}

void Upload::showProgress()
{
    m_progressTimer.stop();
    Label1->setText(m_sent < 0 ? QString() : QStringLiteral("%1/%2").arg(m_sent + 1).arg(m_total));
}

void Upload::send()
{
    m_progressTimer.stop();
    m_sent = -1;
    Label1->clear();
    FtpUploadJob job;
    job.host = Text1->text();
    job.user = Text2->text();
    job.password = Text3->text();
    job.localPath = Text4->text();
    job.remoteDir = Text5->text();
    job.passive = Check1->isChecked();
    m_upload->start(job);
}

void Upload::tell(const QString &text)
{
    // A message that arrives after the window has closed has nobody to tell.
    if (!isVisible()) return;
    ShowPlainMessage(this, QMessageBox::Information, MessageTitle, text);
}

void Upload::done(int result)
{
    m_upload->abort();
    m_progressTimer.stop();
    ProgramValues &values = Shared();
    values.UploadHost = Text1->text();
    values.UploadUser = Text2->text();
    values.UploadRemoteDir = Text5->text();
    values.UploadPassive = Check1->isChecked();
    Text3->clear();
    QDialog::done(result);
}

void Upload::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}
