#pragma once
#include "netwindows/net_windows.h"

#include <QObject>

// The network module: the upload and download windows, with Qt Network.
class NetWindowsPlugin : public QObject, public NetWindows
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NetWindows_iid)
    Q_INTERFACES(NetWindows)
public:
    void showUpload(const QString &fileToSend, QWidget *owner, ProgramValues &values) override;
    std::optional<QByteArray> showDownloadFile(QWidget *owner) override;
};
