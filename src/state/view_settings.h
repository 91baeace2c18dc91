#pragma once
#include <QString>

// How the text area shows the document: syntax colouring and the line-number
// margin, kept in the settings directory as "Name=0/1" lines.
struct ViewSettings {
    bool colouring = true;
    bool lineNumbers = true;
};

// Missing, unreadable or unknown lines keep their defaults.
ViewSettings ReadViewSettings();
// False (and *error says why) when the file could not be written.
bool WriteViewSettings(const ViewSettings &settings, QString *error = nullptr);
