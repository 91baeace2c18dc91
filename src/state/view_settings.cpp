/*
 * Loads and saves the text area's view options as "Name=value" lines in the settings file.
 * ReadViewSettings starts from the defaults and lets each accepted line override them, so a later
 * duplicate line wins. WriteViewSettings always writes the four main switches and the others only
 * when they differ from what an absent line reads as, so writing and reading back gives the same
 * settings.
 */
#include "state/view_settings.h"

#include "state/paths.h"
#include "state/settings_files.h"

#include <QStringList>

namespace
{

const QString kColouring = QStringLiteral("Colouring");
const QString kLineNumbers = QStringLiteral("LineNumbers");
const QString kZoom = QStringLiteral("Zoom");
const QString kWordWrap = QStringLiteral("WordWrap");
const QString kFolding = QStringLiteral("Folding");
const QString kPreviewBeside = QStringLiteral("PreviewBeside");
const QString kBesideSizes = QStringLiteral("PreviewBesideSizes");
// Wider than any screen; a larger figure is a damaged file, not a width.
constexpr int kMaxWidth = 100000;

// "text,preview": two widths, not both 0; anything else is ignored.
bool readSizes(const QString &value, ViewSettings *settings)
{
    // Both parts are trimmed: "600, 400" is taken, while "600", "600,400,1", "0,0" or a negative
    // width are refused and leave the earlier widths in place.
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 2) return false;
    bool ok1 = false, ok2 = false;
    const int text = parts[0].trimmed().toInt(&ok1);
    const int preview = parts[1].trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || text < 0 || preview < 0 || text > kMaxWidth || preview > kMaxWidth ||
        text + preview == 0)
        return false;
    settings->besideText = text;
    settings->besidePreview = preview;
    return true;
}
const QString kCloseTags = QStringLiteral("CloseTags");

QString settingsPath()
{
    return SettingsFilePath(SettingsFiles::View);
}

} // namespace

ViewSettings ReadViewSettings()
{
    ViewSettings settings;
    // Names and values are trimmed here, so " Zoom = 3 " is read as Zoom=3.
    for (const NamedValue &line : ReadNamedValues(settingsPath())) {
        const QString name = line.name.trimmed();
        const QString value = line.value.trimmed();
        // A zoom that is not a number or lies outside MinZoom..MaxZoom keeps the value already
        // held, 0 by default.
        if (name == kZoom) {
            bool number = false;
            const int zoom = value.toInt(&number);
            if (number && zoom >= ViewSettings::MinZoom && zoom <= ViewSettings::MaxZoom)
                settings.zoom = zoom;
            continue;
        }
        if (name == kBesideSizes) {
            readSizes(value, &settings);
            continue;
        }
        // Switches accept only "0" or "1"; "true" or "yes" is ignored, as is any unknown name.
        if (value != QLatin1String("0") && value != QLatin1String("1")) continue;
        if (name == kColouring) settings.colouring = value == QLatin1String("1");
        if (name == kLineNumbers) settings.lineNumbers = value == QLatin1String("1");
        if (name == kWordWrap) settings.wordWrap = value == QLatin1String("1");
        if (name == kFolding) settings.folding = value == QLatin1String("1");
        if (name == kPreviewBeside) settings.previewBeside = value == QLatin1String("1");
        if (name == kCloseTags) settings.closeTags = value == QLatin1String("1");
    }
    return settings;
}

bool WriteViewSettings(const ViewSettings &settings, QString *error)
{
    const auto line = [](const QString &name, bool on) {
        return name + (on ? QStringLiteral("=1") : QStringLiteral("=0"));
    };
    QStringList lines{line(kColouring, settings.colouring),
                      line(kLineNumbers, settings.lineNumbers), line(kWordWrap, settings.wordWrap),
                      line(kFolding, settings.folding)};
    // Lines of switches that have never been used stay out of the file.
    if (settings.previewBeside) lines << line(kPreviewBeside, true);
    // Written only when off, so that a file from before reads as it did.
    if (!settings.closeTags) lines << line(kCloseTags, false);
    // Zoom 0 is left out because an absent line reads as 0.
    if (settings.zoom != 0) lines << kZoom + QLatin1Char('=') + QString::number(settings.zoom);
    // The widths are written only when readSizes would accept them again, as it refuses a pair
    // summing to 0.
    if (settings.besideText + settings.besidePreview > 0)
        lines << kBesideSizes + QLatin1Char('=') + QString::number(settings.besideText) +
                     QLatin1Char(',') + QString::number(settings.besidePreview);
    return WriteTextLines(settingsPath(), lines, error);
}
