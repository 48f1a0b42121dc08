// Code 128 and GS1-128: the symbol read back as its sequence of values, the automatic
// code-set choice, the control sequences and the errors.
#include <gtest/gtest.h>

#include "LinearTestSupport.h"
#include "barcode/linear/Code128.h"
#include "tests/support/RefusalSupport.h"

namespace {

// ISO/IEC 15417 symbol character widths, values 0..105, for reading our symbols back.
const char *const IsoWidths[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};

// The symbol's values, start to check character; fails the test on a malformed symbol.
std::vector<int> ValuesOf(const std::string &pattern)
{
    std::string widths;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Elements alternate between bar and space, starting with a bar. Bars are written '5' to
        // '8' and spaces '0' to '3', each standing for width 1 to 4.
        const bool bar = i % 2 == 0;
        const char c = pattern[i];
        EXPECT_TRUE(bar ? (c >= '5' && c <= '8') : (c >= '0' && c <= '3')) << "element " << i;
        widths += char('1' + (bar ? c - '5' : c - '0'));
    }
    std::vector<int> values;
    // Symbol characters have six elements and the stop has seven, so the total is always 1 more
    // than a multiple of 6.
    EXPECT_EQ(widths.size() % 6, 1u);
    // The last seven widths must be the stop pattern.
    EXPECT_EQ(widths.substr(widths.size() - 7), "2331112");
    // The condition at + 7 < size ends the loop before the stop pattern. Each value is the index
    // of its six widths in the ISO table.
    for (size_t at = 0; at + 7 < widths.size(); at += 6) {
        const std::string one = widths.substr(at, 6);
        const auto found = std::find(std::begin(IsoWidths), std::end(IsoWidths), one);
        EXPECT_NE(found, std::end(IsoWidths)) << one;
        values.push_back(int(found - std::begin(IsoWidths)));
    }
    // The last value is the check character.
    if (values.size() >= 2) {
        // The check is the start value plus each later value times its position, mod 103. For
        // example, StartB 104 and "A" 33 give (104 + 1 x 33) mod 103 = 34.
        int sum = values[0];
        for (size_t i = 1; i + 1 < values.size(); ++i)
            sum += int(i) * values[i];
        EXPECT_EQ(values.back(), sum % 103);
        // The check character is verified, then dropped, so tables list only start and data
        // values.
        values.pop_back();
    }
    return values;
}

// Each case pairs the input text with the values it must produce and the text left after controls
// are read.
struct TValueCase {
    int Id;
    TbcBarcodeType Typ;
    const char *Text;
    std::vector<int> Values; // start to last data value, without check character
    const char *TextReal;
};

// In set A value 101 is also FNC4, and in set B value 100 is. That is why CodeA and CodeB stand
// for "&4;" in cases 13 and 14.
constexpr int StartA = 103, StartB = 104, StartC = 105, CodeA = 101, CodeB = 100, CodeC = 99, Shift = 98, Fnc1 = 102,
              Fnc2 = 97, Fnc3 = 96;

// clang-format off
const TValueCase ValueCases[] = {
    {1, bcCode128, "1234abc", {StartC, 12, 34, CodeB, 65, 66, 67}, "1234abc"},
    {2, bcCode128, "abc\tdef", {StartB, 65, 66, 67, Shift, 73, 68, 69, 70}, "abc\tdef"},
    {3, bcCode128, "HELLO WORLD", {StartB, 40, 37, 44, 44, 47, 0, 55, 47, 50, 44, 36}, "HELLO WORLD"},
    {4, bcCode128, "123", {StartB, 17, 18, 19}, "123"},
    {5, bcCode128, "12345", {StartC, 12, 34, CodeB, 21}, "12345"},
    {6, bcCodeEAN128, "0101234567890128", {StartC, Fnc1, 1, 1, 23, 45, 67, 89, 1, 28}, "0101234567890128"},
    {7, bcCodeEAN128, "&FNC1;1234", {StartC, Fnc1, Fnc1, 12, 34}, "&FNC1;1234"},
    {8, bcCode128B, "&A;A", {StartB, CodeA, 33}, "&A;A"},
    {9, bcCode128B, "A", {StartB, 33}, "A"},
    // Naming the set in force writes nothing.
    {10, bcCode128B, "&B;A", {StartB, 33}, "&B;A"},
    {11, bcCode128A, "&a;A&A;B", {StartA, 33, 34}, "&a;A&A;B"},
    {12, bcCode128C, "&C;1234", {StartC, 12, 34}, "&C;1234"},
    // Function characters and shifts.
    {13, bcCode128A, "A&4;B", {StartA, 33, CodeA, 34}, "AB"},
    {14, bcCode128B, "A&4;B&2;&3;", {StartB, 33, CodeB, 34, Fnc2, Fnc3}, "AB"},
    {15, bcCode128B, "a&S;\tb", {StartB, 65, Shift, 73, 66}, "a&S;\tb"},
    {16, bcCode128A, "A&s;b\n", {StartA, 33, Shift, 66, 74}, "A&s;b\n"},
    {17, bcCodeEAN128A, "AB", {StartA, Fnc1, 33, 34}, "AB"},
    {18, bcCodeEAN128C, "10&1;21", {StartC, Fnc1, 10, Fnc1, 21}, "1021"},
    // Automatic sets around GS1 separators and control characters.
    // The chooser is greedy, not minimal: "10" before letters stays in set B.
    {19, bcCodeEAN128, "10ABC&1;2112345678", {StartB, Fnc1, 17, 16, 33, 34, 35, CodeC, Fnc1, 21, 12, 34, 56, 78},
     "10ABC2112345678"},
    {20, bcCode128, "\x01\x02" "ab", {StartA, 65, 66, CodeB, 65, 66}, "\x01\x02" "ab"},
    {21, bcCode128, "AB\x01", {StartA, 33, 34, 65}, "AB\x01"},
    {22, bcCode128, "ab&C;cd", {StartB, 65, 66, 67, 68}, "ab&C;cd"},
    {23, bcCode128, "x123456y", {StartB, 88, CodeC, 12, 34, 56, CodeB, 89}, "x123456y"},
};
// clang-format on

struct TErrorCase {
    int Id;
    TbcBarcodeType Typ;
    const char *Text;
    const char *Error; // the refusal (RefusalTag)
};

// clang-format off
const TErrorCase ErrorCases[] = {
    {1, bcCode128C, "123", "DigitPairs(Code128C)"},
    {2, bcCode128A, "a", "BadCharacter(Code128A,a)"},
    {3, bcCode128, "", "CannotEncode(Code128)"},
    {4, bcCode128B, "\t", "BadCharacter(Code128B,0x09)"},
    {5, bcCode128, "caf\xe9", "BadCharacter(Code128,0xE9)"},
    {6, bcCode128B, "\x80", "BadCharacter(Code128B,0x80)"},
    // Set C has no shift and no FNC2 to FNC4.
    {7, bcCode128C, "12&4;34", "CannotEncode(Code128C)"},
    {8, bcCode128C, "12&S;34", "CannotEncode(Code128C)"},
    {9, bcCode128C, "12&2;34", "CannotEncode(Code128C)"},
    // A shift needs a data character after it.
    {10, bcCode128B, "a&S;", "CannotEncode(Code128B)"},
    {11, bcCode128B, "a&S;&1;b", "CannotEncode(Code128B)"},
    {12, bcCodeEAN128, "", "CannotEncode(EAN128)"},
    {13, bcCode128C, "12a4", "NotNumeric(Code128C,a)"},
    // A digit left over in set C, named as such.
    {14, bcCodeEAN128C, "&1;12345", "DigitPairs(EAN128C)"},
    {15, bcCode128A, "AB&C;123", "DigitPairs(Code128A)"},
};
// clang-format on

} // namespace

TEST(LinearCode128, ValuesTable)
{
    for (const TValueCase &c : ValueCases) {
        SCOPED_TRACE(c.Id);
        TbcBarcode engine;
        engine.SetTyp(c.Typ);
        engine.SetText(c.Text);
        engine.SetChecksum(true);
        // TextReal is the text with the case's controls read out, while Text must return the input
        // unchanged.
        EXPECT_EQ(ValuesOf(engine.MakeData()), c.Values);
        EXPECT_EQ(engine.TextReal(), c.TextReal);
        EXPECT_EQ(engine.Text(), c.Text);
    }
}

TEST(LinearCode128, ErrorTable)
{
    for (const TErrorCase &c : ErrorCases) {
        SCOPED_TRACE(c.Id);
        TBarcodeRefusal refusal;
        // The static check and MakeData must agree on the refusal. The exception's message must be
        // the readable text of the refusal CanEncode gave.
        EXPECT_FALSE(TbcBarcode::CanEncode(c.Typ, c.Text, true, csmModulo10, &refusal));
        EXPECT_EQ(brxtest::RefusalTag(refusal), c.Error);
        TbcBarcode engine;
        engine.SetTyp(c.Typ);
        engine.SetText(c.Text);
        try {
            engine.MakeData();
            // Reached only when MakeData returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EBarcodeError &e) {
            EXPECT_EQ(brxtest::RefusalTag(e.Refusal()), c.Error);
            EXPECT_EQ(e.Message(), RefusalText(refusal)) << "what a user reads";
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

TEST(LinearCode128, CheckCharacterOfStartBAndA)
{
    // (104 + 1 x 33) mod 103 = 34.
    const std::string pattern = PatternOf(bcCode128B, "A");
    // Elements are turned into widths as in ValuesOf. After six for StartB and six for "A", widths
    // 12 to 17 are the check character.
    std::string widths;
    for (size_t i = 0; i < pattern.size(); ++i)
        widths += char('1' + (i % 2 == 0 ? pattern[i] - '5' : pattern[i] - '0'));
    EXPECT_EQ(widths.substr(12, 6), IsoWidths[34]);
}

TEST(LinearCode128, TokenReader)
{
    size_t p = 0;
    // The lowercase "&b;" is read as control 'B', and the position moves past all three
    // characters.
    TCode128Token token = NextCode128Token("&b;12", p, TCode128Set::None);
    EXPECT_EQ(token.Control, 'B');
    EXPECT_EQ(p, 3u);
    // Starting at position 3 in set C, the next token is the digit pair "12" as data.
    token = NextCode128Token("&b;12", p, TCode128Set::C);
    EXPECT_EQ(token.Control, 0);
    EXPECT_EQ(token.Data, "12");
    p = 0;
    // An unknown letter is no sequence, so the "&" comes back as plain data.
    token = NextCode128Token("&x;", p, TCode128Set::None);
    EXPECT_EQ(token.Data, "&");
    p = 0;
    token = NextCode128Token("&1", p, TCode128Set::None); // too short for a sequence
    EXPECT_EQ(token.Data, "&");
    // At the end of the input the token's data is empty.
    p = 2;
    EXPECT_TRUE(NextCode128Token("ab", p, TCode128Set::A).Data.empty());
    std::string out;
    // With false, set and shift sequences are removed but "&1;" stays. With true, FNC1 and "&4;"
    // go as well.
    StripCode128Controls("&A;1&b;2&S;3&1;4&c;", false, out);
    EXPECT_EQ(out, "123&1;4");
    StripCode128Controls("&A;1&b;2&S;3&1;4&4;", true, out);
    EXPECT_EQ(out, "1234");
}

TEST(LinearCode128, DigitRuns)
{
    struct Case {
        const char *Text;
        size_t At;
        size_t Length;
    };
    const Case cases[] = {
        {"1234", 0, 4},    {"123", 0, 0},     {"12345", 0, 4}, {"&1;1234", 0, 7}, {"12&1;34", 0, 7},
        {"1234&1;", 0, 7}, {"12&1;3a", 0, 0}, {"a1234", 1, 4}, {"a1234", 0, 0},   {"&1;&1;12", 0, 0},
    };
    // The result is the length in characters of a digit run usable at At, with "&1;" sequences
    // inside or at its edges counted. Fewer than four digits give 0, as for "123" and "&1;&1;12".
    // A trailing odd digit is left out, so "12345" gives 4.
    for (const Case &c : cases)
        EXPECT_EQ(IsCode128DigitRun(c.Text, c.At), c.Length) << c.Text;
}
