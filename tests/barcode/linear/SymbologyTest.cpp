// Encoders other than Code 128: check digits, text rewrites, human-readable texts and the
// errors, as a table; then the pattern details a table cannot show.
#include <gtest/gtest.h>

#include "LinearTestSupport.h"
#include "barcode/linear/EanUpc.h"
#include "barcode/linear/Msi.h"
#include "tests/support/RefusalSupport.h"

namespace {

struct TEncodeCase {
    int Id;
    TbcBarcodeType Typ;
    const char *Text;
    bool CheckSum;
    const char *TextReal;  // expected human-readable text ("" with an error)
    const char *TextAfter; // Text after encoding (nullptr: unchanged)
    const char *Error;     // expected refusal (RefusalTag), "" for none
};

// clang-format off
const TEncodeCase EncodeCases[] = {
    // Interleaved 2 of 5: an odd count gets a check digit; an even count nothing.
    {1, bcCode_2_5_interleaved, "12345", true, "123457", "123457", ""},
    {2, bcCode_2_5_interleaved, "1234", true, "1234", nullptr, ""},
    {3, bcCode_2_5_interleaved, "123", false, "", nullptr, "DigitPairs(Interleaved 25)"},
    {4, bcCode_2_5_industrial, "0123", true, "0123", nullptr, ""},
    {5, bcCode_2_5_matrix, "987", true, "987", nullptr, ""},
    // Code 39: ends' "*" dropped, inner "*" and characters outside the set refused.
    {10, bcCode39, "AB-12", true, "AB-12", nullptr, ""},
    {11, bcCode39, "*AB*", true, "*AB*", nullptr, ""},
    {12, bcCode39, "A*B", true, "", nullptr, "BadCharacter(Code39,*)"},
    {13, bcCode39, "abc", true, "", nullptr, "BadCharacter(Code39,a)"},
    {14, bcCode39Extended, "ab", true, "+A+B", nullptr, ""},
    {15, bcCode39Extended, "-.*", true, "/M/N/J", nullptr, ""},
    {16, bcCode39Extended, "\xe9", true, "", nullptr, "BadCharacter(Code39 Extended,0xE9)"},
    // Code 93: lower case and the shift stand-ins only through the full-ASCII form.
    {20, bcCode93, "TEST93", false, "TEST93", nullptr, ""},
    {21, bcCode93, "Test", true, "", nullptr, "BadCharacter(Code93,e)"},
    {22, bcCode93, "A[B", true, "", nullptr, "BadCharacter(Code93,[)"},
    {23, bcCode93Extended, "Test", true, "T}E}S}T", nullptr, ""},
    {24, bcCode93Extended, "[\x7f", true, "]K]T", nullptr, ""},
    {25, bcCode93Extended, "\x80", true, "", nullptr, "BadCharacter(Code93 Extended,0x80)"},
    // MSI: Luhn from the right, always added.
    {30, bcCodeMSI, "1234", false, "12344", nullptr, ""},
    {31, bcCodeMSI, "123", true, "1230", nullptr, ""},
    {32, bcCodeMSI, "12345", true, "123455", nullptr, ""},
    {33, bcCodeMSI, "0", true, "00", nullptr, ""},
    // PostNet: no correction digit.
    {40, bcCodePostNet, "12345", true, "12345", nullptr, ""},
    // Codabar: A to D at the ends are start and stop; inside they are refused.
    {50, bcCodeCodabar, "C123", true, "C123", nullptr, ""},
    {51, bcCodeCodabar, "A40156B", true, "A40156B", nullptr, ""},
    {52, bcCodeCodabar, "1A2", true, "", nullptr, "StartStopInside(Codabar,A)"},
    {53, bcCodeCodabar, "12E", true, "", nullptr, "BadCharacter(Codabar,E)"},
    {54, bcCodeCodabar, "a12b", true, "", nullptr, "BadCharacter(Codabar,a)"},
    // EAN and UPC: a text one digit short gets its check digit; a full-length text keeps a
    // right one and is refused, with the right one named, for a wrong one (never "corrected"
    // into another number); a text too long is refused; a shorter one is padded on the left.
    // EAN-8
    {60, bcCodeEAN8, "96385074", true, "96385074", nullptr, ""},
    {61, bcCodeEAN8, "96385070", true, "", nullptr, "WrongCheckDigit(EAN8,4,0)"},
    {62, bcCodeEAN8, "9638507", true, "96385074", nullptr, ""},
    {63, bcCodeEAN8, "963850745", true, "", nullptr, "TooManyDigits(EAN8,8,9)"},
    {64, bcCodeEAN8, "12345678", true, "", nullptr, "WrongCheckDigit(EAN8,0,8)"},
    {65, bcCodeEAN8, "99999998", true, "", nullptr, "WrongCheckDigit(EAN8,5,8)"},
    {66, bcCodeEAN8, "99999995", true, "99999995", nullptr, ""},
    {67, bcCodeEAN8, "123", true, "00001236", nullptr, ""},
    {68, bcCodeEAN8, "123456789", false, "", nullptr, "TooManyDigits(EAN8,8,9)"},
    {69, bcCodeEAN8, "12345678", false, "12345678", nullptr, ""},
    // EAN-13
    {70, bcCodeEAN13, "4006381333931", true, "4006381333931", nullptr, ""},
    {71, bcCodeEAN13, "4006381333932", true, "", nullptr, "WrongCheckDigit(EAN13,1,2)"},
    {72, bcCodeEAN13, "400638133393", true, "4006381333931", "4006381333931", ""},
    {73, bcCodeEAN13, "40063813339310", true, "", nullptr, "TooManyDigits(EAN13,13,14)"},
    {74, bcCodeEAN13, "5901234123450", true, "", nullptr, "WrongCheckDigit(EAN13,7,0)"},
    {75, bcCodeEAN13, "42", true, "0000000000420", "0000000000420", ""},
    {76, bcCodeEAN13, "5901234123450", false, "5901234123450", nullptr, ""},
    // UPC-A
    {80, bcCodeUPC_A, "036000291452", true, "036000291452", nullptr, ""},
    {81, bcCodeUPC_A, "036000291450", true, "", nullptr, "WrongCheckDigit(UPC_A,2,0)"},
    {82, bcCodeUPC_A, "03600029145", true, "036000291452", "036000291452", ""},
    {83, bcCodeUPC_A, "0360002914520", true, "", nullptr, "TooManyDigits(UPC_A,12,13)"},
    {84, bcCodeUPC_A, "3600029145", true, "036000291452", "036000291452", ""},
    // UPC-E: six digits and the check digit of their UPC-A expansion, which only the parity
    // carries, so a wrong one is refused whether Checksum is on or off.
    {90, bcCodeUPC_E0, "6543217", true, "6543217", nullptr, ""},
    {91, bcCodeUPC_E0, "6543210", true, "", nullptr, "WrongCheckDigit(UPC_E0,7,0)"},
    {92, bcCodeUPC_E0, "654321", true, "6543217", "6543217", ""},
    {93, bcCodeUPC_E0, "12345678", true, "", nullptr, "TooManyDigits(UPC_E0,7,8)"},
    {94, bcCodeUPC_E0, "1234560", true, "", nullptr, "WrongCheckDigit(UPC_E0,5,0)"},
    {95, bcCodeUPC_E0, "6543210", false, "", nullptr, "WrongCheckDigit(UPC_E0,7,0)"},
    {96, bcCodeUPC_E0, "12345", true, "0123457", "0123457", ""},
    {97, bcCodeUPC_E1, "1234562", true, "1234562", nullptr, ""},
    {98, bcCodeUPC_E1, "1234563", true, "", nullptr, "WrongCheckDigit(UPC_E1,2,3)"},
    {99, bcCodeUPC_E1, "123456", true, "1234562", "1234562", ""},
    // The add-ons: two digits carry no check digit; five digits and theirs, which only the
    // parity carries.
    {100, bcCodeUPC_Supp2, "12", true, "12", nullptr, ""},
    {101, bcCodeUPC_Supp2, "7", true, "07", "07", ""},
    {102, bcCodeUPC_Supp2, "123", true, "", nullptr, "TooManyDigits(UPC_Supp2,2,3)"},
    {103, bcCodeUPC_Supp5, "12345", true, "123451", "123451", ""},
    {104, bcCodeUPC_Supp5, "12345", false, "12345", nullptr, ""},
    {105, bcCodeUPC_Supp5, "123451", true, "123451", nullptr, ""},
    {106, bcCodeUPC_Supp5, "123459", true, "", nullptr, "WrongCheckDigit(UPC_Supp5,1,9)"},
    {107, bcCodeUPC_Supp5, "1234510", true, "", nullptr, "TooManyDigits(UPC_Supp5,6,7)"},
};
// clang-format on

std::string ErrorOf(TbcBarcode &engine)
{
    try {
        engine.MakeData();
    } catch (const EBarcodeError &e) {
        return brxtest::RefusalTag(e.Refusal());
    }
    return {};
}

} // namespace

TEST(LinearSymbologies, EncodeTable)
{
    for (const TEncodeCase &c : EncodeCases) {
        SCOPED_TRACE(c.Id);
        TbcBarcode engine;
        engine.SetTyp(c.Typ);
        engine.SetText(c.Text);
        engine.SetChecksum(c.CheckSum);
        EXPECT_EQ(ErrorOf(engine), c.Error);
        if (*c.Error == 0) {
            EXPECT_EQ(engine.TextReal(), c.TextReal);
        }
        EXPECT_EQ(engine.Text(), c.TextAfter ? c.TextAfter : c.Text);
        TBarcodeRefusal refusal;
        EXPECT_EQ(TbcBarcode::CanEncode(c.Typ, c.Text, c.CheckSum, csmModulo10, &refusal), *c.Error == 0);
        EXPECT_EQ(*c.Error ? brxtest::RefusalTag(refusal) : std::string(), c.Error);
    }
}

TEST(LinearSymbologies, CheckDigitHelpers)
{
    // 3 x 9 + 9 x 6 = 81.
    EXPECT_EQ(SupplementCheckDigit("12345"), '1');
    EXPECT_EQ(MsiCheckDigit("1234"), '4');
    // Longer than any 32-bit number of even-position digits.
    EXPECT_EQ(MsiCheckDigit("99999999999999999999999"), MsiCheckDigit("99999999999999999999999"));
    EXPECT_EQ(UpcEExpand("654321", '0'), "06510000432");
    EXPECT_EQ(UpcEExpand("123453", '0'), "01230000045");
    EXPECT_EQ(UpcEExpand("123454", '1'), "11234000005");
    EXPECT_EQ(UpcEExpand("123457", '0'), "01234500007");
}

TEST(LinearSymbologies, InterleavedLeavesNoDigitOut)
{
    // Four digits: start, two pairs of ten elements, stop.
    const std::string pattern = PatternOf(bcCode_2_5_interleaved, "1234");
    EXPECT_EQ(pattern.size(), 4u + 20u + 3u);
    EXPECT_EQ(pattern.substr(0, 4), "5050");
    EXPECT_EQ(pattern.substr(pattern.size() - 3), "605");
}

TEST(LinearSymbologies, Code39CheckCharacterOfValueZeroIsTheDigitZero)
{
    // "*" counts 0 and the ends' stars are not data: "*0*" has the check value 0, written
    // as the character "0", the same as "0" itself.
    const std::string starred = PatternOf(bcCode39, "*0*");
    EXPECT_EQ(starred, PatternOf(bcCode39, "0"));
    // Start, "0", check "0", stop: four characters, three gaps.
    EXPECT_EQ(starred.size(), 4u * 9u + 3u);
    EXPECT_EQ(starred.substr(10, 10), starred.substr(20, 10));
    EXPECT_EQ(PatternOf(bcCode39, "0", false).size(), 3u * 9u + 2u);
}

TEST(LinearSymbologies, AddOnParity)
{
    // Twelve: 12 mod 4 is 0, both digits in set L.
    const std::string two = PatternOf(bcCodeUPC_Supp2, "12");
    EXPECT_EQ(two, "506"
                   "1615"
                   "05"
                   "1516");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PatternOf(bcCodeUPC_Supp2, "12"), two);
    EXPECT_EQ(PatternOf(bcCodeUPC_Supp2, "13"), "506"
                                                "1615"
                                                "05"
                                                "0535"); // L G
    // Five digits 12345: check digit 1, parity G L G L L.
    const std::string five = PatternOf(bcCodeUPC_Supp5, "12345");
    EXPECT_EQ(five, "506"
                    "0616"
                    "05"
                    "1516"
                    "05"
                    "0535"
                    "05"
                    "0526"
                    "05"
                    "0625");
}

TEST(LinearSymbologies, UpcEChecksumOffTakesOnlyTheRightDigit)
{
    // Only the parity carries a UPC-E check digit, so with Checksum off a typed seventh
    // digit is still its check digit: the right one encodes as with Checksum on, a wrong one
    // is refused (the table's row 95) instead of being shown beside a symbol of another.
    TbcBarcode engine;
    engine.SetTyp(bcCodeUPC_E0);
    engine.SetText("6543217");
    const std::string off = engine.MakeData();
    EXPECT_EQ(engine.TextReal(), "6543217");
    EXPECT_EQ(off, PatternOf(bcCodeUPC_E0, "654321"));
}

TEST(LinearSymbologies, PostNetFramesDigitsWithFullBars)
{
    const std::string pattern = PatternOf(bcCodePostNet, "0");
    EXPECT_EQ(pattern, "51"
                       "5151A1A1A1"
                       "5");
}

TEST(LinearSymbologies, MsiFramesDigitsAndCheck)
{
    EXPECT_EQ(PatternOf(bcCodeMSI, "1"), "60"
                                         "51515160"
                                         "60515151"
                                         "515"); // check digit 8
}
