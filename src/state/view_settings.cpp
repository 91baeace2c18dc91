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
const QString kCloseTags = QStringLiteral("CloseTags");

QString settingsPath()
{
    return SettingsFilePath(SettingsFiles::View);
}

} // namespace

ViewSettings ReadViewSettings()
{
    ViewSettings settings;
    QStringList lines;
    if (!ReadTextLines(settingsPath(), &lines)) return settings;
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (name == kZoom) {
            bool number = false;
            const int zoom = value.toInt(&number);
            if (number && zoom >= ViewSettings::MinZoom && zoom <= ViewSettings::MaxZoom)
                settings.zoom = zoom;
            continue;
        }
        if (value != QLatin1String("0") && value != QLatin1String("1")) continue;
        if (name == kColouring) settings.colouring = value == QLatin1String("1");
        if (name == kLineNumbers) settings.lineNumbers = value == QLatin1String("1");
        if (name == kWordWrap) settings.wordWrap = value == QLatin1String("1");
        if (name == kFolding) settings.folding = value == QLatin1String("1");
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
    // Written only when off, so that a file from before reads as it did.
    if (!settings.closeTags) lines << line(kCloseTags, false);
    if (settings.zoom != 0) lines << kZoom + QLatin1Char('=') + QString::number(settings.zoom);
    return WriteTextLines(settingsPath(), lines, error);
}
