#include "filepane/media_markup.h"

namespace
{
const QString CrLf = QStringLiteral("\r\n");
const QChar Quote = QLatin1Char('"');

QString Quoted(const QString &value)
{
    return Quote + value + Quote;
}
} // namespace

MediaClass ClassifyMediaFile(const QString &name)
{
    const QString ending = name.right(4).toLower();
    if (ending == QLatin1String(".gif") || ending == QLatin1String(".jpg"))
        return MediaClass::Image;
    if (ending == QLatin1String(".swf")) return MediaClass::Flash;
    return MediaClass::Text;
}

QString ImageMarkup(const QString &name)
{
    const QString lower = name.toLower();
    return CrLf + QStringLiteral("<img src=") + Quoted(lower) + QStringLiteral(" alt=") +
           Quoted(lower) + QLatin1Char('>');
}

QString FlashMarkup(const QString &name)
{
    using namespace FlashPlayerAddresses;
    return CrLf + QStringLiteral("<OBJECT classid=") +
           Quoted(QStringLiteral("clsid:D27CDB6E-AE6D-11cf-96B8-444553540000")) +
           QStringLiteral(" codebase=") + Quoted(ControlCodebase) +
           QStringLiteral(" ID=tester width=100% height=100%>") + CrLf +
           QStringLiteral("<PARAM NAME=movie VALUE=") + Quoted(name) +
           QStringLiteral(">  <PARAM NAME=quality VALUE=high>") + CrLf +
           QStringLiteral("<PARAM NAME=bgcolor VALUE=#000000>") + CrLf +
           QStringLiteral("<EMBED SRC=") + Quoted(name) +
           QStringLiteral(" swLiveConnect=FALSE width=100% height=100% QUALITY=high "
                          "BGCOLOR=#000000 TYPE=") +
           Quoted(QStringLiteral("application/x-shockwave-flash")) +
           QStringLiteral(" PLUGINSPAGE=") + Quoted(DownloadPage) + QLatin1Char('>') + CrLf +
           QStringLiteral("</EMBED></OBJECT>") + CrLf;
}
