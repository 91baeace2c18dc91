/*
 * Builds the link-back address and markup from kMakerHost.
 */
#include "tools/snippets/vl_button.h"

#include "markup/template_options.h"

QString MakerSiteAddress()
{
    return QStringLiteral("http://") + QLatin1String(kMakerHost) + QLatin1Char('/');
}

QString LinkBackButtonCode()
{
    const QString site = MakerSiteAddress();
    return QStringLiteral("<a href=") + site + QStringLiteral("><img src=") + site +
           QStringLiteral("images/madewith.gif border=0 alt=\"Get Veltrano - THE freeware HTML "
                          "editor\"></a>");
}
