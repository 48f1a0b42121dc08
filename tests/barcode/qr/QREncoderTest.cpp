// Mode choice, data bits, versions, masks and failures of the encoder.
#include "barcode/qr/QREncoder.h"
#include "barcode/qr/BarcodeQR.h"
#include "barcode/qr/QRMaskUtil.h"
#include "barcode/qr/QRMatrixUtil.h"
#include "tests/support/RefusalSupport.h"

#include <gtest/gtest.h>

using namespace qrcode;

namespace {

// One ChooseSegment case: the text and the asked encoding, and the mode, bytes and character count
// expected back.
struct TSegmentCase {
    const char *name;
    QString text;
    TQRCodeEncoding encoding;
    TMode mode;
    QByteArray data;
    int count;
};

} // namespace

TEST(QREncoder, ModeChoice)
{
    // Kanji mode counts characters, not bytes, so case 14 expects a count of 5 for these ten
    // bytes. Byte segments count bytes: case 4's two Chinese characters count 6, and in case 12
    // the BOM adds 3 to a single letter.
    const QString kanji = QStringLiteral("漢字テスト");
    const QByteArray kanjiSjis("\x8A\xBF\x8E\x9A\x83\x65\x83\x58\x83\x67");
    const TSegmentCase cases[] = {
        {"1 digits take numeric", QStringLiteral("12345"), qrAuto, TMode::qmNumeric, "12345", 5},
        {"2 upper case takes alphanumeric", QStringLiteral("HELLO WORLD"), qrAuto, TMode::qmAlphanumeric, "HELLO WORLD",
         11},
        {"3 lower case takes Latin-1 bytes", QStringLiteral("hello é"), qrAuto, TMode::qmByte, "hello \xE9", 7},
        {"4 Chinese takes UTF-8 bytes", QStringLiteral("中文"), qrAuto, TMode::qmByte, "\xE4\xB8\xAD\xE6\x96\x87", 6},
        {"5 empty text takes an empty byte segment", QString(), qrAuto, TMode::qmByte, "", 0},
        {"6 numeric that cannot hold a letter falls back", QStringLiteral("12a4"), qrNumeric, TMode::qmByte, "12a4", 4},
        {"7 numeric keeps digits", QStringLiteral("0123"), qrNumeric, TMode::qmNumeric, "0123", 4},
        {"8 alphanumeric falls back for lower case", QStringLiteral("Ab"), qrAlphanumeric, TMode::qmByte, "Ab", 2},
        {"9 explicit alphanumeric for digits", QStringLiteral("123"), qrAlphanumeric, TMode::qmAlphanumeric, "123", 3},
        {"10 explicit Latin-1 for digits stays bytes", QStringLiteral("123"), qrISO88591, TMode::qmByte, "123", 3},
        {"11 Latin-1 that cannot hold Cyrillic falls back to UTF-8", QStringLiteral("Жa"), qrISO88591, TMode::qmByte,
         "\xD0\x96\x61", 3},
        {"12 UTF-8 with BOM counts the BOM", QStringLiteral("A"), qrUTF8BOM, TMode::qmByte, "\xEF\xBB\xBF\x41", 4},
        {"13 UTF-8 without BOM for digits stays bytes", QStringLiteral("42"), qrUTF8NoBOM, TMode::qmByte, "42", 2},
        {"14 all-Kanji Shift JIS takes Kanji mode", kanji, qrShift_JIS, TMode::qmKanji, kanjiSjis, 5},
        {"15 mixed Shift JIS takes Shift JIS bytes", QStringLiteral("A漢"), qrShift_JIS, TMode::qmByte, "A\x8A\xBF", 3},
        {"16 half-width katakana is not Kanji", QStringLiteral("ｶﾅ"), qrShift_JIS, TMode::qmByte, "\xB6\xC5", 2},
        {"17 Cyrillic in Shift JIS", QStringLiteral("Ж"), qrShift_JIS, TMode::qmKanji, "\x84\x47", 1},
    };
    for (const TSegmentCase &c : cases) {
        SCOPED_TRACE(c.name);
        TQRSegment segment;
        // The segment is filled by the call, so Ok must hold before its fields are compared.
        ASSERT_EQ(TEncoder::ChooseSegment(c.text, c.encoding, segment), TQREncodeResult::Ok);
        EXPECT_EQ(segment.Mode, c.mode);
        EXPECT_EQ(segment.Data, c.data);
        EXPECT_EQ(segment.CharacterCount, c.count);
    }
}

TEST(QREncoder, ShiftJisRefusesCharactersItLacks)
{
    TQRSegment segment;
    // Hangul has no Shift JIS form. The encoder reports NotShiftJis, and the barcode refuses the
    // text and keeps no modules until a pure Kanji text gives a 21-module version 1 symbol.
    EXPECT_EQ(TEncoder::ChooseSegment(QStringLiteral("한국"), qrShift_JIS, segment), TQREncodeResult::NotShiftJis);
    TbcBarcodeQR qr;
    qr.SetEncoding(qrShift_JIS);
    qr.SetText(QStringLiteral("漢字한"));
    EXPECT_EQ(brxtest::RefusalTag(qr.Refusal()), "ShiftJisLacks");
    EXPECT_EQ(qr.ModuleColumns(), 0);
    qr.SetText(QStringLiteral("漢字"));
    EXPECT_TRUE(qr.ErrorText().isEmpty());
    EXPECT_EQ(qr.ModuleColumns(), 21);
}

TEST(QREncoder, DataBitsOfEachMode)
{
    // Numeric groups of three in 10 bits, pairs 7, singles 4; alphanumeric pairs in 11.
    struct Case {
        QString text;
        TQRCodeEncoding encoding;
        QByteArray bytes; // the data bits, zero-padded to bytes
        int bits;
    };
    // Numeric trace: 012, 345 and 67 become 0000001100, 0101011001 and 1000011, which is 27 bits
    // packed as 03 15 98 60. Alphanumeric trace: AC = 10 * 45 + 12 = 462 and -4 = 41 * 45 + 4 =
    // 1849 take 11 bits each, and the lone 2 takes 6.
    const Case cases[] = {
        {QStringLiteral("01234567"), qrNumeric, QByteArray("\x03\x15\x98\x60"), 10 + 10 + 7},
        {QStringLiteral("AC-42"), qrAlphanumeric, QByteArray("\x39\xDC\xE4\x20"), 11 + 11 + 6},
        {QStringLiteral("点"), qrShift_JIS, QByteArray("\x6C\xF8"), 13}, // 935F -> 0xD9F
    };
    for (const Case &c : cases) {
        TQRSegment segment;
        ASSERT_EQ(TEncoder::ChooseSegment(c.text, c.encoding, segment), TQREncodeResult::Ok);
        TBitArray bits;
        TEncoder::AppendData(segment, bits);
        EXPECT_EQ(bits.Size(), c.bits);
        // DataBitCount must predict the same length that AppendData writes, without writing it.
        EXPECT_EQ(TEncoder::DataBitCount(segment), c.bits);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(bits.Bytes().data()), qsizetype(bits.Bytes().size())),
                  c.bytes)
            << qPrintable(c.text);
    }
}

TEST(QREncoder, VersionsAtTheCountFieldBoundaries)
{
    // Capacities in characters (table 7): the largest text of a version and one more.
    struct Case {
        int length;
        char fill;
        TQRErrorLevels level;
        int version;
    };
    // 41 digits, 25 alphanumerics and 17 bytes fill version 1 at L, and one more character needs
    // version 2. 230 to 231 bytes moves from version 9 to 10. 7089, 2953 and 1273 are the version
    // 40 maxima, and 14 bytes fill version 1 at M.
    const Case cases[] = {
        {41, '1', ecL, 1},    {42, '1', ecL, 2},    {25, 'A', ecL, 1},    {26, 'A', ecL, 2},
        {17, 'a', ecL, 1},    {18, 'a', ecL, 2},    {230, 'a', ecL, 9},   {231, 'a', ecL, 10},
        {7089, '1', ecL, 40}, {2953, 'a', ecL, 40}, {1273, 'a', ecH, 40}, {14, 'a', ecM, 1},
    };
    for (const Case &c : cases) {
        TQRSymbolBuilder builder;
        builder.SetErrorLevels(c.level);
        builder.SetData(QString(c.length, QLatin1Char(c.fill)));
        EXPECT_EQ(builder.Version(), c.version) << c.length << " x " << c.fill;
        EXPECT_FALSE(builder.Refusal().Refused());
    }
}

TEST(QREncoder, TooLongForEveryVersionSetsAnErrorAndNoModules)
{
    TbcBarcodeQR qr;
    qr.SetErrorLevels(ecH);
    // 1274 bytes is one more than the 1273 that version 40 holds at level H.
    qr.SetText(QString(1274, QLatin1Char('a')));
    EXPECT_EQ(brxtest::RefusalTag(qr.Refusal()), "TextTooBig(QRCode)");
    EXPECT_EQ(qr.ModuleColumns(), 0);
    EXPECT_EQ(qr.ModuleRows(), 0);
    EXPECT_EQ(qr.GetWidth(), 0);
    qr.SetErrorLevels(ecL); // the same text fits at L
    EXPECT_TRUE(qr.ErrorText().isEmpty());
    // A version v symbol is 17 + 4v modules wide. No quiet zone is added here, since QRQuietZone
    // starts at 0.
    EXPECT_EQ(qr.ModuleColumns(), 17 + 4 * qr.Builder().Version());
}

TEST(QREncoder, QuietZoneOfBuilderAndEncoder)
{
    TQRSymbolBuilder builder;
    EXPECT_EQ(builder.QuietZone(), 4);
    EXPECT_EQ(builder.Rows(), 0);
    // Eight digits give version 1, which is 21 modules, plus 4 on each side: 29.
    builder.SetData(QStringLiteral("12345678"));
    EXPECT_EQ(builder.Rows(), 29);
    EXPECT_EQ(builder.Columns(), 29);
    EXPECT_FALSE(builder.GetIsBlack(3, 3));
    EXPECT_TRUE(builder.GetIsBlack(4, 4)); // the finder's corner
    // 101 and -1 are rejected and the zone stays 4. 100 is accepted, giving 21 + 2 * 100 = 221
    // rows.
    builder.SetQuietZone(101);
    EXPECT_EQ(builder.QuietZone(), 4);
    builder.SetQuietZone(-1);
    EXPECT_EQ(builder.QuietZone(), 4);
    builder.SetQuietZone(100);
    EXPECT_EQ(builder.Rows(), 221);

    TbcBarcodeQR qr;
    EXPECT_EQ(qr.QRQuietZone(), 0);
    // Even the empty text yields a version 1 symbol, and 21 modules at 4 pixels each make the
    // 84-pixel width.
    EXPECT_EQ(qr.ModuleRows(), 21);
    EXPECT_EQ(qr.PixelSize(), 4);
    EXPECT_EQ(qr.GetWidth(), 84);
    EXPECT_EQ(qr.Encoding(), qrAuto);
    EXPECT_EQ(qr.ErrorLevels(), ecL);
    qr.SetShowText(false);
    EXPECT_EQ(qr.GetHeight(), 84);
    // A zone of 2 gives 21 + 4 = 25 rows, with (0, 0) light and the finder's corner at (2, 2).
    qr.SetQRQuietZone(2);
    EXPECT_EQ(qr.ModuleRows(), 25);
    EXPECT_FALSE(qr.IsDark(0, 0));
    EXPECT_TRUE(qr.IsDark(2, 2));
}

TEST(QREncoder, AssignFromAnotherQREncoder)
{
    TbcBarcodeQR source;
    source.SetEncoding(qrUTF8BOM);
    source.SetErrorLevels(ecQ);
    source.SetQRQuietZone(3);
    source.SetText(QStringLiteral("copy me"));
    TbcBarcodeQR target;
    // Assign must carry the encoding, level, quiet zone and text, and the two images must compare
    // equal.
    target.Assign(source);
    EXPECT_EQ(target.Encoding(), qrUTF8BOM);
    EXPECT_EQ(target.ErrorLevels(), ecQ);
    EXPECT_EQ(target.QRQuietZone(), 3);
    EXPECT_EQ(target.Text(), QStringLiteral("copy me"));
    EXPECT_EQ(target.Image(), source.Image());
}

// The fast mask search lays the symbol out once and flips the data modules per mask; it
// must agree with building each candidate whole, and ties go to the lower mask.
TEST(QREncoder, MaskSearchAgreesWithWholeBuildsAndPrefersTheLowerMaskOnTies)
{
    // Numeric, alphanumeric and byte texts, 200 bytes for a larger version, and the empty text.
    const QString texts[] = {QStringLiteral("12345"), QStringLiteral("HELLO WORLD"), QString(200, QLatin1Char('x')),
                             QStringLiteral("https://example.com/a?b=c"), QString()};
    for (const QString &text : texts) {
        for (TQRErrorLevels level : {ecL, ecM, ecQ, ecH}) {
            TReedSolomonEncoder rs;
            TQRCode code;
            const TErrorCorrectionLevel ec(level);
            ASSERT_EQ(TEncoder::Encode(text, qrAuto, ec, rs, code), TQREncodeResult::Ok);
            // Rebuild the final codewords the same way and score every mask whole.
            TQRSegment segment;
            TEncoder::ChooseSegment(text, qrAuto, segment);
            const TVersion &version = TVersion::ForNumber(code.Version);
            TBitArray bits;
            // Header: a 4-bit mode indicator, then the character count in the width that the mode
            // and version call for.
            bits.AppendBits(std::uint32_t(ModeIndicator(segment.Mode)), 4);
            bits.AppendBits(std::uint32_t(segment.CharacterCount), CharacterCountBits(segment.Mode, code.Version));
            TEncoder::AppendData(segment, bits);
            const int capacity = code.NumDataBytes * 8;
            // Up to four zero bits end the data, never past capacity. Zeros then fill to a byte
            // boundary, and pad bytes alternate starting with 0xEC, because pad begins at 0.
            for (int i = 0; i < 4 && bits.Size() < capacity; ++i)
                bits.AppendBit(false);
            while (bits.Size() % 8)
                bits.AppendBit(false);
            for (int pad = 0; bits.SizeInBytes() < code.NumDataBytes; pad ^= 1)
                bits.AppendByte(pad ? 0x11 : 0xEC);
            const TBitArray final =
                TEncoder::InterleaveWithECBytes(bits, code.NumTotalBytes, version.ECBlocksForLevel(ec), rs);
            int bestMask = -1, bestPenalty = 0;
            for (int mask = 0; mask < 8; ++mask) {
                TByteMatrix m;
                TMatrixUtil::BuildMatrix(final, ec, version, mask, m);
                const int penalty = TMaskUtil::CalculateMaskPenalty(m);
                // Only a strictly lower penalty replaces the best, so on a tie the lower mask
                // number stays. The encoder's choice must match that.
                if (bestMask < 0 || penalty < bestPenalty)
                    bestMask = mask, bestPenalty = penalty;
                if (mask == code.MaskPattern) {
                    // The whole build under the chosen mask must equal the encoder's matrix byte
                    // for byte.
                    EXPECT_EQ(m.Bytes(), code.Matrix.Bytes());
                }
            }
            EXPECT_EQ(code.MaskPattern, bestMask) << qPrintable(text);
            // Each module of the finished matrix must hold 0 or 1.
            for (std::uint8_t v : code.Matrix.Bytes())
                ASSERT_LE(v, 1); // every module set
        }
    }
}

TEST(QRMaskPenalty, RulesOnSmallMatrices)
{
    // Reads w * h characters row by row, where '1' is dark and anything else is light.
    auto matrix = [](int w, int h, const char *rows) {
        TByteMatrix m(w, h);
        for (int i = 0; i < w * h; ++i)
            m.Bytes()[std::size_t(i)] = rows[i] == '1' ? 1 : 0;
        return m;
    };
    // Rule 1: a run of 5 adds 3, each further module 1; columns count too.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(matrix(7, 1, "1111110")), 4 + 0);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(matrix(1, 6, "000001")), 3);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule1(matrix(4, 1, "0000")), 0);
    // Rule 2: overlapping 2 x 2 squares each count.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule2(matrix(3, 2, "111111")), 6);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule2(matrix(2, 2, "1011")), 0);
    // Rule 3: the finder-like run with four light modules after it, or before it, or
    // the symbol's edge counting as light.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(matrix(11, 1, "10111010000")), 40);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(matrix(11, 1, "00001011101")), 40);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(matrix(15, 1, "000010111010000")), 40); // at most 40 per place
    // Dark modules on both sides of the pattern, with no four light modules before or after it,
    // score nothing.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(matrix(13, 1, "1110111010111")), 0);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule3(matrix(7, 1, "1011101")), 40);
    // Rule 4: 1 only below 25 % or above 75 % dark; exactly 25 % rounds to 0.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(matrix(4, 1, "1000")), 0);
    // One dark in five is 20 %, below 25 %. Four in five, in the next pair, is 80 %, above 75 %.
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(matrix(5, 1, "10000")), 1);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(matrix(4, 1, "1110")), 0);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(matrix(5, 1, "11110")), 1);
    EXPECT_EQ(TMaskUtil::ApplyMaskPenaltyRule4(matrix(2, 1, "10")), 0);
}

TEST(QREncoder, SettersRebuildOnlyOnAcceptedChanges)
{
    TQRSymbolBuilder builder;
    builder.SetQuietZone(0);
    // HELLO fits version 1 at the default level. The 20 alphanumerics set later exceed the 10 that
    // version 1 holds at level H, so the version must grow.
    builder.SetData(QStringLiteral("HELLO"));
    const int version = builder.Version();
    EXPECT_EQ(version, 1);
    builder.SetErrorLevels(ecH);
    EXPECT_EQ(builder.ErrorLevels(), ecH);
    builder.SetEncoding(qrUTF8BOM);
    EXPECT_EQ(builder.Encoding(), qrUTF8BOM);
    builder.SetData(QString(20, QLatin1Char('Z')));
    EXPECT_GT(builder.Version(), 1);
}

namespace {

// The penalty rules walked module by module, the way they read, to hold the encoder's
// counting on whole words of bits to.
int ReferencePenalty(const TByteMatrix &m)
{
    const int w = m.Width();
    const int h = m.Height();
    // A line: n modules, at(i) dark; beyond the ends light.
    const auto line = [&](int n, auto at) {
        int runs = 0, finders = 0;
        for (int i = 0; i < n;) {
            int j = i;
            while (j < n && at(j) == at(i))
                ++j;
            if (j - i >= 5)
                runs += 3 + (j - i - 5);
            i = j;
        }
        // Positions outside the line read as light, which is how a pattern at the edge can count.
        const auto dark = [&](int i) { return i >= 0 && i < n && at(i); };
        const auto light4 = [&](int from) {
            for (int k = from; k < from + 4; ++k)
                if (dark(k))
                    return false;
            return true;
        };
        for (int s = 0; s + 7 <= n; ++s) {
            const bool pattern =
                dark(s) && !dark(s + 1) && dark(s + 2) && dark(s + 3) && dark(s + 4) && !dark(s + 5) && dark(s + 6);
            if (pattern && (light4(s - 4) || light4(s + 7)))
                ++finders;
        }
        return runs + 40 * finders;
    };
    // Rules 1 and 3 over every row and every column, then 3 for every 2 x 2 block of one colour.
    int total = 0;
    for (int y = 0; y < h; ++y)
        total += line(w, [&](int x) { return m.Get(x, y) == 1; });
    for (int x = 0; x < w; ++x)
        total += line(h, [&](int y) { return m.Get(x, y) == 1; });
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            if (m.Get(x, y) == m.Get(x + 1, y) && m.Get(x, y) == m.Get(x, y + 1) && m.Get(x, y) == m.Get(x + 1, y + 1))
                total += 3;
    // Rule 4 comes from the encoder itself, because it scores the dark share of the whole matrix,
    // not any line.
    return total + TMaskUtil::ApplyMaskPenaltyRule4(m);
}

} // namespace

TEST(QRMaskPenalty, MatchesTheRulesReadModuleByModule)
{
    // Sizes from a single module to the largest symbol, lines across word boundaries of the
    // counting, and matrices from sparse to dense, so runs and finder-like places of every
    // kind occur, also at the edges.
    const std::pair<int, int> sizes[] = {{1, 1}, {7, 1}, {1, 11}, {21, 21}, {29, 29}, {57, 57}, {60, 3}, {177, 177}};
    // The fixed seed draws the same matrices on every run. The shift drops the low bits of this
    // power-of-two linear congruential generator, whose periods are short.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // 177 is the width of version 40. 60 x 3 gives long rows with short columns.
    for (const auto &[w, h] : sizes) {
        for (const int densityPercent : {10, 50, 90}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + " at " + std::to_string(densityPercent) +
                         " %");
            TByteMatrix m(w, h);
            for (std::uint8_t &v : m.Bytes())
                v = next() % 100 < std::uint32_t(densityPercent) ? 1 : 0;
            EXPECT_EQ(TMaskUtil::CalculateMaskPenalty(m), ReferencePenalty(m));
        }
    }
}
