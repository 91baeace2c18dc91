#include "net_windows_plugin.h"

#include "net/download_file_dialog.h"
#include "net/upload_dialog.h"

void NetWindowsPlugin::showUpload(const QString &fileToSend, QWidget *owner, ProgramValues &values)
{
    ShowUpload(fileToSend, owner, values);
}

std::optional<QByteArray> NetWindowsPlugin::showDownloadFile(QWidget *owner)
{
    return ShowDownloadFile(owner);
}
