#include "document/document_file.h"

#include "document/document_limits.h"
#include "state/atomic_write.h"

#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <sys/stat.h>

namespace
{

const QString kNoMemory = QStringLiteral("there is not enough memory");
const QString kTooLarge = QStringLiteral("its text would be larger than the editor can hold once "
                                         "its line ends are made CR LF");

// Pieces no larger than the file: a small document takes no large buffer.
qsizetype PieceBytes(qint64 fileSize)
{
    constexpr qsizetype kReadBytes = 1024 * 1024;
    return fileSize > 0 ? qsizetype(std::min<qint64>(fileSize + 1, kReadBytes)) : kReadBytes;
}

// Runs work on a thread of its own until join(), or in join() when no
// thread can be started.
class Aside
{
public:
    explicit Aside(std::function<void()> work) : m_work(std::move(work))
    {
        try {
            m_thread = std::thread(m_work);
        } catch (const std::system_error &) {
        }
    }
    ~Aside() { join(); }
    bool onItsOwn() const { return m_thread.joinable(); }
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
        else if (m_work)
            m_work();
        m_work = nullptr;
    }

private:
    std::function<void()> m_work;
    std::thread m_thread;
};

// The decoded text as the loader takes it: as it is, or turned into UTF-8.
class TextConverter
{
public:
    explicit TextConverter(std::optional<TextEncoding> as) : m_as(as) {}
    // The text of the next piece of the file (its end when `last`) into *out.
    void take(QByteArrayView piece, bool last, QByteArray *out)
    {
        out->resize(0);
        QByteArray &text = m_as ? m_text : *out;
        text.resize(0);
        if (last)
            m_decoder.finish(&text);
        else
            m_decoder.feed(piece, &text);
        if (!m_as) return;
        if (*m_as == TextEncoding::Utf8) {
            m_repair.feed(text, out);
            if (last) m_repair.finish(out);
            m_characters += CountCharacters(*out, true);
        } else {
            m_characters += text.size();
            AppendAsUtf8(text, *m_as, out);
        }
    }
    void describe(StreamedDocument *doc) const
    {
        doc->utf8 = m_as || m_decoder.isUtf8();
        doc->encoding = m_as                 ? *m_as
                        : m_decoder.isUtf8() ? TextEncoding::Utf8
                                             : TextEncoding::Latin1;
        doc->characters = m_as ? m_characters : m_decoder.characters();
        doc->repaired = m_repair.repaired();
        doc->lineEnd = m_decoder.lineEnd();
        doc->looksLikeText = !m_decoder.sawNul();
    }

private:
    std::optional<TextEncoding> m_as;
    DocumentDecoder m_decoder;
    Utf8Repair m_repair;
    QByteArray m_text;
    qsizetype m_characters = 0;
};

// Decoded pieces handed from the reading thread to the caller's: a few
// buffers go round, so the next piece is read and decoded while the caller
// takes this one, and no more of the text is held than they hold.
class PieceRelay
{
public:
    // For the reader: a buffer to fill, or null once the caller has stopped.
    QByteArray *toFill()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_filled < kSlots || m_stopped; });
        return m_stopped ? nullptr : &m_slots[(m_next + m_filled) % kSlots];
    }
    // The buffer from toFill() is ready; `last` ends the text.
    void filled(bool last)
    {
        update([&] {
            ++m_filled;
            m_ended = last;
        });
    }
    // Nothing more comes.
    void end()
    {
        update([this] { m_ended = true; });
    }

    // For the caller: the next piece, or null when there is none left.
    const QByteArray *take()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_filled > 0 || m_ended; });
        return m_filled > 0 ? &m_slots[m_next] : nullptr;
    }
    // Done with the piece from take().
    void release()
    {
        update([this] {
            m_next = (m_next + 1) % kSlots;
            --m_filled;
        });
    }
    void stop()
    {
        update([this] { m_stopped = true; });
    }

private:
    static constexpr int kSlots = 3;
    template <typename Change> void update(Change change)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            change();
        }
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_slots[kSlots];
    int m_next = 0, m_filled = 0;
    bool m_ended = false, m_stopped = false;
};

// Reads the open file from where it stands, decodes and converts each piece
// and hands it to the relay.
class PieceReader
{
public:
    PieceReader(QFile &file, TextConverter &converter, PieceRelay &relay)
        : m_file(file), m_converter(converter), m_relay(relay),
          m_piece(PieceBytes(file.size()), Qt::Uninitialized)
    {
    }
    // One piece; false once the text has ended, reading failed (error() says
    // why) or the caller stopped.
    bool step()
    {
        if (m_done) return false;
        const qint64 n = m_file.read(m_piece.data(), m_piece.size());
        QByteArray *out = n < 0 ? nullptr : m_relay.toFill();
        m_done = !out || n == 0;
        if (n < 0) m_error = m_file.errorString();
        try {
            if (out) m_converter.take(QByteArrayView(m_piece.constData(), n), n == 0, out);
        } catch (const std::bad_alloc &) {
            m_error = kNoMemory;
            m_done = true;
            out = nullptr;
        }
        if (!out) {
            m_relay.end();
            return false;
        }
        m_relay.filled(n == 0);
        return !m_done;
    }
    QString error() const { return m_error; }

private:
    QFile &m_file;
    TextConverter &m_converter;
    PieceRelay &m_relay;
    QByteArray m_piece;
    QString m_error;
    bool m_done = false;
};

// StreamDocumentFile on an open file: one thread reads and decodes, the
// caller's fills the loader (both the caller's when no thread can start).
bool StreamOpenFile(QFile &file, TextModel::Loader &loader, StreamedDocument *doc, QString *error,
                    std::optional<TextEncoding> as)
{
    TextConverter converter(as);
    PieceRelay relay;
    PieceReader reader(file, converter, relay);
    QString failure;
    {
        Aside reading([&] {
            while (reader.step()) {
            }
        });
        // Whatever ends the loop (a loader that throws included) lets the reader end.
        const struct Stop {
            PieceRelay &relay;
            ~Stop() { relay.stop(); }
        } stop{relay};
        qint64 total = 0;
        for (;;) {
            if (!reading.onItsOwn()) reader.step();
            const QByteArray *out = relay.take();
            if (!out) break;
            total += out->size();
            failure = total > kLargestDocument ? kTooLarge
                      : !loader.append(*out)   ? kNoMemory
                                               : QString();
            if (!failure.isEmpty()) break;
            relay.release();
        }
    }
    if (failure.isEmpty()) failure = reader.error();
    if (!failure.isEmpty()) {
        if (error) *error = failure;
        return false;
    }
    converter.describe(doc);
    return true;
}

// What reading the file will give, from reading it once without keeping the
// text.
struct Survey {
    DocumentDecoder decoder;
    qint64 fileBytes = 0; // surveyed
    bool complete = false;

    // Reads on from where the file stands, to its end when `whole`, else
    // one piece's worth.
    bool read(QFile &file, bool whole, QString *error)
    {
        QByteArray piece;
        try {
            piece.resize(PieceBytes(file.size()));
        } catch (const std::bad_alloc &) {
            *error = kNoMemory;
            return false;
        }
        const qint64 until = fileBytes + piece.size();
        do {
            const qint64 n = file.read(piece.data(), piece.size());
            if (n < 0) {
                *error = file.errorString();
                return false;
            }
            complete = n == 0;
            if (complete)
                decoder.finish(nullptr);
            else
                decoder.feed(QByteArrayView(piece.constData(), n), nullptr);
            fileBytes += n;
        } while (!complete && (whole || fileBytes < until));
        return true;
    }
    // Bytes of text the loader gets for the bytes surveyed (as UTF-8).
    qint64 textBytes(std::optional<TextEncoding> as) const
    {
        if (decoder.isUtf8() && (!as || *as == TextEncoding::Utf8)) return decoder.textSize();
        // Latin-1 takes two bytes for each high byte; other encodings take at
        // most three, and so does U+FFFD for a byte that is not UTF-8.
        const bool latin1 = !as || *as == TextEncoding::Latin1;
        return decoder.textSize() + (latin1 ? 1 : 2) * decoder.highBytes();
    }
};

// The text of a file of fileBytes judged from the survey of its start.
qint64 Forecast(const Survey &start, qint64 fileBytes, std::optional<TextEncoding> as)
{
    if (start.complete || start.fileBytes == 0) return start.textBytes(as);
    const double perByte = double(start.textBytes(as)) / double(start.fileBytes);
    return qint64(double(std::max(fileBytes, start.fileBytes)) * perByte) + 2;
}

} // namespace

bool StreamDocumentFile(const QString &path, TextModel::Loader &loader, StreamedDocument *doc,
                        QString *error, std::optional<TextEncoding> as)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    return StreamOpenFile(file, loader, doc, error, as);
}

// The loader is made while the file is surveyed: for a large text, clearing
// its memory takes about as long as the survey. Its room comes from the start
// of the file and is made again when the whole tells otherwise.
std::unique_ptr<TextModel::Loader> ReadDocumentFile(const QString &path, qint64 size,
                                                    TextModel &model, StreamedDocument *doc,
                                                    QString *error, std::optional<TextEncoding> as)
{
    const auto fail = [error](const QString &why) {
        if (error) *error = why;
        return nullptr;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    QString reason;
    Survey survey;
    if (!survey.read(file, false, &reason)) return fail(reason);
    const qint64 forecast = Forecast(survey, size, as);
    bool surveyed = true;
    Aside rest([&] {
        if (!survey.complete) surveyed = survey.read(file, true, &reason);
    });
    std::unique_ptr<TextModel::Loader> loader = model.startLoad(forecast);
    rest.join();
    if (!surveyed) return fail(reason);
    // A file that is not UTF-8 is read as Latin-1, which every byte is.
    std::optional<TextEncoding> encoding = as;
    if (!encoding && !survey.decoder.isUtf8()) encoding = TextEncoding::Latin1;
    const qint64 needed = survey.textBytes(as);
    if (needed > kLargestDocument) return fail(kTooLarge);
    if (needed > forecast || forecast - needed > forecast / 32) {
        loader.reset();
        loader = model.startLoad(needed);
    }
    if (!loader) return fail(kNoMemory);
    if (!file.seek(0)) return fail(file.errorString());
    if (!StreamOpenFile(file, *loader, doc, error, encoding)) return nullptr;
    if (doc->utf8) return loader;
    // No longer UTF-8 (changed while it was read): read again as Latin-1, into
    // a text of its own once the first is gone.
    loader.reset();
    loader = model.startLoad(survey.textBytes(TextEncoding::Latin1) + size / 4);
    if (!loader) return fail(kNoMemory);
    if (!file.seek(0)) return fail(file.errorString());
    if (!StreamOpenFile(file, *loader, doc, error, TextEncoding::Latin1)) return nullptr;
    return loader;
}

bool WriteDocumentFile(const QString &path, const TextModel &text, LineEnd lineEnd, QString *error,
                       TextEncoding encoding, char32_t *unencodable)
{
    SingleByteEncoder singleByte(encoding);
    bool refused = false;
    const bool written = WriteAtomically(
        path,
        [&](const std::function<bool(QByteArrayView)> &write) {
            DocumentEncoder encoder(lineEnd);
            QByteArray out, encoded; // keep their room from piece to piece
            const auto put = [&](QByteArrayView bytes) {
                if (encoding == TextEncoding::Utf8) return write(bytes);
                encoded.resize(0);
                refused = !singleByte.feed(bytes, &encoded);
                return !refused && write(encoded);
            };
            const bool whole = text.forEachPiece([&](QByteArrayView piece) {
                out.resize(0);
                encoder.feed(piece, &out);
                return put(out);
            });
            if (!whole) return false;
            out.resize(0);
            encoder.finish(&out);
            if (!put(out)) return false;
            refused = encoding != TextEncoding::Utf8 && !singleByte.finish();
            return !refused;
        },
        error);
    if (refused && unencodable) *unencodable = singleByte.unencodable();
    return written;
}

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteBytesAtomically(path, bytes, error);
}

FileStamp StampFile(const QString &path)
{
    FileStamp stamp;
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}
