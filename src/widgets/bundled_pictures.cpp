/*
 * Finds built-in pictures by a linear search of the name table and converts the first match into a
 * pixmap. BundledIcon gathers several sizes of one picture into a single icon.
 */
#include "widgets/bundled_pictures.h"

#include <QImage>

QPixmap BundledPixmap(QByteArrayView name)
{
    for (int i = 0; i < BundledPictureCount; ++i) {
        const BundledPicture &picture = BundledPictures[i];
        if (name != QByteArrayView(picture.name)) continue;
        // Each pixel is one 32-bit word, so a 16-pixel-wide picture has 64 bytes per row.
        const QImage image(reinterpret_cast<const uchar *>(picture.pixels), picture.width,
                           picture.height, picture.width * 4, QImage::Format_ARGB32_Premultiplied);
        return QPixmap::fromImage(image); // a copy: the pixels stay read-only
    }
    return QPixmap();
}

QIcon BundledIcon(std::initializer_list<QByteArrayView> names)
{
    QIcon icon;
    for (QByteArrayView name : names)
        icon.addPixmap(BundledPixmap(name));
    return icon;
}
