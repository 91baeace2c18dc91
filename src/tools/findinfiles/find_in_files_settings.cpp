/*
 * Reads and writes the last Find in Files query as Name=value lines through the shared
 * settings-file helpers. Reading starts from the struct's defaults and lets each known line
 * overwrite one field. Writing always puts out all six lines, the three texts and then the three
 * flags.
 */
#include "tools/findinfiles/find_in_files_settings.h"

#include "state/paths.h"
#include "state/settings_files.h"

#include <QStringList>

namespace
{

const QString kText = QStringLiteral("Text");
const QString kFolder = QStringLiteral("Folder");
const QString kFiles = QStringLiteral("Files");
const QString kMatchCase = QStringLiteral("MatchCase");
const QString kWholeWord = QStringLiteral("WholeWord");
const QString kRegex = QStringLiteral("Regex");

// What a line box takes in.
constexpr qsizetype kMaxValue = 32767;

QString settingsPath()
{
    return SettingsFilePath(SettingsFiles::FindInFiles);
}

} // namespace

bool FindInFilesSettings::operator==(const FindInFilesSettings &other) const
{
    // Only the three option fields kept in the file are compared.
    return text == other.text && folder == other.folder && files == other.files &&
           options.matchCase == other.options.matchCase &&
           options.wholeWord == other.options.wholeWord && options.regex == other.options.regex;
}

FindInFilesSettings ReadFindInFilesSettings()
{
    FindInFilesSettings settings;
    // When a name comes twice, the later line wins, since each line simply overwrites.
    for (const auto &[name, value] : ReadNamedValues(settingsPath())) {
        // A longer value is dropped and its field keeps its default.
        if (value.size() > kMaxValue) continue;
        if (name == kText) settings.text = value;
        if (name == kFolder) settings.folder = value;
        if (name == kFiles) settings.files = value;
        // Flags take exactly "0" or "1" and nothing else. "Regex=true" is skipped and leaves the
        // default, while "Regex=1" turns it on.
        if (value != QLatin1String("0") && value != QLatin1String("1")) continue;
        const bool on = value == QLatin1String("1");
        if (name == kMatchCase) settings.options.matchCase = on;
        if (name == kWholeWord) settings.options.wholeWord = on;
        if (name == kRegex) settings.options.regex = on;
    }
    return settings;
}

bool WriteFindInFilesSettings(const FindInFilesSettings &settings, QString *error)
{
    const auto flag = [](const QString &name, bool on) {
        // Turns ("MatchCase", true) into "MatchCase=1".
        return name + (on ? QStringLiteral("=1") : QStringLiteral("=0"));
    };
    const auto text = [](const QString &name, const QString &value) {
        // The value follows the '=' exactly as it stands.
        return name + QLatin1Char('=') + value;
    };
    return WriteTextLines(
        settingsPath(),
        {text(kText, settings.text), text(kFolder, settings.folder), text(kFiles, settings.files),
         flag(kMatchCase, settings.options.matchCase), flag(kWholeWord, settings.options.wholeWord),
         flag(kRegex, settings.options.regex)},
        error);
}
