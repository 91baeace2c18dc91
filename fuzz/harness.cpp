#include "harness.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

void FuzzFail(const char *condition, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property does not hold: %s\n", file, line, condition);
    std::abort();
}

QString FuzzDir()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        // In memory where possible: on a disk file system every replaced or
        // truncated file is flushed at close, which would cost more than the
        // reading under test.
        const QString shm = QStringLiteral("/dev/shm");
        const QFileInfo info(shm);
        const QString base = info.isDir() && info.isWritable() ? shm : QDir::tempPath();
        QDir().mkpath(base);
        dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/veltrano-fuzz-XXXXXX"));
        FUZZ_CHECK(dir->isValid());
    }
    return dir->path();
}

QString WriteFuzzFile(const QString &name, const QByteArray &bytes)
{
    const QString path = FuzzDir() + QLatin1Char('/') + name;
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    return path;
}

void UsePrivateSettings()
{
    const QString config = FuzzDir() + QStringLiteral("/config");
    QDir().mkpath(config);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
}

QList<QByteArray> SplitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines << bytes.mid(start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines << bytes.mid(start);
    return lines;
}

namespace
{

QStringList Lines(const QByteArray &file, bool utf8)
{
    // Each line on its own: a sequence cut short at a line's end is shown as
    // a replacement character, not carried over.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    QStringList lines;
    for (const QByteArray &line : SplitLines(file)) {
        if (!utf8) {
            lines << QString::fromLatin1(line);
            continue;
        }
        lines << QString(decoder(line));
    }
    if (utf8 && !lines.isEmpty() && lines.first().startsWith(QChar(0xFEFF)))
        lines.first().remove(0, 1);
    return lines;
}

} // namespace

QStringList DecodedLines(const QByteArray &file)
{
    return Lines(file, QByteArrayView(file).isValidUtf8());
}

QStringList Utf8Lines(const QByteArray &file)
{
    return Lines(file, true);
}
