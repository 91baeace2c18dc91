// The small settings files (vltset01-06) and the readers that use them: the
// start-up plugin list, the start-up profile and the quick links. The user
// details and the side pane's place are read by the main window with the same
// line reader, ReadTextLines.
//
// What must hold: the lines read are the file's lines (CR LF, lone CR and lone
// LF alike); writing them and reading again gives them back; each reader hands
// on what its file format says, and its writer's file reads back as written
// (the quick-links text growing by one empty line, as documented).
#include "harness.h"
#include "plugins/startup_plugins.h"
#include "profiles/profile_controller.h"
#include "state/paths.h"
#include "state/settings_files.h"
#include "tagtree/quick_links.h"
#include "tagtree/tag_tree_model.h"

#include <QFile>

namespace
{

void WriteSettingsFile(const QString &name, const QByteArray &bytes)
{
    QFile file(SettingsFilePath(name));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    UsePrivateSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList expected = Utf8Lines(file);

    const QString path = WriteFuzzFile(QStringLiteral("vltset01.dat"), file);
    QStringList lines;
    FUZZ_CHECK(ReadTextLines(path, &lines));
    FUZZ_CHECK(lines == expected);
    FUZZ_CHECK(WriteTextLines(path, lines));
    QStringList again;
    FUZZ_CHECK(ReadTextLines(path, &again));
    FUZZ_CHECK(again == lines);

    // vltset02: the start-up plugin list.
    WriteSettingsFile(SettingsFiles::StartupPlugins, file);
    FUZZ_CHECK(ReadStartupPlugins() == lines);
    FUZZ_CHECK(StartupPluginEntries() == (file.isEmpty() ? QStringList(QString()) : lines));
    FUZZ_CHECK(WriteStartupPlugins(lines));
    QStringList kept;
    for (const QString &line : lines)
        if (!line.isEmpty()) kept << line;
    FUZZ_CHECK(ReadStartupPlugins() == kept);

    // vltset03: the start-up profile.
    WriteSettingsFile(SettingsFiles::StartupProfile, file);
    const QString profile = ReadStartupProfile();
    FUZZ_CHECK(profile == lines.value(0));
    FUZZ_CHECK(WriteStartupProfile(profile));
    FUZZ_CHECK(ReadStartupProfile() == profile);

    // vltset04: the quick links, and their editor.
    WriteSettingsFile(SettingsFiles::QuickLinks, file);
    FUZZ_CHECK(ReadQuickLinkLines() == lines);
    const QString text = QuickLinksEditorText();
    FUZZ_CHECK(text == (lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + '\n'));
    FUZZ_CHECK(SaveQuickLinksEditorText(text));
    const QStringList saved = lines + QStringList(QString());
    FUZZ_CHECK(ReadQuickLinkLines() == saved);
    FUZZ_CHECK(AppendQuickLinkLine(profile));
    FUZZ_CHECK(ReadQuickLinkLines() == saved + QStringList(profile));
    return 0;
}
