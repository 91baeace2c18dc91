// The plugin reader (".vlp" files) and the summary shown from the event log.
//
// The first input byte sets the counts made before this plugin (links and
// tags, near their limits or not); the rest is the file.
//
// What must hold: link and tag numbers go on one by one from the counts given
// and never pass their limits; a limit ends the read with one last effect;
// every text the reader hands out is a line of the file (or empty, for lines
// missing at its end), or for a caption part of one; the summary uses only
// its own headings, each followed by such text.
#include "harness.h"
#include "plugins/plugin_script.h"

#include <QSet>

#include <variant>

namespace
{

struct Checker {
    QSet<QString> lines; // of the file, decoded as the reader decodes
    QStringList list;

    bool isLine(const QString &text) const { return text.isEmpty() || lines.contains(text); }
    bool inLine(const QString &text) const
    {
        if (text.isEmpty()) return true;
        for (const QString &line : list)
            if (line.contains(text)) return true;
        return false;
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    UsePrivateSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const uchar counts = data[0];
    const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const int linksMade = (counts & 0x80) ? 25 + (counts & 7) : -1;
    const int tagsStored = (counts & 0x40) ? 995 + (counts >> 3 & 7) : 0;
    const QString path = WriteFuzzFile(QStringLiteral("plugin.vlp"), file);

    Checker check;
    check.list = DecodedLines(file);
    for (const QString &line : std::as_const(check.list))
        check.lines.insert(line);
    const QString winPrefix = ExpandWinPrefix(QStringLiteral("{win}"));

    const PluginScript script = ReadPluginScript(path, linksMade, tagsStored);
    int links = linksMade, tags = tagsStored;
    for (qsizetype i = 0; i < script.effects.size(); ++i) {
        const PluginEffect &effect = script.effects[i];
        const bool last = i + 1 == script.effects.size();
        if (const auto *e = std::get_if<CaptionEffect>(&effect)) {
            FUZZ_CHECK(e->DefaultCaption.startsWith(QStringLiteral(" - ")));
            FUZZ_CHECK(check.inLine(e->DefaultCaption.mid(3)));
        } else if (const auto *e = std::get_if<LinkEffect>(&effect)) {
            FUZZ_CHECK(e->index == ++links && e->index < PluginLimits::Links);
            FUZZ_CHECK(check.isLine(e->caption));
        } else if (const auto *e = std::get_if<FileStyleEffect>(&effect)) {
            FUZZ_CHECK(check.isLine(e->fontName) && check.isLine(e->fontSize) &&
                       check.isLine(e->foreground) && check.isLine(e->background));
        } else if (const auto *e = std::get_if<MessageEffect>(&effect)) {
            FUZZ_CHECK(check.isLine(e->mainLine) && check.isLine(e->description) &&
                       check.isLine(e->caption));
        } else if (const auto *e = std::get_if<TagEffect>(&effect)) {
            FUZZ_CHECK(e->number == ++tags && e->number <= PluginLimits::Tags);
            FUZZ_CHECK(check.isLine(e->tagName));
            const PluginTagRecord &r = e->record;
            for (const QString &name : r.names)
                FUZZ_CHECK(check.isLine(name));
            FUZZ_CHECK(check.isLine(r.caption) && check.isLine(r.FirstBit) &&
                       check.isLine(r.LastBit) && check.isLine(r.BackHowManySpaces));
            r.dialogRequest();
        } else if (const auto *e = std::get_if<LimitEffect>(&effect)) {
            FUZZ_CHECK(last && script.stopped);
            FUZZ_CHECK(e->text == LinkLimitText || e->text == TagLimitText);
        }
    }
    FUZZ_CHECK(!script.stopped || std::holds_alternative<LimitEffect>(script.effects.last()));
    // Each command takes at least its own line.
    FUZZ_CHECK(script.effects.size() <= check.list.size() + 1);

    static const QStringList headings = {QStringLiteral("Set caption to: "),
                                         QStringLiteral("Add App Link:"),
                                         QStringLiteral("   Caption: "),
                                         QStringLiteral("   Command Line: "),
                                         QStringLiteral("Change scheme:"),
                                         QStringLiteral("   Set font to: "),
                                         QStringLiteral("   Set font size to: "),
                                         QStringLiteral("   Set foreground colour to: "),
                                         QStringLiteral("   Set background colour to: "),
                                         QStringLiteral("Display dialog: "),
                                         QStringLiteral("   Main Line: "),
                                         QStringLiteral("   Description: "),
                                         QStringLiteral("Create tag: <")};
    for (const QString &line : DescribePluginLines(path)) {
        qsizetype used = -1;
        for (const QString &heading : headings)
            if (line.startsWith(heading)) used = qMax(used, heading.size());
        FUZZ_CHECK(used >= 0);
        QString rest = line.mid(used);
        if (line.startsWith(QStringLiteral("Create tag: <"))) {
            FUZZ_CHECK(rest.endsWith(QLatin1Char('>')));
            rest.chop(1);
        } else if (line.startsWith(QStringLiteral("   Command Line: "))) {
            if (rest.endsWith(QStringLiteral(" <current file>"))) rest.chop(15);
            if (rest.startsWith(winPrefix))
                rest = QStringLiteral("{win}") + rest.mid(winPrefix.size());
            FUZZ_CHECK(check.inLine(rest) || check.inLine(rest.mid(5)));
            continue;
        }
        FUZZ_CHECK(check.inLine(rest));
    }
    return 0;
}
