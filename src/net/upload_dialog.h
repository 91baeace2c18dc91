#pragma once
#include "net/upload_messages.h"
#include "state/editor_state.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>

class FtpUpload;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;

// Sends `fileToSend` to an FTP server: shows the Publish window modally over
// `owner` and returns when it has closed. Host, user, remote directory and
// passive mode come from and go back to `values`; the password is never kept,
// and its characters are overwritten when the window closes.
void ShowUpload(const QString &fileToSend, QWidget *owner, ProgramValues &values = Shared());

// The Publish window: the fields of one upload, its progress, and "Send".
class Upload : public QDialog
{
    Q_OBJECT
public:
    explicit Upload(QWidget *owner = nullptr, ProgramValues &values = Shared());
    ~Upload() override;

    void setFileToSend(const QString &path);
    FtpUpload *transfer() const { return m_upload; }

    // However the window closes: the transfer ends and the settings are kept.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void send();
    void showProgress();
    // Messages go to one box at a time: while it is open, later ones join
    // it; what arrives after it was last redrawn gets a box of its own once
    // it closes.
    void messagesChanged();
    void showMessages();
    void messagesSeen();
    void forgetPassword();

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;
    QCheckBox *Check1;
    QLabel *Label1;
    QPushButton *Command1;
    ProgramValues &m_values;
    FtpUpload *m_upload;
    qint64 m_sent = -1, m_total = 0; // of the progress not shown yet
    QTimer m_progressTimer;
    UploadMessages m_messages;
    QPointer<QMessageBox> m_box;
    QTimer m_boxTimer;            // opens the box, or redraws the open one
    bool m_closeWhenSeen = false; // the transfer is complete
};
