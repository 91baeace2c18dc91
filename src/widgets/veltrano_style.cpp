/*
 * Replaces a few standard style icons with built-in pictures, unless the desktop icon theme has
 * its own icon for them. Each table row pairs a standard pixmap with a theme name and a small and
 * a large built-in picture. Every other icon falls through to QProxyStyle.
 */
#include "widgets/veltrano_style.h"

#include "widgets/bundled_pictures.h"

#include <iterator>

namespace
{

struct BuiltInPicture {
    QStyle::StandardPixmap which;
    // A row with an empty name uses its built-in pictures even when a theme is active.
    const char *themeName; // what a desktop icon theme calls it ("" none)
    const char *small;
    const char *large;
};

constexpr BuiltInPicture BuiltInPictures[] = {
    {QStyle::SP_DriveHDIcon, "drive-harddisk", "icons/style/drive-16", "icons/style/drive-32"},
    {QStyle::SP_DirClosedIcon, "folder", "icons/style/folder-closed-16",
     "icons/style/folder-closed-32"},
    {QStyle::SP_DirOpenIcon, "folder-open", "icons/style/folder-open-16",
     "icons/style/folder-open-32"},
    {QStyle::SP_ToolBarHorizontalExtensionButton, "", "icons/style/extension-h-16",
     "icons/style/extension-h-32"},
    {QStyle::SP_ToolBarVerticalExtensionButton, "", "icons/style/extension-v-16",
     "icons/style/extension-v-32"},
};

} // namespace

QIcon VeltranoStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    for (const BuiltInPicture &picture : BuiltInPictures) {
        if (picture.which != standardIcon) continue;
        // The first-character test checks that the row has a theme name. An icon theme must also
        // be set and must contain that name.
        const bool themed = *picture.themeName && !QIcon::themeName().isEmpty() &&
                            QIcon::hasThemeIcon(QString::fromLatin1(picture.themeName));
        // Leaving the loop hands a themed icon to the base style.
        if (themed) break;
        // Holds one cached icon per row, indexed by the row's position; the folder-open row, for
        // example, uses slot 2.
        static QIcon icons[std::size(BuiltInPictures)];
        QIcon &icon = icons[&picture - BuiltInPictures];
        // The icon is built on first use and reused after that; if neither picture exists, it
        // stays null and the build is retried on the next request.
        if (icon.isNull()) icon = BundledIcon({picture.small, picture.large});
        return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
