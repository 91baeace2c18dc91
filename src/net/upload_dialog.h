#pragma once
#include <QDialog>
#include <QString>
#include <QTimer>

class FtpUpload;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Sends `fileToSend` to an FTP server: shows the Publish window modally over
// `owner` and returns when it has closed. Host, user, remote directory and
// passive mode come from and go back to Shared(); the password is never kept.
void ShowUpload(const QString &fileToSend, QWidget *owner);

// The Publish window: the fields of one upload, its progress, and "Send".
class Upload : public QDialog
{
    Q_OBJECT
public:
    explicit Upload(QWidget *owner = nullptr);

    void setFileToSend(const QString &path);
    FtpUpload *transfer() const { return m_upload; }

    // However the window closes: the transfer ends and the settings are kept.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void send();
    void showProgress();
    void tell(const QString &text);

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5;
    QCheckBox *Check1;
    QLabel *Label1;
    QPushButton *Command1;
    FtpUpload *m_upload;
    qint64 m_sent = -1, m_total = 0; // of the progress not shown yet
    QTimer m_progressTimer;
};
