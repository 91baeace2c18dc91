// The profile reader (".vlf" files).
//
// What must hold: any file opens; whatever was read, written with the
// profile writer and read again over the default settings, gives the same
// profile, completely read; the custom code blocks hold only lines of the file.
#include "harness.h"
#include "profiles/profile.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = WriteFuzzFile(QStringLiteral("profile.vlf"), file);

    Profile profile;
    const ProfileRead read = ReadProfile(path, &profile);
    FUZZ_CHECK(read.opened);

    QSet<QString> lines;
    for (const QString &line : DecodedLines(file))
        lines.insert(line);
    for (const QString &code : profile.CustomCode) {
        FUZZ_CHECK(code.isEmpty() || code.endsWith(QStringLiteral("\r\n")));
        const QStringList codeLines = code.split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i + 1 < codeLines.size(); ++i)
            FUZZ_CHECK(!codeLines[i].isEmpty() && lines.contains(codeLines[i]));
    }

    const QString copy = FuzzDir() + QStringLiteral("/copy.vlf");
    FUZZ_CHECK(PrintProfileToFile(copy, profile));
    Profile again;
    const ProfileRead reread = ReadProfile(copy, &again);
    FUZZ_CHECK(reread.opened && reread.complete);
    FUZZ_CHECK(again == profile);
    FUZZ_CHECK(ProfileBytes(again) == ProfileBytes(profile));
    return 0;
}
