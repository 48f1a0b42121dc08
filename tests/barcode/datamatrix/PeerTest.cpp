// The same data encoded by libdmtx and zint, compared module by module where the options
// align. Deliberate differences:
// - 144 x 144: libdmtx interleaves the EC codewords of the two shorter blocks last; the
//   standard (and zint, and every reader tried) puts them first. The data codewords agree.
// - C40, Text, X12 and EDIFACT ends: libdmtx leaves out unlatches where the symbol ends
//   and chooses its own ASCII tail, so only whole-symbol results that end the same way
//   compare; the readers check the rest.
#include <gtest/gtest.h>

#include "DataMatrixTestSupport.h"
#include "barcode/datamatrix/DataMatrixSymbol.h"

using namespace dmtest;
using E = DatamatrixEncoding;
using S = DatamatrixSymbolSize;

namespace {

DataMatrix::TSymbol Ours(const std::vector<std::uint8_t> &data, E encoding, S size)
{
    DataMatrix::TSymbolOptions options;
    options.size = size;
    options.encoding = encoding;
    DataMatrix::TSymbol symbol;
    EXPECT_EQ(DataMatrix::BuildSymbol(data, options, symbol), DataMatrix::TSymbolError::None);
    return symbol;
}

TMatrix MatrixOfSymbol(const DataMatrix::TSymbol &symbol)
{
    return {symbol.rows, symbol.columns, symbol.modules};
}

// Data that fills about half of a size in the given encodation.
std::vector<std::uint8_t> HalfFill(E encoding, const DataMatrix::TSymbolSize &size)
{
    std::vector<std::uint8_t> data;
    const int bytes = std::max(1, size.dataCodewords / 2);
    for (int i = 0; i < bytes; ++i)
        data.push_back(encoding == E::Base256 ? std::uint8_t(i * 37 + 11) : std::uint8_t("Label-7 x"[i % 9]));
    return data;
}

class LibdmtxSizeTest : public ::testing::TestWithParam<std::tuple<E, int>> {};

TEST_P(LibdmtxSizeTest, SameCodewordsAndModules)
{
    const E encoding = std::get<0>(GetParam());
    const auto size = S(std::get<1>(GetParam()));
    const std::vector<std::uint8_t> data = HalfFill(encoding, *DataMatrix::SymbolSizeOf(size));
    const DataMatrix::TSymbol ours = Ours(data, encoding, size);
    const auto peer = LibdmtxEncode(data, encoding, size);
    ASSERT_TRUE(peer);
    if (size == S::Size144x144) {
        const int n = ours.size->dataCodewords;
        EXPECT_EQ(Hex({ours.codewords.begin(), ours.codewords.begin() + n}),
                  Hex({peer->codewords.begin(), peer->codewords.begin() + n}));
        return;
    }
    EXPECT_EQ(Hex(ours.codewords), Hex(peer->codewords));
    EXPECT_TRUE(MatrixOfSymbol(ours) == peer->matrix) << Picture(MatrixOfSymbol(ours)) << "\n" << Picture(peer->matrix);
}

INSTANTIATE_TEST_SUITE_P(AsciiAndBase256, LibdmtxSizeTest,
                         ::testing::Combine(::testing::Values(E::Ascii, E::Base256),
                                            ::testing::Range(1, kDatamatrixSymbolSizeCount)));

TEST(DataMatrixPeer, DigitsMatchZintAtEverySize)
{
    // For digits zint's own choice is ASCII digit pairs, the same as ours.
    for (const DataMatrix::TSymbolSize &size : DataMatrix::SymbolSizes()) {
        const auto ordinal = S(&size - DataMatrix::SymbolSizes().data() + 1);
        SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
        std::vector<std::uint8_t> data;
        for (int i = 0; i < size.dataCodewords * 2 - 2; ++i)
            data.push_back(std::uint8_t('0' + (i * 7) % 10));
        const auto peer = ZintEncode(data, ordinal);
        ASSERT_TRUE(peer);
        EXPECT_TRUE(MatrixOfSymbol(Ours(data, E::Auto, ordinal)) == *peer);
    }
}

struct TSchemeCase {
    int number;
    E encoding;
    std::string text;
    S size;
};

// Texts whose encodation ends the same way in both encoders: whole triples or groups followed
// by room for the unlatch and pads.
const TSchemeCase kSchemeCases[] = {
    {1, E::C40, "ABCDEFGHI123", S::Size16x16},       {2, E::Txt, "hello world1", S::Size16x16},
    {3, E::X12, "ABC*DEF>123 ", S::Size16x16},       {4, E::Edifact, "EDIFACT:1234", S::Size16x16},
    {5, E::C40, "A1B2C3D4E5F6G7H8I9", S::Size12x26},
};

TEST(DataMatrixPeer, SchemesMatchLibdmtxWhereTheirEndsAlign)
{
    for (const TSchemeCase &c : kSchemeCases) {
        SCOPED_TRACE("case " + std::to_string(c.number));
        const DataMatrix::TSymbol ours = Ours(Bytes(c.text), c.encoding, c.size);
        const auto peer = LibdmtxEncode(Bytes(c.text), c.encoding, c.size);
        ASSERT_TRUE(peer);
        EXPECT_EQ(Hex(ours.codewords), Hex(peer->codewords));
        EXPECT_TRUE(MatrixOfSymbol(ours) == peer->matrix);
    }
}

} // namespace
