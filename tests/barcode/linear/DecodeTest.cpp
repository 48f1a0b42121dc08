// Round trips through real readers: each symbol drawn through DrawBarcode with a quiet zone
// at the four quarter turns, read by zxing-cpp in-process and by zbarimg from a PNG.
#include <gtest/gtest.h>

#include "LinearTestSupport.h"

namespace {

struct TDecodeCase {
    // Ids only label traces and are not in table order; 28 to 31 sit beside related cases.
    int Id;
    TbcBarcodeType Typ;
    const char *Text;
    const char *ZxingFormat; // nullptr: zxing cannot read the symbology
    // The text zxing returns, including any check digit the encoder added, such as "123457" for
    // "12345".
    const char *ZxingText;
    const char *ZbarLine;    // nullptr: zbar cannot read the symbology
    const char *SymbologyId; // checked when given
};

// The Code 39 check character stays in the data, as readers that do not validate it show.
// clang-format off
const TDecodeCase DecodeCases[] = {
    {1, bcCode_2_5_interleaved, "12345", "ITF", "123457", "I2/5:123457", "]I0"},
    {2, bcCode_2_5_interleaved, "00998877", "ITF", "00998877", "I2/5:00998877", nullptr},
    {3, bcCode39, "AB-12", "Code39", "AB-12H", "CODE-39:AB-12H", nullptr},
    {4, bcCode39, "*CODE 39 $/+%*", "Code39", "CODE 39 $/+%C", "CODE-39:CODE 39 $/+%C", nullptr},
    {5, bcCode39Extended, "ab", "Code39", "abH", "CODE-39:+A+BH", nullptr},
    {6, bcCode93, "TEST93", "Code93", "TEST93", "CODE-93:TEST93", nullptr},
    {7, bcCode93Extended, "Test-93.x", "Code93", "Test-93.x", "CODE-93:Test-93.x", nullptr},
    {8, bcCodeCodabar, "1234", "Codabar", "A1234B", "Codabar:A1234B", nullptr},
    {9, bcCodeCodabar, "C40156.-$:/+D", "Codabar", "C40156.-$:/+D", "Codabar:C40156.-$:/+D", nullptr},
    {10, bcCodeEAN8, "9638507", "EAN-8", "96385074", "EAN-8:96385074", nullptr},
    {11, bcCodeEAN8, "96385074", "EAN-8", "96385074", "EAN-8:96385074", nullptr},
    {12, bcCodeEAN13, "590123412345", "EAN-13", "5901234123457", "EAN-13:5901234123457", nullptr},
    {13, bcCodeEAN13, "4006381333931", "EAN-13", "4006381333931", "EAN-13:4006381333931", nullptr},
    {14, bcCodeUPC_A, "03600029145", "UPC-A", "036000291452", "EAN-13:0036000291452", nullptr},
    {28, bcCodeUPC_A, "036000291452", "UPC-A", "036000291452", "EAN-13:0036000291452", nullptr},
    {15, bcCodeUPC_E0, "654321", "UPC-E", "06543217", "EAN-13:0065100004327", nullptr},
    {16, bcCodeUPC_E0, "123453", "UPC-E", "01234531", "EAN-13:0012300000451", nullptr},
    {29, bcCodeUPC_E0, "6543217", "UPC-E", "06543217", "EAN-13:0065100004327", nullptr},
    {30, bcCodeEAN8, "99999995", "EAN-8", "99999995", "EAN-8:99999995", nullptr},
    {17, bcCodeUPC_E1, "123456", "UPC-E", "11234562", nullptr, nullptr},
    {18, bcCodeUPC_Supp2, "12", nullptr, nullptr, "EAN-2:12", nullptr},
    {19, bcCodeUPC_Supp5, "12345", nullptr, nullptr, "EAN-5:12345", nullptr},
    {31, bcCodeUPC_Supp5, "123451", nullptr, nullptr, "EAN-5:12345", nullptr},
    {20, bcCode128, "Auto 1234567 mixed", "Code128", "Auto 1234567 mixed", "CODE-128:Auto 1234567 mixed", "]C0"},
    {21, bcCode128, "abc\tdef", "Code128", "abc\tdef", "CODE-128:abc\tdef", nullptr},
    {22, bcCode128A, "UPPER_A", "Code128", "UPPER_A", "CODE-128:UPPER_A", nullptr},
    {23, bcCode128B, "&B;lower&A;UP", "Code128", "lowerUP", "CODE-128:lowerUP", nullptr},
    {24, bcCode128C, "&C;123456", "Code128", "123456", "CODE-128:123456", nullptr},
    {25, bcCodeEAN128, "0101234567890128&1;10ABC", "Code128", "0101234567890128\x1d" "10ABC", nullptr, "]C1"},
    {26, bcCodeEAN128C, "0101234567890128", "Code128", "0101234567890128", nullptr, "]C1"},
    {27, bcCodeEAN128B, "10abc", "Code128", "10abc", nullptr, "]C1"},
};
// clang-format on

} // namespace

TEST(LinearDecode, ZxingReadsEverySymbologyItKnows)
{
    for (const TDecodeCase &c : DecodeCases) {
        if (!c.ZxingFormat)
            continue;
        for (int angle : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << "case " << c.Id << " at " << angle);
            // The flag is true only for extended Code 39. With it zxing returns "abH" for case 5,
            // where zbar shows "+A+BH".
            const TZxingRead read = ZxingRead(RenderForScan(c.Typ, c.Text, angle), c.Typ == bcCode39Extended);
            ASSERT_TRUE(read.Found);
            EXPECT_EQ(read.Format, c.ZxingFormat);
            EXPECT_EQ(read.Text, c.ZxingText);
            // The symbology identifier is compared only in cases that give one.
            if (c.SymbologyId) {
                EXPECT_EQ(read.SymbologyId, c.SymbologyId);
            }
        }
    }
}

TEST(LinearDecode, ZbarReadsEverySymbologyItKnows)
{
    for (const TDecodeCase &c : DecodeCases) {
        if (!c.ZbarLine)
            continue;
        for (int angle : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << "case " << c.Id << " at " << angle);
            // zbar reads the same rendering from a PNG and returns one line per symbol found.
            const std::vector<std::string> lines = ZbarRead(RenderForScan(c.Typ, c.Text, angle));
            // Exactly one symbol must be found at each angle; the first line is printed when the
            // count is wrong.
            ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines[0]);
            EXPECT_EQ(lines[0], c.ZbarLine);
        }
    }
}

// A module width of two pixels is enough, as it is on a 203-dpi label printer.
TEST(LinearDecode, TwoPixelsPerModule)
{
    for (TbcBarcodeType typ : {bcCode128, bcCodeEAN13, bcCode39, bcCode93}) {
        SCOPED_TRACE(typ);
        // One 12-digit text suits all four symbologies. The last argument sets two pixels per
        // module, at angle 0 only.
        const TZxingRead read = ZxingRead(RenderForScan(typ, "590123412345", 0, 2));
        EXPECT_TRUE(read.Found);
    }
}
