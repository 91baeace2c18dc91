#pragma once
#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <optional>

class QWidget;
struct ProgramValues;

// The network windows: FTP upload and HTTP download. They live in a loadable
// module, so the editor starts without Qt Network and the libraries it pulls
// in; this header is all the two sides share, so it holds a pure interface.
class NetWindows
{
public:
    virtual ~NetWindows() = default;

    // The Publish window for `fileToSend`, modal over `owner`; host, user,
    // remote directory and passive mode come from and go back to `values`
    // (the program's own, not the module's copy).
    virtual void showUpload(const QString &fileToSend, QWidget *owner, ProgramValues &values) = 0;
    // The download window, modal over `owner`: the page's bytes, or nothing
    // when it was cancelled.
    virtual std::optional<QByteArray> showDownloadFile(QWidget *owner) = 0;
};

#define NetWindows_iid "org.veltrano.NetWindows/1"
Q_DECLARE_INTERFACE(NetWindows, NetWindows_iid)
