#pragma once
#include <QProxyStyle>

// The desktop's own style, with the few standard pictures the main window
// shows at start-up supplied from the program's built-in pictures when the
// desktop has no icon theme for them. Reading the style's own picture files
// would start the image decoders and their plugins before the window shows.
class VeltranoStyle : public QProxyStyle
{
    Q_OBJECT
public:
    VeltranoStyle() = default;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
