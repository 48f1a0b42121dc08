// Worked examples of the encodations and the symbol build, as tables of bytes in and
// codewords out (worked out by hand from ISO/IEC 16022).
#include <gtest/gtest.h>

#include "DataMatrixTestSupport.h"
#include "barcode/datamatrix/DataMatrixEncodation.h"
#include "barcode/datamatrix/DataMatrixPlacement.h"
#include "barcode/datamatrix/DataMatrixSymbol.h"

using namespace dmtest;
using E = DatamatrixEncoding;
using S = DatamatrixSymbolSize;

namespace {

std::vector<std::uint8_t> Encode(E encoding, const std::string &text, E *used = nullptr)
{
    std::uint8_t buffer[DataMatrix::kMaxDataCodewords];
    const auto data = Bytes(text);
    const DataMatrix::TEncoded encoded =
        DataMatrix::EncodeCodewords(encoding, data, buffer, 0, DataMatrix::kMaxDataCodewords);
    if (used)
        *used = encoded.encoding;
    if (encoded.end < 0)
        return {};
    return {buffer, buffer + encoded.end};
}

struct TCodewordCase {
    int number;
    E encoding;
    std::string text;
    std::vector<std::uint8_t> codewords;
};

const TCodewordCase kCodewordCases[] = {
    // ASCII: byte + 1, digit pairs 130 + value, upper shift from 128
    {1, E::Ascii, "A", {66}},
    {2, E::Ascii, "123456", {142, 164, 186}},
    {3, E::Ascii, "1A2", {50, 66, 51}},
    {4, E::Ascii, "\xE9", {235, 106}},
    // C40: latch, triples 1600a + 40b + c + 1, unlatch always, unfinished triple in ASCII
    {5, E::C40, "ABCDEF", {230, 89, 233, 109, 36, 254}},
    {6, E::C40, "ABCD", {230, 89, 233, 254, 69}},
    {7, E::C40, "ABa", {230, 254, 66, 67, 98}}, // the shifted "a" straddles the triple
    {8, E::C40, "\001ABCD", {230, 0, 55, 96, 82, 254}},
    {9, E::C40, "\xC1", {230, 10, 255, 254}},      // shift 2, upper shift, then "A"
    {10, E::C40, "AB12", {230, 89, 222, 254, 51}}, // "2" alone is the unfinished triple
    // Text: lower case basic, upper case through shift 3
    {11, E::Txt, "abc", {239, 89, 233, 254}},
    {12, E::Txt, "ABC", {239, 12, 171, 12, 212, 254}},
    // X12: runs of six or more, the run's remainder and everything else in single ASCII
    {13, E::X12, "ABC>*\r", {238, 89, 233, 12, 169, 254}},
    {14, E::X12, "ABCDEFG", {238, 89, 233, 109, 36, 254, 72}},
    {15, E::X12, "AB12", {66, 67, 50, 51}},
    {16, E::X12, "a123456", {98, 238, 32, 56, 51, 115, 254}},
    // EDIFACT: latch, four values in three codewords, unlatch 31 in the current group
    {17, E::Edifact, "ABCD", {240, 4, 32, 196, 124}},
    {18, E::Edifact, "ABa", {240, 4, 39, 192, 98}},
    {19, E::Edifact, "a", {98}},
    {20, E::Edifact, "A\xE9", {240, 5, 240, 235, 106}},
    // Base 256: latch, length and data randomised by position
    {21, E::Base256, "ab", {231, 46, 34, 185}},
    {22, E::Base256, "", {}}, // no field: a length of 0 would mean "to the end"
};

TEST(DataMatrixEncodation, WorkedCodewords)
{
    for (const TCodewordCase &c : kCodewordCases) {
        SCOPED_TRACE("case " + std::to_string(c.number));
        EXPECT_EQ(Hex(Encode(c.encoding, c.text)), Hex(c.codewords));
    }
}

struct TAutoCase {
    int number;
    std::string text;
    E winner;
    int codewords;
};

const TAutoCase kAutoCases[] = {
    {1, "ABCDEFGHIJKL", E::C40, 10},       // ASCII 12, X12 10 comes later
    {2, "ABCDEF", E::Ascii, 6},            // ASCII, C40 and X12 all 6: the first wins
    {3, "12345678901234", E::Ascii, 7},    // digit pairs
    {4, "1 2 3 4 5 6 7 8 9 ", E::Txt, 14}, // Text and C40 tie: Text comes first
    {5, "abcdefghijkl", E::Txt, 10},
    {6, "ABC*DEF>GHI\rJKL", E::X12, 12}, // C40 needs shifts for "*", ">" and CR: 14
    {7, std::string("\x80\x81\x82\x83\x84\x85\x86", 7), E::Base256, 9},
    {8, "A:B;C<D=E?F@G", E::Edifact, 12},
};

TEST(DataMatrixEncodation, AutoTakesTheShortestEarliest)
{
    for (const TAutoCase &c : kAutoCases) {
        SCOPED_TRACE("case " + std::to_string(c.number));
        E used = E::Auto;
        const auto codewords = Encode(E::Auto, c.text, &used);
        EXPECT_EQ(int(used), int(c.winner));
        EXPECT_EQ(int(codewords.size()), c.codewords);
    }
}

TEST(DataMatrixEncodation, SchemeFailsWhenLatchPairsAndUnlatchDoNotFit)
{
    // Six capitals in C40 need latch + 4 + unlatch = 6 codewords.
    std::uint8_t buffer[16];
    const auto data = Bytes("ABCDEF");
    EXPECT_EQ(DataMatrix::EncodeCodewords(E::C40, data, buffer, 0, 6).end, 6);
    EXPECT_EQ(DataMatrix::EncodeCodewords(E::C40, data, buffer, 0, 5).end, -1);
    EXPECT_EQ(DataMatrix::EncodeCodewords(E::X12, data, buffer, 0, 5).end, -1);
    // Base 256 needs its latch and length too.
    EXPECT_EQ(DataMatrix::EncodeCodewords(E::Base256, data, buffer, 0, 7).end, -1);
    EXPECT_EQ(DataMatrix::EncodeCodewords(E::Base256, data, buffer, 0, 8).end, 8);
}

struct TSymbolCase {
    int number;
    std::string text;
    S size;
    bool fnc1;
    DataMatrix::TSymbolError error;
    int rows, columns;
    std::vector<std::uint8_t> dataCodewords; // empty: not checked
};

const TSymbolCase kSymbolCases[] = {
    // the empty text: three pads, the first 129, then 253-state randomised
    {1, "", S::AutoSize, false, DataMatrix::TSymbolError::None, 10, 10, {129, 175, 70}},
    {2, "", S::AutoSize, true, DataMatrix::TSymbolError::None, 10, 10, {232, 129, 70}},
    // the size search in table order takes rectangles where they come first
    {3, "1234567890", S::AutoSize, false, DataMatrix::TSymbolError::None, 12, 12, {}},          // 5 codewords
    {4, "12345678901234567890", S::AutoSize, false, DataMatrix::TSymbolError::None, 8, 32, {}}, // 10
    {5, std::string(32, '7'), S::AutoSize, false, DataMatrix::TSymbolError::None, 12, 26, {}},  // 16
    // FNC1 counts against the capacity: 3 + 1 codewords need 12 x 12
    {6, "123456", S::AutoSize, true, DataMatrix::TSymbolError::None, 12, 12, {232, 142, 164, 186, 129}},
    {7, "123456", S::Size10x10, false, DataMatrix::TSymbolError::None, 10, 10, {142, 164, 186}},
    {8, "12345678", S::Size10x10, false, DataMatrix::TSymbolError::TooBigForSize, 0, 0, {}},
    {9, "12345678", S::AutoSize, false, DataMatrix::TSymbolError::None, 12, 12, {}},
    {10, std::string(1558 * 2, '1'), S::AutoSize, false, DataMatrix::TSymbolError::None, 144, 144, {}},
    {11, std::string(1558 * 2, '1'), S::AutoSize, true, DataMatrix::TSymbolError::TooBig, 0, 0, {}},
    {12, std::string(1558 * 2 + 1, '1'), S::Size144x144, false, DataMatrix::TSymbolError::TooBig, 0, 0, {}},
    {13, "AB", S::Size8x18, false, DataMatrix::TSymbolError::None, 8, 18, {66, 67, 129, 220, 115}},
};

TEST(DataMatrixSymbol, WorkedSymbols)
{
    for (const TSymbolCase &c : kSymbolCases) {
        SCOPED_TRACE("case " + std::to_string(c.number));
        DataMatrix::TSymbolOptions options;
        options.size = c.size;
        options.fnc1 = c.fnc1;
        DataMatrix::TSymbol symbol;
        ASSERT_EQ(int(DataMatrix::BuildSymbol(Bytes(c.text), options, symbol)), int(c.error));
        if (c.error != DataMatrix::TSymbolError::None)
            continue;
        EXPECT_EQ(symbol.rows, c.rows);
        EXPECT_EQ(symbol.columns, c.columns);
        if (!c.dataCodewords.empty()) {
            const std::vector<std::uint8_t> data(symbol.codewords.begin(),
                                                 symbol.codewords.begin() + symbol.size->dataCodewords);
            EXPECT_EQ(Hex(data), Hex(c.dataCodewords));
        }
    }
}

TEST(DataMatrixSymbol, MappingMatrixOfEachSize)
{
    // 8 x 18 has one region and a 6 x 16 mapping matrix; 8 x 32 two regions of 8 x 16.
    const auto &small = DataMatrix::LayoutOf(*DataMatrix::SymbolSizeOf(S::Size8x18));
    EXPECT_EQ(small.mappingRows, 6);
    EXPECT_EQ(small.mappingColumns, 16);
    const auto &wide = DataMatrix::LayoutOf(*DataMatrix::SymbolSizeOf(S::Size8x32));
    EXPECT_EQ(wide.mappingRows, 6);
    EXPECT_EQ(wide.mappingColumns, 28);
    // Every size places every bit of every codeword exactly once; the fixed corner modules
    // appear exactly where the walk leaves four modules over.
    for (const DataMatrix::TSymbolSize &size : DataMatrix::SymbolSizes()) {
        const auto &layout = DataMatrix::LayoutOf(size);
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
        std::vector<int> seen(std::size_t(size.TotalCodewords()) * 8, 0);
        int fixed = 0;
        for (const std::uint16_t v : layout.place) {
            if (v == DataMatrix::kAlwaysDark)
                ++fixed;
            else if (v >= 8)
                ++seen.at(std::size_t(v - 8));
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), int(seen.size()));
        EXPECT_EQ(fixed, (layout.mappingRows * layout.mappingColumns) % 8 ? 2 : 0);
        EXPECT_EQ(int(layout.bits.size()), size.TotalCodewords() * 8);
    }
}

TEST(DataMatrixSymbol, FinderAndTimingPatterns)
{
    // 32 x 32: four regions of 16 x 16.
    DataMatrix::TSymbolOptions options;
    options.size = S::Size32x32;
    DataMatrix::TSymbol symbol;
    ASSERT_EQ(DataMatrix::BuildSymbol(Bytes("HELLO"), options, symbol), DataMatrix::TSymbolError::None);
    auto dark = [&](int r, int c) { return symbol.modules[std::size_t(r * 32 + c)] == 1; };
    for (int region = 0; region < 2; ++region) {
        const int o = region * 16;
        for (int i = 0; i < 16; ++i) {
            EXPECT_TRUE(dark(o + i, 0)) << "left finder";
            EXPECT_TRUE(dark(o + 15, i)) << "bottom finder";
            EXPECT_EQ(dark(o, i), i % 2 == 0) << "top timing";
            EXPECT_EQ(dark(o + i, 31), i % 2 == 1) << "right timing";
        }
    }
}

} // namespace
