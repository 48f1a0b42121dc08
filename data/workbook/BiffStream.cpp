/*
 * Walks the records of a BIFF workbook stream and reads their data with bounds checks.
 * TBiffStream::Next steps from one record header to the next and keeps the current type, offset
 * and data as views into the stream. Reader joins that data with any CONTINUE records that follow
 * and hands it to a TBiffRecordReader. The reader reads integers, floats and strings across those
 * pieces and counts the bytes left. A read beyond the pieces raises through RaiseDamagedWorkbook
 * before any byte outside them is touched.
 */
#include "data/workbook/BiffStream.h"

#include <QtEndian>
#include <bit>

#include "platform/AppError.h"
#include "platform/CodePage.h"

namespace {

constexpr quint16 rCONTINUE = 0x003C;
constexpr qsizetype kRecordHeader = 4;

} // namespace

TBiffRecordReader::TBiffRecordReader(std::vector<QByteArrayView> pieces, int codePage)
    : FPieces(std::move(pieces)), FCodePage(codePage)
{
    // FLeft starts at the total of all pieces; Skip checks against it, and Chars and
    // CodePageString cap their reservations by it.
    for (const QByteArrayView piece : FPieces)
        FLeft += piece.size();
}

bool TBiffRecordReader::Settle()
{
    // Pieces that are fully read and empty CONTINUE pieces are both passed over, so plain reads
    // carry on into the next piece with data.
    while (FPiece < FPieces.size() && FAt >= FPieces[FPiece].size()) {
        ++FPiece;
        FAt = 0;
    }
    return FPiece < FPieces.size();
}

quint8 TBiffRecordReader::U8()
{
    if (!Settle())
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgRecordTooShort);
    --FLeft;
    // Plain reads ignore piece borders: a U32 can take two bytes from one piece and two from the
    // next.
    return static_cast<quint8>(FPieces[FPiece][FAt++]);
}

quint16 TBiffRecordReader::U16()
{
    // Reading the low byte in its own statement fixes the order of the two reads, which a single
    // expression holding both calls would leave unspecified.
    const quint16 low = U8();
    return static_cast<quint16>(low | (U8() << 8));
}

quint32 TBiffRecordReader::U32()
{
    const quint32 low = U16();
    return low | (static_cast<quint32>(U16()) << 16);
}

double TBiffRecordReader::F64()
{
    const quint64 low = U32();
    return std::bit_cast<double>(low | (static_cast<quint64>(U32()) << 32));
}

void TBiffRecordReader::Skip(qsizetype bytes)
{
    // A length beyond what remains raises at once rather than stopping quietly at the end of the
    // last piece.
    if (bytes < 0 || bytes > Remaining())
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgRecordTooShort);
    while (bytes > 0 && Settle()) {
        const qsizetype step = std::min(bytes, FPieces[FPiece].size() - FAt);
        FAt += step;
        FLeft -= step;
        bytes -= step;
    }
}

QString TBiffRecordReader::Chars(int count, bool wide)
{
    QString text;
    // Reserve no more than the bytes at hand could hold, whatever the count claims.
    text.reserve(std::min<qsizetype>(count, Remaining()));
    while (count > 0) {
        // At a piece border inside a string, empty pieces are skipped. If no piece is left, the
        // next pass raises the string-past-record error below.
        if (FPiece < FPieces.size() && FAt >= FPieces[FPiece].size()) {
            // The string goes on in the next CONTINUE record, whose first byte repeats the
            // flags: the rest may be stored narrow or wide independently of the start.
            do
                ++FPiece;
            while (FPiece < FPieces.size() && FPieces[FPiece].isEmpty());
            FAt = 0;
            if (FPiece < FPieces.size()) {
                wide = FPieces[FPiece][FAt++] & 0x01;
                --FLeft;
            }
            continue;
        }
        if (FPiece >= FPieces.size())
            RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgStringPastRecord);
        const QByteArrayView piece = FPieces[FPiece];
        const qsizetype width = wide ? 2 : 1;
        // Only whole characters are taken. With one byte left in a piece and wide characters, fit
        // is 0, because the character would be split, and this raises.
        const qsizetype fit = std::min<qsizetype>(count, (piece.size() - FAt) / width);
        if (fit == 0)
            RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgCharacterSplit);
        const char *p = piece.data() + FAt;
        if (wide) {
            for (qsizetype i = 0; i < fit; ++i)
                text += QChar(qFromLittleEndian<quint16>(p + 2 * i));
        } else {
            // Latin-1 bytes map one to one onto the first 256 code points.
            text += QLatin1StringView(p, fit); // narrow characters are UTF-16 with the high byte 0
        }
        FAt += fit * width;
        FLeft -= fit * width;
        count -= static_cast<int>(fit);
    }
    return text;
}

QString TBiffRecordReader::UnicodeString(int count)
{
    // Bit 0 of the flags byte selects two-byte characters for the start of the string.
    const bool wide = U8() & 0x01;
    return Chars(count, wide);
}

QString TBiffRecordReader::CodePageString(int count)
{
    QByteArray bytes;
    bytes.reserve(std::min<qsizetype>(count, Remaining()));
    // Each U8 raises when data runs out, so a count beyond the record fails before any decoding.
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>(U8()));
    // A byte that is not text in the workbook's code page would reach the record table, and
    // the labels printed from it, as a replacement character.
    const TTextRead read = ReadCodePage(FCodePage, bytes);
    if (!read.Whole())
        RaiseDamagedWorkbook(read.Failure());
    return read.Text;
}

void TBiffStream::Seek(qsizetype offset)
{
    // The offset must leave room for a full 4-byte header: in a 100-byte stream, 96 is the highest
    // accepted.
    if (offset < 0 || offset > FStream.size() - kRecordHeader)
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgSheetOutside);
    FNext = offset;
}

bool TBiffStream::Next()
{
    // Fewer than 4 bytes left counts as the end of the stream, not as damage.
    if (FNext + kRecordHeader > FStream.size())
        return false;
    const qsizetype at = FNext;
    const qsizetype length = qFromLittleEndian<quint16>(FStream.data() + at + 2);
    if (at + kRecordHeader + length > FStream.size())
        RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgRecordPastEnd);
    FOffset = at;
    FType = qFromLittleEndian<quint16>(FStream.data() + at);
    // The data is a view into the stream, so it stays valid only while the caller's stream bytes
    // do.
    FData = FStream.sliced(at + kRecordHeader, length);
    FNext = at + kRecordHeader + length;
    return true;
}

TBiffRecordReader TBiffStream::Reader(bool continued, int codePage)
{
    // The current record's data is always the first piece, even when it is empty.
    std::vector<QByteArrayView> pieces{FData};
    // Only directly consecutive CONTINUE records are joined. Moving FNext past them makes the next
    // call to Next skip them.
    while (continued && FNext + kRecordHeader <= FStream.size() &&
           qFromLittleEndian<quint16>(FStream.data() + FNext) == rCONTINUE) {
        const qsizetype length = qFromLittleEndian<quint16>(FStream.data() + FNext + 2);
        if (FNext + kRecordHeader + length > FStream.size())
            RaiseDamagedWorkbook(TWorkbookTexts::Current().sMsgContinuePastEnd);
        pieces.push_back(FStream.sliced(FNext + kRecordHeader, length));
        FNext += kRecordHeader + length;
    }
    return TBiffRecordReader(std::move(pieces), codePage);
}
