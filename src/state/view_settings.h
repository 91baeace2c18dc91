#pragma once
#include <QString>

// How the text area shows the document: syntax colouring, the line-number
// margin, the zoom, word wrap, folding and whether end tags are written while
// typing, kept in the settings directory as "Name=value" lines (0/1 for the
// switches; the zoom, written only when not 0, in points added to the font,
// MinZoom to MaxZoom as the text area allows; "CloseTags=0" written only when
// off), and the preview beside the text: shown or not ("PreviewBeside=1",
// written only when on) and the widths of the text and of the preview
// ("PreviewBesideSizes=600,400", written only once set).
struct ViewSettings {
    static constexpr int MinZoom = -10;
    static constexpr int MaxZoom = 20;

    bool colouring = true;
    bool lineNumbers = true;
    bool wordWrap = false;
    bool folding = true;
    bool closeTags = true;
    int zoom = 0;
    bool previewBeside = false;
    // The text's and the preview's widths in pixels; both 0 until the user
    // first moves the divider.
    int besideText = 0;
    int besidePreview = 0;
};

// Missing, unreadable or unknown lines keep their defaults.
ViewSettings ReadViewSettings();
// False (and *error says why) when the file could not be written.
bool WriteViewSettings(const ViewSettings &settings, QString *error = nullptr);
