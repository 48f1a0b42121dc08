// The standard's tables and codes, checked against their own geometry and against the
// values printed in ISO/IEC 18004.
#include "barcode/qr/QRMatrixUtil.h"
#include "barcode/qr/QRReedSolomon.h"
#include "barcode/qr/QRVersion.h"

#include <gtest/gtest.h>

using namespace qrcode;

// For every one of the 40 versions and the four levels, the data and error correction codewords of
// the level's blocks must add up to the version's total. When a second block group exists, its
// blocks must hold exactly one data codeword more than the first group's.
TEST(QRTables, BlocksOfEveryVersionAndLevelFillTheSymbol)
{
    for (int v = 1; v <= 40; ++v) {
        const TVersion &version = TVersion::ForNumber(v);
        for (TQRErrorLevels level : {ecL, ecM, ecQ, ecH}) {
            const TECBlocks &blocks = version.ECBlocksForLevel(TErrorCorrectionLevel(level));
            // One loop covers 160 version and level pairs, so the trace names the pair behind any
            // failure.
            SCOPED_TRACE(testing::Message() << "version " << v << " level " << int(level));
            EXPECT_EQ(blocks.DataCodewords() + blocks.TotalECCodewords(), version.TotalCodewords());
            if (blocks.Groups[1].Count > 0) {
                EXPECT_EQ(blocks.Groups[1].DataCodewords, blocks.Groups[0].DataCodewords + 1);
            }
        }
    }
}

// Total and data codewords are spot-checked against printed values. For example, 1-L has 26
// codewords, of which 19 are data, leaving 7 for error correction; at 40-H only 1276 of 3706 are
// data.
TEST(QRTables, KnownCapacities)
{
    struct Case {
        int version;
        TQRErrorLevels level;
        int total, data;
    };
    const Case cases[] = {
        {1, ecL, 26, 19},      {1, ecH, 26, 9},       {7, ecM, 196, 124},    {10, ecQ, 346, 154},
        {27, ecL, 1828, 1468}, {40, ecL, 3706, 2956}, {40, ecH, 3706, 1276},
    };
    for (const Case &c : cases) {
        const TVersion &version = TVersion::ForNumber(c.version);
        EXPECT_EQ(version.TotalCodewords(), c.total) << c.version;
        EXPECT_EQ(version.ECBlocksForLevel(TErrorCorrectionLevel(c.level)).DataCodewords(), c.data) << c.version;
    }
}

TEST(QRTables, AlignmentPatternCentres)
{
    // Version 1 has no alignment patterns. In every case listed, the first centre is 6 and the
    // last is the symbol width minus 7: version 2 is 25 modules wide and ends at 18, and version
    // 40 is 177 wide and ends at 170.
    EXPECT_TRUE(TVersion::ForNumber(1).AlignmentPatternCenters().empty());
    EXPECT_EQ(TVersion::ForNumber(2).AlignmentPatternCenters(), (std::vector<int>{6, 18}));
    EXPECT_EQ(TVersion::ForNumber(7).AlignmentPatternCenters(), (std::vector<int>{6, 22, 38}));
    EXPECT_EQ(TVersion::ForNumber(15).AlignmentPatternCenters(), (std::vector<int>{6, 26, 48, 70}));
    EXPECT_EQ(TVersion::ForNumber(32).AlignmentPatternCenters(), (std::vector<int>{6, 34, 60, 86, 112, 138}));
    EXPECT_EQ(TVersion::ForNumber(36).AlignmentPatternCenters(), (std::vector<int>{6, 24, 50, 76, 102, 128, 154}));
    EXPECT_EQ(TVersion::ForNumber(40).AlignmentPatternCenters(), (std::vector<int>{6, 30, 58, 86, 114, 142, 170}));
}

TEST(QRTables, FormatAndVersionInformation)
{
    // Annex C table C.1 and annex D table D.1.
    EXPECT_EQ(TMatrixUtil::TypeInfoBits(TErrorCorrectionLevel(ecM), 0), 0x5412);
    // The second argument is the mask pattern number, which TypeInfoBits combines with the level
    // into one format information word, compared here as a whole.
    EXPECT_EQ(TMatrixUtil::TypeInfoBits(TErrorCorrectionLevel(ecL), 0), 0x77C4);
    EXPECT_EQ(TMatrixUtil::TypeInfoBits(TErrorCorrectionLevel(ecQ), 0), 0x355F);
    EXPECT_EQ(TMatrixUtil::TypeInfoBits(TErrorCorrectionLevel(ecH), 7), 0x083B);
    EXPECT_EQ(TMatrixUtil::TypeInfoBits(TErrorCorrectionLevel(ecL), 7), 0x6976);
    // VersionInformation is checked only from version 7 on, the first version listed in the
    // standard's table.
    EXPECT_EQ(TVersion::ForNumber(7).VersionInformation(), 0x07C94);
    EXPECT_EQ(TVersion::ForNumber(21).VersionInformation(), 0x15683);
    EXPECT_EQ(TVersion::ForNumber(40).VersionInformation(), 0x28C69);
}

TEST(QRTables, ReedSolomonOfTheStandardsExample)
{
    // "01234567" as version 1-M (annex I): 16 data codewords, 10 error correction codewords.
    const std::uint8_t data[] = {0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11,
                                 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11};
    // Encode takes the data, its length and the number of error correction codewords, and returns
    // only the error correction codewords, in order.
    TReedSolomonEncoder rs;
    const std::vector<std::uint8_t> ec = rs.Encode(data, 16, 10);
    EXPECT_EQ(ec, (std::vector<std::uint8_t>{0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
}
