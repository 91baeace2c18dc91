#pragma once
#include <QByteArrayView>
#include <QIcon>
#include <QPixmap>
#include <QtGlobal>

#include <initializer_list>

// A picture built into the program as premultiplied ARGB pixels (made from
// the PNG files under resources/icons at build time).
struct BundledPicture {
    const char *name; // its path under resources without ".png", e.g. "icons/tree/link-16"
    int width;
    int height;
    const quint32 *pixels;
};

extern const BundledPicture BundledPictures[];
extern const int BundledPictureCount;

// The picture called `name`, or a null pixmap when there is none.
QPixmap BundledPixmap(QByteArrayView name);
// An icon holding the pictures called `names` (one per size).
QIcon BundledIcon(std::initializer_list<QByteArrayView> names);
