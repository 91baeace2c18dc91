// The line reader behind the plugin and profile readers, which reads its file
// in chunks (64 KiB in the program).
//
// The first input byte chooses the chunk: with bit 0x80, 1 to 64 bytes (bits
// 0x3f), so that lines, CR LF pairs and UTF-8 characters are cut at chunk
// ends all through a short input; without it, the program's own size. Bit
// 0x20 reads the lines as delimited fields.
//
// What must hold: next() gives exactly the file's lines (CR LF, lone CR, lone
// LF), decoded as UTF-8 when the whole file is valid UTF-8 and as Latin-1
// otherwise, and atEnd() turns true right after the last; nextField() gives
// only text taken from those lines.
#include "harness.h"
#include "state/line_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const uchar control = data[0];
    const qint64 chunk = (control & 0x80) ? 1 + (control & 0x3f) : LineReader::kChunkSize;
    const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QString path = WriteFuzzFile(QStringLiteral("lines.txt"), file);

    const QStringList expected = DecodedLines(file);

    LineReader reader(path, chunk);
    FUZZ_CHECK(reader.isOpen());
    if (control & 0x20) {
        // Fields: each one lies inside a line at or after the previous one's.
        qsizetype at = 0;
        int calls = 0;
        while (!reader.atEnd()) {
            FUZZ_CHECK(++calls <= 2 * (file.size() + 1));
            const QString field = reader.nextField();
            while (at < expected.size() && !expected[at].contains(field))
                ++at;
            FUZZ_CHECK(at < expected.size() || field.isEmpty());
        }
        FUZZ_CHECK(reader.next().isEmpty());
        return 0;
    }
    for (const QString &line : expected) {
        FUZZ_CHECK(!reader.atEnd());
        FUZZ_CHECK(reader.next() == line);
    }
    FUZZ_CHECK(reader.atEnd());
    FUZZ_CHECK(reader.next().isEmpty());
    return 0;
}
