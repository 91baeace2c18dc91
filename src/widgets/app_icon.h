#pragma once
#include "widgets/bundled_pictures.h"

// The program's icon, from pictures made at the sizes it is shown in.
inline QIcon AppIcon()
{
    return BundledIcon({"icons/veltrano-32", "icons/veltrano-64", "icons/veltrano-128"});
}
