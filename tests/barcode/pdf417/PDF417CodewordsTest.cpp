// The encoding core: segments, the three compactions, levels, layout, Reed-Solomon and row
// indicators, against worked examples of the standard and values computed by hand.
#include "barcode/pdf417/PDF417Compaction.h"
#include "barcode/pdf417/PDF417Encoder.h"
#include "barcode/pdf417/PDF417Layout.h"
#include "barcode/pdf417/PDF417ReedSolomon.h"
#include "barcode/pdf417/PDF417Segments.h"
#include "tests/support/RefusalSupport.h"

#include <QString>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace PDF417;

namespace {

// Reading the bytes as unsigned makes 0x80 and above arrive as 128 to 255 rather than negative
// chars.
const std::uint8_t *U8(const QByteArray &b)
{
    return reinterpret_cast<const std::uint8_t *>(b.constData());
}

// Segments written as "T0-5 N5-18".
std::string SegmentsOf(const QByteArray &bytes, PDF417CompactionMode mode)
{
    TSegmentList list;
    // The segmenter decides text, numeric and byte runs under the given mode before anything is
    // compacted.
    SegmentBytes(U8(bytes), int(bytes.size()), mode, list);
    std::string out;
    for (int i = 0; i < list.Size(); ++i) {
        const Segment &s = *list.Get(i);
        if (!out.empty())
            out += ' ';
        // Each entry reads type, start, '-', end, with an exclusive end: "12345678" is N0-8, eight
        // bytes.
        out += s._type + std::to_string(s._start) + '-' + std::to_string(s._end);
    }
    return out;
}

// Data codewords after the length descriptor.
std::vector<int> DataOf(const QByteArray &bytes, PDF417CompactionMode mode)
{
    TSegmentList list;
    SegmentBytes(U8(bytes), int(bytes.size()), mode, list);
    // One placeholder stands where the length descriptor goes, so compaction appends as it would
    // in a real codeword list; it is dropped on return.
    std::vector<int> cw{0};
    CompactSegments(U8(bytes), list, cw);
    return {cw.begin() + 1, cw.end()};
}

// The refusal `f` raises, as a tag; empty when it raises nothing.
QString MessageOf(const std::function<void()> &f)
{
    // Only EBarcodeError is turned into a tag; any other exception escapes and fails the test.
    try {
        f();
    } catch (const EBarcodeError &e) {
        return QString::fromStdString(brxtest::RefusalTag(e.Refusal()));
    }
    return {};
}

// Short names keep the case tables narrow.
constexpr auto Auto = PDF417CompactionMode::AutoCompaction;
constexpr auto Text = PDF417CompactionMode::TextComp;
constexpr auto Num = PDF417CompactionMode::Numeric;
constexpr auto Bin = PDF417CompactionMode::Binary;

} // namespace

struct TSegmentCase {
    const char *name;
    QByteArray bytes;
    PDF417CompactionMode mode;
    const char *expected;
};

// Case 3 against case 1 shows that digits alone need eight to become numeric. Cases 4 and 5 show
// that after text they need thirteen.
TEST(PDF417Segments, RunsAndMergesFollowTheRules)
{
    const TSegmentCase cases[] = {
        {"1 eight digits alone are numeric", "12345678", Auto, "N0-8"},
        {"2 twelve digits alone are numeric", "123456789012", Auto, "N0-12"},
        {"3 seven digits alone stay text", "1234567", Auto, "T0-7"},
        {"4 twelve digits after text stay text", "AB123456789012", Auto, "T0-14"},
        {"5 thirteen digits after text are numeric", "AB1234567890123", Auto, "T0-2 N2-15"},
        {"6 digit run between texts", "AB1234567890123CD", Auto, "T0-2 N2-15 T15-17"},
        {"7 lone byte between texts joins them",
         "ABCDE\x80"
         "FGHIJ",
         Auto, "T0-11"},
        {"8 lone byte between two short texts",
         "A\x80"
         "B",
         Auto, "B0-3"},
        {"9 lone byte between texts of 1 and 2",
         "A\x80"
         "BC",
         Auto, "T0-4"},
        {"10 long text swallows a lone byte",
         "\x80"
         "ABCDEFGH",
         Auto, "T0-9"},
        {"11 two bytes before a long text",
         "\x80\x81"
         "ABCDEFGH",
         Auto, "B0-2 T2-10"},
        {"12 bytes swallow a short text",
         "\x80\x81"
         "AB\x82\x83",
         Auto, "B0-6"},
        {"13 short text before bytes", "ABCD\x80\x81", Auto, "B0-6"},
        {"14 five characters of text are kept", "ABCDE\x80\x81", Auto, "T0-5 B5-7"},
        {"15 control bytes are bytes", QByteArray("\x01\x02\x03", 3), Auto, "B0-3"},
        {"16 tab, LF, CR are text", "A\tB\nC\rD", Auto, "T0-7"},
        {"17 fixed text", "12345678", Text, "T0-8"},
        {"18 fixed binary", "ABC", Bin, "B0-3"},
        {"19 fixed numeric of digits", "0042", Num, "N0-4"},
        {"20 numeric with letters segments itself", "AB12", Num, "T0-4"},
    };
    // Each failure reports the case name, so the numbered tables can be matched to the failing
    // entry.
    for (const TSegmentCase &c : cases)
        EXPECT_EQ(SegmentsOf(c.bytes, c.mode), c.expected) << c.name;
}

struct TCodewordCase {
    const char *name;
    QByteArray bytes;
    PDF417CompactionMode mode;
    std::vector<int> expected;
};

TEST(PDF417Compaction, CodewordsOfEachMode)
{
    // Text starts with no latch; only after another mode is 900 needed (case 26). For "PDF417",
    // P=15 and D=3 give 15 * 30 + 3 = 453, F with the mixed latch 28 gives 178, the digits give 4
    // * 30 + 1 = 121, and 7 padded with 29 gives 239. For "Ab", A=0 with the lower latch 27 gives
    // 27, and b=1 padded gives 59.
    const TCodewordCase cases[] = {
        // Text: pairs 30 x a + b, odd counts completed with 29.
        {"1 the standard's PDF417 example", "PDF417", Auto, {453, 178, 121, 239}},
        {"2 latch to lower", "Ab", Text, {27, 59}},
        {"3 single capital in lower is shifted", "aBc", Text, {810, 811, 89}},
        {"4 three capitals latch back to alpha", "aBCD", Text, {810, 868, 32, 119}},
        {"5 single punctuation is shifted", "A;B", Text, {29, 1}},
        {"6 punctuation run is latched, al returns", "A;<>B", Text, {28, 750, 32, 871}},
        {"7 byte shift after an odd count",
         "A\x80"
         "B",
         Text,
         {29, 913, 128, 59}},
        {"8 mixed, then lower", "1,a", Text, {841, 417, 29}},
        {"9 mixed to alpha", "1A", Text, {841, 840}},
        {"10 mixed latches punctuation", "1;;;", Text, {841, 750, 0}},
        {"11 mixed shifts punctuation", "1;2", Text, {841, 870, 89}},
        {"12 space stays in lower", "a b", Text, {810, 781}},
        {"13 line feed is punctuation only", "\n", Text, {885}},
        {"14 tab goes to mixed", "\t", Text, {852}},
        {"15 byte shift on an even count", "AB\x80", Text, {1, 913, 128}},
        // Numeric: latch 902, "1" + digits in base 900.
        {"16 default text", "12345678", Auto, {902, 138, 628, 478}},
        {"17 thirteen digits after text", "AB1234567890123", Auto, {1, 902, 17, 110, 836, 811, 223}},
        {"18 leading zeros survive", "0", Num, {902, 10}},
        {"19 one full group of 44",
         QByteArray(44, '0'),
         Num,
         {902, 437, 111, 716, 132, 444, 118, 179, 92, 496, 847, 486, 144, 523, 411, 100}},
        {"20 45 digits make a second group",
         QByteArray(45, '0'),
         Num,
         {902, 437, 111, 716, 132, 444, 118, 179, 92, 496, 847, 486, 144, 523, 411, 100, 10}},
        // Byte: 924 for whole groups of six, else 901; 6 bytes in 5 codewords.
        {"21 six bytes", "\x80\x81\x82\x83\x84\x85", Auto, {924, 215, 318, 502, 193, 33}},
        {"22 seven bytes", "\x80\x81\x82\x83\x84\x85\x86", Auto, {901, 215, 318, 502, 193, 33, 134}},
        {"23 bytes around a short text",
         "\x80\x81"
         "AB\x82\x83",
         Auto,
         {924, 215, 317, 50, 571, 439}},
        {"24 text then bytes", "ABCD\x80\x81", Auto, {924, 109, 326, 368, 144, 193}},
        {"25 fewer than six bytes", "ABC", Bin, {901, 65, 66, 67}},
        {"26 text latch after bytes",
         "\x80\x81"
         "ABCDEFGH",
         Auto,
         {901, 128, 129, 900, 1, 63, 125, 187}},
    };
    // The descriptor is cut off by DataOf, so each expected list begins with the first data
    // codeword.
    for (const TCodewordCase &c : cases)
        EXPECT_EQ(DataOf(c.bytes, c.mode), c.expected) << c.name;
}

TEST(PDF417Compaction, DataBeyond926CodewordsIsTooBig)
{
    // 61 groups of 44 digits (915) + latch + 9 for the last 26 digits + descriptor = 926.
    struct {
        const char *name;
        QByteArray bytes;
        PDF417CompactionMode mode;
        bool fits;
    } cases[] = {
        {"1 numeric at the limit", QByteArray(61 * 44 + 26, '7'), Auto, true},
        {"2 numeric one codeword over", QByteArray(61 * 44 + 27, '7'), Auto, false},
        // 184 groups (920) + 4 singles + latch + descriptor = 926.
        {"3 bytes at the limit", QByteArray(1108, '\x90'), Auto, true},
        // 920 + 5 + latch + descriptor = 927: the latch must count.
        {"4 bytes one codeword over", QByteArray(1109, '\x90'), Auto, false},
        // Pairs of capitals: 925 codewords of text after the descriptor.
        {"5 text at the limit", QByteArray(1850, 'A'), Auto, true},
        {"6 text one codeword over", QByteArray(1852, 'A'), Auto, false},
    };
    // A refusal is wanted only for the cases that do not fit; the fitting ones must raise nothing
    // at all.
    for (const auto &c : cases) {
        // EncodeBytes runs with an empty layout request, so only the codeword count can refuse.
        const QString message = MessageOf([&] { EncodeBytes(U8(c.bytes), int(c.bytes.size()), false, c.mode, {}); });
        EXPECT_EQ(message, c.fits ? QString() : QStringLiteral("TextTooBig(PDF417)")) << c.name;
    }
}

TEST(PDF417Encoding, InputLimitsRaiseTheirMessages)
{
    // Empty input is refused before any segmenting.
    EXPECT_EQ(MessageOf([] { EncodeText(u"", PDF417CompactionMode::AutoCompaction, {}); }),
              QStringLiteral("EmptyText(PDF417)"));
    // Refused by length before any compaction, even as digits that would compact well.
    const QString big(5421, QLatin1Char('1'));
    EXPECT_EQ(MessageOf([&] { EncodeText(big, PDF417CompactionMode::AutoCompaction, {}); }),
              QStringLiteral("TextTooBig(PDF417)"));
    // Counted in UTF-8 bytes: 1807 Chinese characters are 5421 bytes.
    const QString chinese(1807, QChar(0x4E2D));
    // Each of these characters is three UTF-8 bytes, so 1807 of them reach the same 5421 as the
    // digit string above.
    EXPECT_EQ(MessageOf([&] { EncodeText(chinese, PDF417CompactionMode::AutoCompaction, {}); }),
              QStringLiteral("TextTooBig(PDF417)"));
}

TEST(PDF417Encoding, WideCharactersGoAsUtf8AfterEci26)
{
    // TextBytes reports through the flag whether it fell back to UTF-8. Text that fits in one byte
    // per character comes out as single bytes (ü as 0xFC) with the flag cleared.
    bool utf8 = true;
    EXPECT_EQ(TextBytes(u"Gr\u00fc\u00dfe", &utf8), QByteArray("Gr\xfc\xdf"
                                                               "e"));
    EXPECT_FALSE(utf8);
    EXPECT_EQ(TextBytes(u"\u4e2d\u6587", &utf8), QByteArray("\xe4\xb8\xad\xe6\x96\x87"));
    EXPECT_TRUE(utf8);

    const TSymbol latin = EncodeText(u"Gr\u00fc\u00dfe", PDF417CompactionMode::AutoCompaction, {});
    // Codewords[1] is the first codeword after the length descriptor; one-byte text goes straight
    // into compaction.
    EXPECT_NE(latin.Codewords[1], kEci);
    const TSymbol wide = EncodeText(u"\u4e2d\u6587", PDF417CompactionMode::AutoCompaction, {});
    ASSERT_GE(wide.Codewords.size(), 4u);
    // The UTF-8 bytes follow 927 and 26 at the front of the data.
    EXPECT_EQ(wide.Codewords[1], 927);
    EXPECT_EQ(wide.Codewords[2], 26);
    EXPECT_EQ(wide.Codewords[3], 924); // six UTF-8 bytes
}

TEST(PDF417ReedSolomon, GeneratorCoefficientsOfTheStandard)
{
    // Level 0 has a generator of degree 2, so it has two coefficients.
    EXPECT_EQ(GeneratorCoefficient(0, 0), 27);
    EXPECT_EQ(GeneratorCoefficient(0, 1), 917);
    const int level1[] = {522, 568, 723, 809};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(GeneratorCoefficient(1, j), level1[j]);
    // Level 8: 512 coefficients; the constant term is the product of all roots 3^1..3^512.
    int product = 1;
    int root = 1;
    for (int i = 0; i < 512; ++i) {
        root = root * 3 % kPrime;
        product = product * root % kPrime;
    }
    EXPECT_EQ(GeneratorCoefficient(8, 0), product);
}

TEST(PDF417ReedSolomon, CodewordsAreRootsOfTheGenerator)
{
    // A correct codeword polynomial c(x) (data then EC, highest degree first) vanishes at
    // every root 3^i of the generator, for every level.
    std::vector<int> data{0, 453, 178, 121, 239, 900, 900, 17, 928, 0, 1};
    // Every level from 0 to kMaxErrorLevel is checked, so each count of error codewords is
    // covered.
    for (int level = 0; level <= kMaxErrorLevel; ++level) {
        // The descriptor counts itself: 11 codewords here.
        data[0] = int(data.size());
        const int k = ErrorCodewordCount(level);
        std::vector<int> all = data;
        all.resize(data.size() + std::size_t(k));
        // The error codewords are written right after the data in all, giving the full polynomial.
        ComputeErrorCodewords(data.data(), int(data.size()), level, all.data() + data.size());
        // root is multiplied by 3 at each pass, so pass i checks 3^i.
        int root = 1;
        for (int i = 1; i <= k; ++i) {
            root = root * 3 % kPrime;
            long long v = 0;
            // Horner's rule with a reduction at each step keeps v below kPrime, so v * root cannot
            // overflow a long long.
            for (int c : all)
                v = (v * root + c) % kPrime;
            // ASSERT stops at the first root that fails, naming its level and index.
            ASSERT_EQ(v, 0) << "level " << level << " root " << i;
        }
    }
}

// columns, rows and level are what ChooseLayout must return for dataCount under the request.
struct TLayoutCase {
    const char *name;
    int dataCount;
    TLayoutRequest request;
    int columns, rows, level;
};

// The defaults match the encoder object's own: automatic correction, aspect 0.5, 2 x 8 pixel
// modules.
TLayoutRequest Req(int columns, int rows, PDF417ErrorCorrection ec = PDF417ErrorCorrection::AutoCorr,
                   double aspect = 0.5, int pw = 2, int ph = 8)
{
    return {columns, rows, ec, aspect, pw, ph};
}

TEST(PDF417Layout, ColumnsRowsAndLevels)
{
    using EC = PDF417ErrorCorrection;
    // Case 4: a 5 x 10 grid holds 50 codewords. Level 4 leaves room for the 5 data codewords, and
    // the grid keeps it even when level 0 is asked for (case 5). Case 14: 926 data codewords plus
    // level 0's two error codewords make 928, exactly 16 x 58.
    const TLayoutCase cases[] = {
        {"1 default text", 5, Req(0, 0), 1, 13, 2},
        {"2 columns alone are automatic", 5, Req(5, 0), 1, 13, 2},
        {"3 rows alone are automatic", 5, Req(0, 40), 1, 13, 2},
        {"4 fixed grid fills with level 4", 5, Req(5, 10), 5, 10, 4},
        {"5 fixed grid, level 0 asked", 5, Req(5, 10, EC::Level0), 5, 10, 4},
        {"6 too large grid falls back wide", 5, Req(30, 90), 29, 32, 8},
        {"7 too large grid falls back narrow", 5, Req(10, 95), 10, 90, 8},
        {"8 narrow fallback", 5, Req(21, 45), 16, 58, 8},
        {"9 small grid widens from its rows", 100, Req(1, 3), 30, 4, 3},
        {"10 level 8 on a short text", 5, Req(0, 0, EC::Level8), 14, 37, 8},
        {"11 auto level 3 above 40", 41, Req(0, 0), 4, 15, 3},
        {"12 auto level 4 above 160", 161, Req(0, 0), 8, 25, 4},
        {"13 auto level 5 above 320", 321, Req(0, 0), 12, 33, 5},
        {"14 full data keeps level 0", 926, Req(0, 0), 16, 58, 0},
        {"15 a wide aspect ratio", 50, Req(0, 0, EC::AutoCorr, 0.1), 12, 6, 3},
    };
    for (const TLayoutCase &c : cases) {
        const TLayout l = ChooseLayout(c.dataCount, c.request);
        EXPECT_EQ(l.Columns, c.columns) << c.name;
        EXPECT_EQ(l.Rows, c.rows) << c.name;
        EXPECT_EQ(l.ErrorLevel, c.level) << c.name;
        // These two checks hold for every case: the grid never exceeds the maximum, and data plus
        // error codewords always fit in it.
        EXPECT_LE(l.Columns * l.Rows, kMaxCodewords) << c.name;
        EXPECT_LE(c.dataCount + ErrorCodewordCount(l.ErrorLevel), l.Columns * l.Rows) << c.name;
    }
}

TEST(PDF417Layout, AspectRatioIsClampedOnlyByTheAutomaticLayout)
{
    // The automatic layout clamps the ratio to 0.001 to 1000 and turns NaN into the low end.
    EXPECT_DOUBLE_EQ(ChooseLayout(5, Req(0, 0, PDF417ErrorCorrection::AutoCorr, 0.0)).AspectRatio, 0.001);
    EXPECT_DOUBLE_EQ(ChooseLayout(5, Req(0, 0, PDF417ErrorCorrection::AutoCorr, 5000.0)).AspectRatio, 1000.0);
    EXPECT_DOUBLE_EQ(ChooseLayout(5, Req(0, 0, PDF417ErrorCorrection::AutoCorr, std::nan(""))).AspectRatio, 0.001);
    // A fixed grid keeps the ratio as given, 0.0 included.
    EXPECT_DOUBLE_EQ(ChooseLayout(5, Req(5, 10, PDF417ErrorCorrection::AutoCorr, 0.0)).AspectRatio, 0.0);
    // Odd pixel sizes give no number; the layout still stays in range.
    const TLayout odd = ChooseLayout(300, Req(0, 0, PDF417ErrorCorrection::AutoCorr, 0.5, 2, -8));
    EXPECT_GE(odd.Columns, 1);
    EXPECT_LE(odd.Columns * odd.Rows, kMaxCodewords);
}

TEST(PDF417Rows, IndicatorsCarryRowsColumnsAndLevel)
{
    // 13 rows, 1 column, level 2: (rows - 1) div 3 = 4, 3 x level + (rows - 1) mod 3 = 6.
    const int expected[][2] = {{4, 0}, {6, 4}, {0, 6}, {34, 30}, {36, 34}, {30, 36}, {64, 60}};
    // Rows cycle through three clusters. Row 0 carries the row group (4) on the left and columns -
    // 1 (0) on the right, row 1 carries 6 and 4, and row 2 carries 0 and 6. Row 3 starts the next
    // group, adding 30.
    for (int r = 0; r < 7; ++r) {
        EXPECT_EQ(LeftRowIndicator(r, 13, 1, 2), expected[r][0]) << r;
        EXPECT_EQ(RightRowIndicator(r, 13, 1, 2), expected[r][1]) << r;
    }
    // The last of 90 rows in 30 columns at level 8 stays a codeword value.
    EXPECT_EQ(LeftRowIndicator(89, 90, 30, 8), 870 + 29);
    EXPECT_EQ(RightRowIndicator(89, 90, 30, 8), 870 + 24 + 2);
}

TEST(PDF417Encoding, DefaultTextSymbol)
{
    const TSymbol s = EncodeText(u"12345678", PDF417CompactionMode::AutoCompaction, {});
    EXPECT_EQ(s.Columns, 1);
    EXPECT_EQ(s.Rows, 13);
    EXPECT_EQ(s.Width, 86);
    EXPECT_EQ(s.ErrorLevel, 2);
    // Five codewords: the descriptor, latch 902 and three numeric codewords. The eight error
    // codewords of level 2 fill the 1 x 13 grid to 13.
    EXPECT_EQ(s.DataCount, 5); // no pads
    EXPECT_EQ(s.Codewords.size(), 13u);
    EXPECT_EQ(std::vector<int>(s.Codewords.begin(), s.Codewords.begin() + 5),
              (std::vector<int>{5, 902, 138, 628, 478}));
    // 86 module columns pack into (86 + 7) / 8 = 11 bytes per row, over 13 rows.
    EXPECT_EQ(s.Image.size(), 13 * 11);
}

TEST(PDF417Encoding, FixedGridIsPadded)
{
    const TLayoutRequest grid = Req(5, 10);
    const TSymbol s = EncodeText(u"12345678", PDF417CompactionMode::AutoCompaction, grid);
    EXPECT_EQ(s.ErrorLevel, 4);
    EXPECT_EQ(s.DataCount, 18);
    // The descriptor counts the data and the pads: 5 + 13 = 18.
    EXPECT_EQ(s.Codewords[0], 18);
    // Positions 5 to 17 hold the pad codeword 900, between the data and the error codewords.
    for (int i = 5; i < 18; ++i)
        EXPECT_EQ(s.Codewords[std::size_t(i)], 900) << i;
}
