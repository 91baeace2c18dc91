#pragma once
#include "document/find_replace.h"

#include <QString>

// The last search through files, kept in the settings directory as
// "Name=value" lines: Text, Folder, Files (the pattern list), and MatchCase,
// WholeWord, Regex as 0 or 1.
struct FindInFilesSettings {
    static inline const QString kDefaultFiles = QStringLiteral("*.htm*;*.css;*.js;*.php");

    QString text;
    QString folder;
    QString files = kDefaultFiles;
    FindOptions options;

    bool operator==(const FindInFilesSettings &other) const;
};

// Missing, unreadable or unknown lines keep their defaults; values longer
// than a line box holds are dropped.
FindInFilesSettings ReadFindInFilesSettings();
// False (and *error says why) when the file could not be written.
bool WriteFindInFilesSettings(const FindInFilesSettings &settings, QString *error = nullptr);
