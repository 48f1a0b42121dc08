/*
 * Turns a text into a QR symbol matrix. ChooseSegment picks one mode and its bytes, and
 * DataBitCount sizes the payload so a version can be chosen. Encode writes the mode indicator,
 * character count, data and padding into a bit string. InterleaveWithECBytes splits that string
 * into the version's blocks, adds Reed-Solomon bytes to each block and interleaves them.
 * ChooseMaskPattern places the result in the matrix under the mask with the lowest penalty. The
 * whole text always forms a single segment in one mode.
 */
#include "barcode/qr/QREncoder.h"

#include "barcode/qr/QRMaskUtil.h"
#include "barcode/qr/QRMatrixUtil.h"
#include "barcode/qr/QRVersion.h"
#include "platform/CodePage.h"

#include <array>
#include <climits>

namespace qrcode {

namespace {

// The code page number given to CodePageEncode for Shift JIS.
constexpr int ShiftJisCodePage = 932;

// Values of the 45 alphanumeric characters (ISO/IEC 18004:2015 table 5), -1 elsewhere.
int AlphanumericCode(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'Z')
        return c - u'A' + 10;
    // The nine symbols follow the ten digits and the 26 capitals, taking values 36 to 44;
    // lowercase letters have no value.
    switch (c) {
    case u' ':
        return 36;
    case u'$':
        return 37;
    case u'%':
        return 38;
    case u'*':
        return 39;
    case u'+':
        return 40;
    case u'-':
        return 41;
    case u'.':
        return 42;
    case u'/':
        return 43;
    case u':':
        return 44;
    default:
        return -1;
    }
}

// An empty text counts as all digits. AutoSegment checks for emptiness itself, but the numeric
// case of ChooseSegment does not.
bool AllDigits(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return false;
    return true;
}

bool AllAlphanumeric(const QString &text)
{
    for (QChar c : text)
        if (AlphanumericCode(c.unicode()) < 0)
            return false;
    return true;
}

// Checked first so that toLatin1 loses nothing, since it cannot represent code units above 0xFF.
bool AllLatin1(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The value of a double-byte Shift JIS character in Kanji mode (8.4.5), -1 outside the
// two ranges Kanji mode holds.
int KanjiValue(unsigned char first, unsigned char second)
{
    const int v = first << 8 | second;
    int offset;
    if (v >= 0x8140 && v <= 0x9FFC)
        offset = v - 0x8140;
    else if (v >= 0xE040 && v <= 0xEBBF)
        offset = v - 0xC140;
    else
        return -1;
    // A pair whose second byte is below 0x40, above 0xFC or equal to 0x7F is refused.
    if (second < 0x40 || second == 0x7F || second > 0xFC)
        return -1;
    // The high byte of the offset counts rows of 0xC0 values and the low byte gives the place in
    // the row. For example, 0x935F gives offset 0x121F and 0x12 * 0xC0 + 0x1F = 3487. The largest
    // value, from 0xEBBF, is 8191, which fits the 13 bits that AppendData writes.
    return (offset >> 8) * 0xC0 + (offset & 0xFF);
}

// True when the Shift JIS bytes are double-byte characters that Kanji mode holds, and
// nothing else.
bool AllKanji(const QByteArray &sjis)
{
    // An odd length cannot consist only of pairs, and an empty array would make an empty Kanji
    // segment; both cases go to byte mode instead.
    if (sjis.isEmpty() || sjis.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < sjis.size(); i += 2)
        if (KanjiValue(static_cast<unsigned char>(sjis[i]), static_cast<unsigned char>(sjis[i + 1])) < 0)
            return false;
    return true;
}

void MakeSegment(TMode mode, QByteArray data, int count, TQRSegment &segment)
{
    segment.Mode = mode;
    segment.Data = std::move(data);
    segment.CharacterCount = count;
}

// Tries the denser modes first: digits, then the 45-character set, then Latin-1 bytes, then UTF-8.
// An empty text falls through to an empty UTF-8 byte segment.
void AutoSegment(const QString &text, TQRSegment &segment)
{
    if (!text.isEmpty() && AllDigits(text)) {
        const QByteArray digits = text.toLatin1();
        MakeSegment(TMode::qmNumeric, digits, int(digits.size()), segment);
    } else if (!text.isEmpty() && AllAlphanumeric(text)) {
        const QByteArray chars = text.toLatin1();
        MakeSegment(TMode::qmAlphanumeric, chars, int(chars.size()), segment);
    } else if (!text.isEmpty() && AllLatin1(text)) {
        const QByteArray bytes = text.toLatin1();
        MakeSegment(TMode::qmByte, bytes, int(bytes.size()), segment);
    } else {
        // UTF-8 without an ECI designator: what readers expect from a QR code in practice.
        const QByteArray bytes = text.toUtf8();
        MakeSegment(TMode::qmByte, bytes, int(bytes.size()), segment);
    }
}

} // namespace

// A fixed encoding that the text does not fit falls back to the automatic choice rather than
// failing. Only Shift JIS returns an error, when the conversion reports that it is incomplete.
TQREncodeResult TEncoder::ChooseSegment(const QString &text, TQRCodeEncoding encoding, TQRSegment &segment)
{
    switch (encoding) {
    case qrNumeric:
        if (AllDigits(text)) {
            const QByteArray digits = text.toLatin1();
            MakeSegment(TMode::qmNumeric, digits, int(digits.size()), segment);
            return TQREncodeResult::Ok;
        }
        break;
    case qrAlphanumeric:
        if (AllAlphanumeric(text)) {
            const QByteArray chars = text.toLatin1();
            MakeSegment(TMode::qmAlphanumeric, chars, int(chars.size()), segment);
            return TQREncodeResult::Ok;
        }
        break;
    case qrISO88591:
        if (AllLatin1(text)) {
            const QByteArray bytes = text.toLatin1();
            MakeSegment(TMode::qmByte, bytes, int(bytes.size()), segment);
            return TQREncodeResult::Ok;
        }
        break;
    case qrUTF8NoBOM: {
        const QByteArray bytes = text.toUtf8();
        MakeSegment(TMode::qmByte, bytes, int(bytes.size()), segment);
        return TQREncodeResult::Ok;
    }
    case qrUTF8BOM: {
        // The three bytes are the UTF-8 byte order mark, and they count toward the character count
        // along with the text.
        const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        MakeSegment(TMode::qmByte, bytes, int(bytes.size()), segment);
        return TQREncodeResult::Ok;
    }
    case qrShift_JIS: {
        bool complete = true;
        const QByteArray sjis = CodePageEncode(ShiftJisCodePage, text, &complete);
        if (!complete)
            return TQREncodeResult::NotShiftJis;
        // Kanji mode counts characters at two bytes each. A text with any pair outside the Kanji
        // ranges goes as Shift JIS bytes instead.
        if (AllKanji(sjis))
            MakeSegment(TMode::qmKanji, sjis, int(sjis.size() / 2), segment);
        else
            MakeSegment(TMode::qmByte, sjis, int(sjis.size()), segment);
        return TQREncodeResult::Ok;
    }
    case qrAuto:
    default:
        break;
    }
    AutoSegment(text, segment);
    return TQREncodeResult::Ok;
}

// Counts the payload only, without the mode indicator or the count field. Numeric takes 10 bits
// per three digits, 7 for a two-digit tail and 4 for a one-digit tail, so 8 digits give 2 * 10 + 7
// = 27. Alphanumeric takes 11 bits per pair and 6 for a lone last character.
int TEncoder::DataBitCount(const TQRSegment &segment)
{
    const int n = segment.CharacterCount;
    switch (segment.Mode) {
    case TMode::qmNumeric:
        return n / 3 * 10 + (n % 3 == 2 ? 7 : n % 3 == 1 ? 4 : 0);
    case TMode::qmAlphanumeric:
        return n / 2 * 11 + (n % 2) * 6;
    case TMode::qmKanji:
        return n * 13;
    default:
        return int(segment.Data.size()) * 8;
    }
}

void TEncoder::AppendData(const TQRSegment &segment, TBitArray &bits)
{
    const QByteArray &d = segment.Data;
    const qsizetype n = d.size();
    switch (segment.Mode) {
    case TMode::qmNumeric:
        // Each group of up to three digits is written as a decimal value, so "12345" gives 123 in
        // 10 bits and 45 in 7 bits.
        for (qsizetype i = 0; i < n; i += 3) {
            const qsizetype left = std::min<qsizetype>(3, n - i);
            int value = 0;
            for (qsizetype k = 0; k < left; ++k)
                value = value * 10 + (d[i + k] - '0');
            bits.AppendBits(std::uint32_t(value), left == 3 ? 10 : left == 2 ? 7 : 4);
        }
        break;
    case TMode::qmAlphanumeric:
        // A pair is written as first * 45 + second, so "AC" gives 10 * 45 + 12 = 462 in 11 bits.
        for (qsizetype i = 0; i < n; i += 2) {
            const int first = AlphanumericCode(char16_t(static_cast<unsigned char>(d[i])));
            if (i + 1 < n)
                bits.AppendBits(
                    std::uint32_t(first * 45 + AlphanumericCode(char16_t(static_cast<unsigned char>(d[i + 1])))), 11);
            else
                bits.AppendBits(std::uint32_t(first), 6);
        }
        break;
    case TMode::qmKanji:
        // Kanji data only comes from ChooseSegment after AllKanji has passed, so every pair here
        // has a value.
        for (qsizetype i = 0; i + 1 < n; i += 2)
            bits.AppendBits(
                std::uint32_t(KanjiValue(static_cast<unsigned char>(d[i]), static_cast<unsigned char>(d[i + 1]))), 13);
        break;
    default:
        for (char byte : d)
            bits.AppendByte(static_cast<std::uint8_t>(byte));
        break;
    }
}

// Blocks take consecutive data bytes in group order. The output takes byte 0 of every block, then
// byte 1, and so on, and then the error correction bytes in the same column order.
TBitArray TEncoder::InterleaveWithECBytes(const TBitArray &bits, int numTotalBytes, const TECBlocks &blocks,
                                          TReedSolomonEncoder &rs)
{
    const std::vector<std::uint8_t> &data = bits.Bytes();
    std::vector<TBlockPair> pairs;
    pairs.reserve(std::size_t(blocks.NumBlocks()));
    int offset = 0;
    std::size_t maxData = 0;
    for (const TECB &group : blocks.Groups) {
        for (int b = 0; b < group.Count; ++b) {
            TBlockPair pair;
            // bits must hold at least the total data bytes of all groups; Encode pads its string
            // to exactly that count.
            pair.DataBytes.assign(data.begin() + offset, data.begin() + offset + group.DataCodewords);
            pair.ErrorCorrectionBytes =
                rs.Encode(pair.DataBytes.data(), group.DataCodewords, blocks.ECCodewordsPerBlock);
            offset += group.DataCodewords;
            maxData = std::max(maxData, pair.DataBytes.size());
            pairs.push_back(std::move(pair));
        }
    }
    TBitArray result;
    result.Reserve(numTotalBytes * 8);
    // Blocks from a shorter group run out one round early, so the last round takes only the extra
    // byte of the longer blocks.
    for (std::size_t i = 0; i < maxData; ++i)
        for (const TBlockPair &pair : pairs)
            if (i < pair.DataBytes.size())
                result.AppendByte(pair.DataBytes[i]);
    // Every block has ECCodewordsPerBlock bytes, so no block is skipped here.
    for (int i = 0; i < blocks.ECCodewordsPerBlock; ++i)
        for (const TBlockPair &pair : pairs)
            result.AppendByte(pair.ErrorCorrectionBytes[std::size_t(i)]);
    return result;
}

int TEncoder::ChooseMaskPattern(const TBitArray &finalBits, const TErrorCorrectionLevel &level, int versionNumber,
                                TByteMatrix &best)
{
    // Function patterns and the data placement are the same for every mask: lay them out
    // once and only flip the data modules per candidate.
    const TVersion &version = TVersion::ForNumber(versionNumber);
    const int size = version.Dimension();
    TByteMatrix base(size, size);
    TMatrixUtil::EmbedBasicPatterns(version, base);
    // Written with mask 0 only to occupy the format cells before the data positions are listed;
    // applyMask later writes the format bits of the real mask.
    TMatrixUtil::EmbedTypeInfo(level, 0, base); // reserves the format areas
    const std::vector<int> positions = TMatrixUtil::DataPositions(base);
    std::uint8_t *baseBytes = base.Bytes().data();
    for (std::size_t k = 0; k < positions.size(); ++k)
        baseBytes[positions[k]] = int(k) < finalBits.Size() ? finalBits.Get(int(k)) : 0;

    // Which of the eight masks invert each data module, one bit per mask. Every mask repeats
    // every 6 columns and every 12 rows, so one tile of them serves every symbol.
    static const auto tile = [] {
        std::array<std::array<std::uint8_t, 6>, 12> t{};
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 6; ++x)
                for (int mask = 0; mask < 8; ++mask)
                    t[std::size_t(y)][std::size_t(x)] |=
                        std::uint8_t(TMaskUtil::GetDataMaskBit(mask, x, y) ? 1u << mask : 0u);
        return t;
    }();
    std::vector<std::uint8_t> maskBits(positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const int p = positions[k];
        // p is a row-major index, so p / size is the row y and p % size is the column x, both
        // reduced into the tile.
        maskBits[k] = tile[std::size_t(p / size % 12)][std::size_t(p % size % 6)];
    }
    auto applyMask = [&](int mask, TByteMatrix &matrix) {
        matrix = base;
        std::uint8_t *bytes = matrix.Bytes().data();
        for (std::size_t k = 0; k < positions.size(); ++k)
            bytes[positions[k]] ^= maskBits[k] >> mask & 1;
        TMatrixUtil::EmbedTypeInfo(level, mask, matrix);
    };

    int bestPenalty = INT_MAX;
    int bestMask = 0;
    TByteMatrix candidate;
    for (int mask = 0; mask < 8; ++mask) {
        applyMask(mask, candidate);
        const int penalty = TMaskUtil::CalculateMaskPenalty(candidate);
        // The strict comparison keeps the lowest-numbered mask among equal penalties.
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            bestMask = mask;
        }
    }
    // The winning matrix is rebuilt rather than kept as a copy of each candidate.
    applyMask(bestMask, best);
    return bestMask;
}

TQREncodeResult TEncoder::Encode(const QString &text, TQRCodeEncoding encoding, const TErrorCorrectionLevel &level,
                                 TReedSolomonEncoder &rs, TQRCode &code)
{
    // Reset first, so a failure returns a code whose only set field is the error level.
    code = TQRCode();
    code.ECLevel = level;
    TQRSegment segment;
    const TQREncodeResult chosen = ChooseSegment(text, encoding, segment);
    if (chosen != TQREncodeResult::Ok)
        return chosen;
    code.Mode = segment.Mode;

    const int dataBits = DataBitCount(segment);
    const int versionNumber = TVersion::ChooseVersion(segment.Mode, dataBits, level);
    // Version 0 means that no version holds the data at this level.
    if (versionNumber == 0)
        return TQREncodeResult::TooLong;
    const TVersion &version = TVersion::ForNumber(versionNumber);
    const TECBlocks &blocks = version.ECBlocksForLevel(level);
    const int numDataBytes = blocks.DataCodewords();
    const int capacityBits = numDataBytes * 8;

    TBitArray bits;
    bits.Reserve(version.TotalCodewords() * 8);
    bits.AppendBits(std::uint32_t(ModeIndicator(segment.Mode)), 4);
    bits.AppendBits(std::uint32_t(segment.CharacterCount), CharacterCountBits(segment.Mode, versionNumber));
    AppendData(segment, bits);
    // Terminator (up to four 0 bits), 0 bits to the byte boundary, then 0xEC 0x11 ...
    for (int i = 0; i < 4 && bits.Size() < capacityBits; ++i)
        bits.AppendBit(false);
    // When the terminator reached capacity it was cut short there. Otherwise zero bits fill the
    // last byte, so 45 bits become 48.
    while (bits.Size() % 8 != 0)
        bits.AppendBit(false);
    // pad toggles between 0 and 1 on each byte. Nothing is added when the data already fills
    // numDataBytes.
    for (int pad = 0; bits.SizeInBytes() < numDataBytes; pad ^= 1)
        bits.AppendByte(pad == 0 ? 0xEC : 0x11);

    code.Version = versionNumber;
    code.MatrixWidth = version.Dimension();
    code.NumTotalBytes = version.TotalCodewords();
    code.NumDataBytes = numDataBytes;
    code.NumECBytes = blocks.TotalECCodewords();
    code.NumRSBlocks = blocks.NumBlocks();
    // The matrix is laid out from the interleaved bits, so interleaving must happen before the
    // mask is chosen.
    const TBitArray finalBits = InterleaveWithECBytes(bits, code.NumTotalBytes, blocks, rs);
    code.MaskPattern = ChooseMaskPattern(finalBits, level, versionNumber, code.Matrix);
    return TQREncodeResult::Ok;
}

} // namespace qrcode
