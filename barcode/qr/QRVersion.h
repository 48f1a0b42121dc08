#pragma once
// The 40 QR versions (ISO/IEC 18004:2015 tables 1 and 9): size, alignment-pattern centres
// and the error correction block structure for each level.
#include "barcode/qr/QRCodeTypes.h"

#include <array>
#include <vector>

namespace qrcode {

// One group of blocks with the same number of data codewords.
struct TECB {
    int Count = 0;
    int DataCodewords = 0;
};

// The blocks of one version and level.
struct TECBlocks {
    int ECCodewordsPerBlock = 0;
    std::array<TECB, 2> Groups{}; // the group with fewer data codewords first; Count 0 = absent

    int NumBlocks() const { return Groups[0].Count + Groups[1].Count; }
    int TotalECCodewords() const { return ECCodewordsPerBlock * NumBlocks(); }
    int DataCodewords() const;
};

class TVersion {
public:
    // Version 1 to 40; anything else is clamped.
    static const TVersion &ForNumber(int number);

    int Number() const { return FNumber; }
    int Dimension() const { return 17 + 4 * FNumber; }
    const std::vector<int> &AlignmentPatternCenters() const { return FAlignment; }
    const TECBlocks &ECBlocksForLevel(const TErrorCorrectionLevel &level) const { return FBlocks[level.Ordinal()]; }
    // All codewords of the symbol (data and error correction).
    int TotalCodewords() const { return FTotalCodewords; }
    // 18-bit version information (BCH(18, 6)); only versions 7 and up carry it.
    int VersionInformation() const;

    // The smallest version from 1 to 40 whose data capacity at `level` holds a segment of
    // `mode` with `dataBits` bits after the header; 0 when none does.
    static int ChooseVersion(TMode mode, int dataBits, const TErrorCorrectionLevel &level);

private:
    explicit TVersion(int number);

    int FNumber;
    int FTotalCodewords;
    std::vector<int> FAlignment;
    std::array<TECBlocks, 4> FBlocks;
};

} // namespace qrcode
