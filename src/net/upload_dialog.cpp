#include "net/upload_dialog.h"

#include "net/ftp_upload.h"
#include "net/secret_text.h"
#include "widgets/ui_helpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString MessageTitle = QStringLiteral("Upload (FTP)");
}

void ShowUpload(const QString &fileToSend, QWidget *owner, ProgramValues &values)
{
    Upload window(owner, values);
    window.setFileToSend(fileToSend);
    window.exec();
}

Upload::Upload(QWidget *owner, ProgramValues &values) : QDialog(owner), m_values(values)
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
        auto *edit = TakeAnyLength(new QLineEdit);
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
    // A server may send thousands of replies that fit no step: they are
    // gathered here, and the box opens (or is redrawn) from the event loop,
    // a few times a second at most, never from inside the transfer.
    m_boxTimer.setSingleShot(true);
    connect(&m_boxTimer, &QTimer::timeout, this, &Upload::showMessages);
    connect(m_upload, &FtpUpload::notice, this, [this](const QString &text) {
        m_messages.addReply(text);
        messagesChanged();
    });
    connect(m_upload, &FtpUpload::failed, this, [this](const QString &text) {
        m_messages.addFinal(text);
        messagesChanged();
    });
    connect(m_upload, &FtpUpload::completed, this, [this]() {
        showProgress();
        m_messages.addFinal(QStringLiteral("Transfer complete."));
        m_closeWhenSeen = true;
        messagesChanged();
    });
}

Upload::~Upload()
{
    forgetPassword();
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
    m_closeWhenSeen = false;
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

void Upload::messagesChanged()
{
    // A message that arrives after the window has closed has nobody to tell.
    if (!isVisible()) {
        m_messages.clear();
        return;
    }
    if (m_boxTimer.isActive()) return;
    // The first box at once; an open one is redrawn a few times a second.
    m_boxTimer.start(m_box ? 100 : 0);
}

void Upload::showMessages()
{
    if (!isVisible() || m_messages.isEmpty()) return;
    if (m_box) {
        m_box->setText(m_messages.text());
        m_messages.markShown();
        return;
    }
    // Opened without an event loop of its own: replies go on arriving and
    // join it instead of stacking boxes.
    auto *box = new QMessageBox(QMessageBox::Information, MessageTitle, m_messages.text(),
                                QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, &Upload::messagesSeen);
    m_messages.markShown();
    m_box = box;
    box->open();
}

void Upload::messagesSeen()
{
    m_box = nullptr;
    m_messages.dropShown();
    if (!m_messages.isEmpty()) {
        m_boxTimer.stop();
        showMessages();
    } else if (m_closeWhenSeen) {
        accept();
    }
}

void Upload::forgetPassword()
{
    // text() shares the field's own buffer: wiping it wipes the field.
    QString typed = Text3->text();
    WipeText(typed);
    // Unlike clear(), drops the field's undo steps as well.
    Text3->setText(QString());
}

void Upload::done(int result)
{
    m_upload->abort();
    m_progressTimer.stop();
    m_boxTimer.stop();
    m_messages.clear();
    m_closeWhenSeen = false;
    if (m_box) {
        m_box->disconnect(this);
        m_box->close();
    }
    m_values.UploadHost = Text1->text();
    m_values.UploadUser = Text2->text();
    m_values.UploadRemoteDir = Text5->text();
    m_values.UploadPassive = Check1->isChecked();
    forgetPassword();
    QDialog::done(result);
}

void Upload::showEvent(QShowEvent *event)
{
    PlaceAboveScreenCentre(this, 200);
    QDialog::showEvent(event);
}
