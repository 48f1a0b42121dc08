/*
 * Turns bytes into packed text and back: Deflate compresses the whole input in one zlib call and
 * Base64Lines wraps it, while reading runs Base64Skipping and then Inflate, which grows its buffer
 * until the stream ends. Every failure raises EAppError worded from the current TTableTexts.
 * SaveTableToText and LoadTableFromText run a record table's own stream through the same path.
 */
#include "engine/table/PackedTable.h"

#include <array>
#include <zlib.h>

#include "engine/foundation/Log.h"
#include "engine/table/RecordTable.h"
#include "engine/table/TableTexts.h"
#include "platform/AppError.h"
#include "platform/SystemReason.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kLineLength = 76;

// Each failure names its reason by a member of TTableTexts, filled into the common unreadable-text
// message.
[[noreturn]] void RaiseBadText(QString TTableTexts::*why)
{
    const TTableTexts texts = TTableTexts::Current();
    throw EAppError(texts.sMsgPackedUnreadable.arg(texts.*why));
}

// Maps each ASCII code to its Base64 digit, and every other character to -1, at compile time.
constexpr std::array<signed char, 128> DecodeTable()
{
    std::array<signed char, 128> table{};
    for (auto &v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr std::array<signed char, 128> kDecode = DecodeTable();

QByteArray Deflate(QByteArrayView bytes)
{
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK)
        RaiseBadText(&TTableTexts::sMsgCompressorStart);
    // deflateBound is the most one finishing call can produce, so a single deflate with Z_FINISH
    // must end the stream; anything but Z_STREAM_END is a failure.
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, static_cast<uLong>(bytes.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    const qsizetype produced = static_cast<qsizetype>(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        RaiseBadText(&TTableTexts::sMsgCompressionFailed);
    out.truncate(produced);
    return out;
}

QByteArray Inflate(const QByteArray &bytes)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        RaiseBadText(&TTableTexts::sMsgDecompressorStart);
    QByteArray out;
    // Starts at four times the input, at least 4096 bytes: 1500 input bytes give a 6000-byte
    // buffer.
    out.resize(std::max<qsizetype>(4096, bytes.size() * 4));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    while (true) {
        if (zs.total_out == static_cast<uLong>(out.size()))
            out.resize(out.size() * 2);
        zs.next_out = reinterpret_cast<Bytef *>(out.data()) + zs.total_out;
        zs.avail_out = static_cast<uInt>(out.size() - static_cast<qsizetype>(zs.total_out));
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END || (rc != Z_OK && rc != Z_BUF_ERROR))
            break;
        // Z_BUF_ERROR with input still left only means the output was full; the loop goes round
        // and doubles it.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0)
            break; // the input ends before the stream does
    }
    const qsizetype produced = static_cast<qsizetype>(zs.total_out);
    const uInt trailing = zs.avail_in;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END)
        RaiseBadText(&TTableTexts::sMsgCompressedDamaged);
    if (trailing != 0)
        RaiseBadText(&TTableTexts::sMsgBytesAfterCompressed);
    out.truncate(produced);
    return out;
}

} // namespace

QString Base64Lines(QByteArrayView bytes)
{
    const QByteArray plain = QByteArray::fromRawData(bytes.data(), bytes.size()).toBase64();
    const qsizetype lines = (plain.size() + kLineLength - 1) / kLineLength;
    // Each line but the last gets CR LF: 100 Base64 characters make two lines and 102 characters
    // of text; no input gives empty text.
    QString text(plain.size() + std::max<qsizetype>(0, lines - 1) * 2, Qt::Uninitialized);
    QChar *out = text.data();
    const char *in = plain.constData();
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0 && i % kLineLength == 0) {
            *out++ = QLatin1Char('\r');
            *out++ = QLatin1Char('\n');
        }
        *out++ = QLatin1Char(in[i]);
    }
    return text;
}

QByteArray Base64Skipping(QStringView text)
{
    // Four digits give three bytes; the extra 3 covers a final partial group.
    QByteArray out(text.size() * 3 / 4 + 3, Qt::Uninitialized);
    char *dst = out.data();
    quint32 bits = 0;
    int count = 0;
    bool padded = false;
    int padding = 0;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        const int v = c < 128 ? kDecode[c] : -1;
        if (v < 0) {
            // An "=" is only counted; a digit after it raises. Other skipped characters may stand
            // anywhere.
            if (c == u'=') {
                padded = true;
                ++padding;
            }
            continue;
        }
        if (padded)
            RaiseBadText(&TTableTexts::sMsgBase64AfterPadding);
        bits = (bits << 6) | static_cast<quint32>(v);
        if (++count == 4) {
            *dst++ = static_cast<char>(bits >> 16);
            *dst++ = static_cast<char>(bits >> 8);
            *dst++ = static_cast<char>(bits);
            bits = 0;
            count = 0;
        }
    }
    // Leftover digits: two carry 12 bits, whose top 8 form one byte; three carry 18 bits, giving
    // two bytes; a lone digit cannot make a byte and raises.
    switch (count) {
    case 0:
        break;
    case 2:
        *dst++ = static_cast<char>(bits >> 4);
        break;
    case 3:
        *dst++ = static_cast<char>(bits >> 10);
        *dst++ = static_cast<char>(bits >> 2);
        break;
    default:
        RaiseBadText(&TTableTexts::sMsgBase64CutShort);
    }
    // More than two "=", or "=" after a complete group of four, raises; missing padding is
    // accepted.
    if (padding > 2 || (padding > 0 && count == 0))
        RaiseBadText(&TTableTexts::sMsgBase64Padding);
    out.truncate(dst - out.constData());
    return out;
}

QString StreamToPackedText(QByteArrayView bytes)
{
    return Base64Lines(Deflate(bytes));
}

QString StreamToPackedText(QIODevice &stream)
{
    // A sequential device is read from where it stands.
    if (!stream.isSequential())
        stream.seek(0);
    return StreamToPackedText(stream.readAll());
}

QByteArray PackedTextToBytes(const QString &text)
{
    return Inflate(Base64Skipping(text));
}

void PackedTextToStream(const QString &text, QIODevice &stream)
{
    const QByteArray bytes = PackedTextToBytes(text);
    // A write shorter than the unpacked bytes raises with the device's reason.
    if (stream.write(bytes) != bytes.size())
        throw EAppError(TTableTexts::Current().sMsgUnpackedUnwritable.arg(DeviceReason(stream, TFileUse::Write)));
}

QString SaveTableToText(const TRecordTable &table)
{
    return StreamToPackedText(table.SaveToStream());
}

void LoadTableFromText(TRecordTable &table, const QString &text)
{
    // Blank text, line breaks included, opens the table if needed and empties it without decoding
    // anything.
    if (text.trimmed().isEmpty()) {
        if (!table.Active())
            table.Open();
        table.EmptyTable();
        return;
    }
    // Decoded in full before the table is touched: a damaged text leaves it as it was.
    const QByteArray stream = PackedTextToBytes(text);
    if (!table.Active())
        table.Open();
    QString reason;
    // A stream the table refuses still returns normally; the refusal goes only to the log, when
    // one exists.
    if (!table.LoadFromStream(stream, &reason) && gLog)
        gLog->WriteString(QStringLiteral("Record table not loaded"), reason);
}
