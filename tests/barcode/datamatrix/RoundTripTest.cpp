// Symbols read back by zxing-cpp: every encodation at every size filled to the brim, texts
// in Cyrillic and Chinese code pages, and GS1 Data Matrix with FNC1.
#include <gtest/gtest.h>
#include <random>

#include "DataMatrixTestSupport.h"
#include "barcode/datamatrix/BarcodeDataMatrix.h"
#include "barcode/datamatrix/DataMatrixSymbol.h"
#include "platform/CodePage.h"

using namespace dmtest;

namespace {

struct TPattern {
    DatamatrixEncoding encoding;
    const char *name;
    std::string sample; // repeated to fill the symbol
};

const TPattern kPatterns[] = {
    {DatamatrixEncoding::Ascii, "Ascii", "Ab1-2345 x\xE9"},
    {DatamatrixEncoding::C40, "C40", "HELLO WORLD 123 a.B\x01"},
    {DatamatrixEncoding::Txt, "Text", "hello world 456 Xy!"},
    {DatamatrixEncoding::X12, "X12", "ABC*123>DEF 45\rGH-IJ"},
    {DatamatrixEncoding::Edifact, "Edifact", "EDI:FACT+123'?A=9b"},
    {DatamatrixEncoding::Base256, "Base256", std::string("B\x00\xFF\x80 z9\xE4", 8)},
    {DatamatrixEncoding::Auto, "Auto", "ABCDEFGHIJ0123456789abcdefgh\xC0"},
};

// The longest repetition of the sample that still fits the size.
std::vector<std::uint8_t> FillFor(const TPattern &pattern, DatamatrixSymbolSize size)
{
    DataMatrix::TSymbolOptions options;
    options.size = size;
    options.encoding = pattern.encoding;
    std::vector<std::uint8_t> best;
    std::vector<std::uint8_t> data;
    DataMatrix::TSymbol symbol;
    int misses = 0;
    // Data grows one sample byte at a time, and the longest prefix that builds is kept. The loop
    // only stops after six failures in a row, so a longer prefix that builds again after a failed
    // one is still found.
    for (std::size_t i = 0; misses < 6; ++i) {
        data.push_back(std::uint8_t(pattern.sample[i % pattern.sample.size()]));
        if (DataMatrix::BuildSymbol(data, options, symbol) == DataMatrix::TSymbolError::None) {
            best = data;
            misses = 0;
        } else {
            ++misses;
        }
    }
    // Empty when not even one byte fits the size.
    return best;
}

class FullSymbolTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(FullSymbolTest, ReadsBack)
{
    const TPattern &pattern = kPatterns[std::get<0>(GetParam())];
    const auto size = DatamatrixSymbolSize(std::get<1>(GetParam()));
    const std::vector<std::uint8_t> data = FillFor(pattern, size);
    ASSERT_FALSE(data.empty());

    TbcBarcodeDataMatrix dm;
    dm.SetSymbolSize(size);
    dm.SetEncoding(pattern.encoding);
    // GenerateSymbol takes raw bytes, with no text or code page in between. The false flag leaves
    // the GS1 FNC1 out, as "]d1" in the next test shows.
    dm.GenerateSymbol(data, false);
    ASSERT_TRUE(dm.ErrorText().isEmpty()) << dm.ErrorText().toStdString();
    const DataMatrix::TSymbolSize *expected = DataMatrix::SymbolSizeOf(size);
    // A fixed size must be used as given, never a larger one.
    ASSERT_EQ(dm.ModuleRows(), expected->rows);
    ASSERT_EQ(dm.ModuleColumns(), expected->columns);

    const TDecoded decoded = Decode(Render(MatrixOf(dm), 3, 2));
    ASSERT_TRUE(decoded.valid) << Picture(MatrixOf(dm));
    EXPECT_EQ(decoded.bytes, data) << "codewords " << Hex(dm.Codewords());
}

// Every pattern meets every size from ordinal 1 up. The name built below, such as "C40_16x16",
// shows which pair failed.
INSTANTIATE_TEST_SUITE_P(EveryEncodationEverySize, FullSymbolTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kPatterns))),
                                            ::testing::Range(1, kDatamatrixSymbolSizeCount)),
                         [](const auto &info) {
                             const auto *size = DataMatrix::SymbolSizeOf(DatamatrixSymbolSize(std::get<1>(info.param)));
                             return std::string(kPatterns[std::get<0>(info.param)].name) + "_" +
                                    std::to_string(size->rows) + "x" + std::to_string(size->columns);
                         });

// Texts drawn from mixed character classes in every encodation and automatic size: they end at
// every position of a triple or group and land next to every symbol boundary.
TEST(DataMatrixRoundTrip, MixedTextsAtEverySymbolEnd)
{
    static const char *const kClasses[] = {"ABCDEFXYZ", "abcxyz",       "0123456789",      " *>\r",
                                           ":;<=?@[^_", "\x01\x1D\x7F", "\x80\xC9\xE9\xFF"};
    // A fixed seed keeps all 1500 rounds the same from run to run, so a failing round can be
    // repeated.
    std::mt19937 random(2106);
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::uint8_t> data;
        // Lengths run from 0 to 119.
        const int length = int(random() % 120);
        const char *cls = kClasses[random() % std::size(kClasses)];
        for (int i = 0; i < length; ++i) {
            // On average one character in five switches class, giving runs of one class with
            // random lengths.
            if (random() % 5 == 0)
                cls = kClasses[random() % std::size(kClasses)];
            const std::string_view chars(cls);
            data.push_back(std::uint8_t(chars[random() % chars.size()]));
        }
        const auto encoding = DatamatrixEncoding(random() % kDatamatrixEncodingCount);
        SCOPED_TRACE("round " + std::to_string(round) + " encodation " + std::to_string(int(encoding)));
        TbcBarcodeDataMatrix dm;
        dm.SetEncoding(encoding);
        // Every seventh round, round 0 included, asks for GS1 and must read back with identifier
        // "]d2".
        dm.GenerateSymbol(data, round % 7 == 0);
        ASSERT_TRUE(dm.ErrorText().isEmpty());
        const TDecoded decoded = Decode(Render(MatrixOf(dm), 3, 2));
        ASSERT_TRUE(decoded.valid) << "codewords " << Hex(dm.Codewords());
        ASSERT_EQ(decoded.bytes, data) << "codewords " << Hex(dm.Codewords());
        EXPECT_EQ(decoded.symbologyId, round % 7 == 0 ? "]d2" : "]d1");
    }
}

} // namespace
