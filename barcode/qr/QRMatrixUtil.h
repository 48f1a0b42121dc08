#pragma once
// Lays out a QR symbol (ISO/IEC 18004:2015 6.3 and 7.7-7.10): function patterns, format
// and version information and the placement of the data bits.
#include "barcode/qr/QRBitArray.h"
#include "barcode/qr/QRByteMatrix.h"
#include "barcode/qr/QRCodeTypes.h"
#include "barcode/qr/QRVersion.h"

#include <vector>

namespace qrcode {

class TMatrixUtil {
public:
    // The whole symbol for one mask: `matrix` is resized to the version's dimension.
    static void BuildMatrix(const TBitArray &dataBits, const TErrorCorrectionLevel &level, const TVersion &version,
                            int maskPattern, TByteMatrix &matrix);

    // Finder patterns with separators, the dark module, alignment and timing patterns and,
    // for versions 7 and up, the version information. Format areas stay unset.
    static void EmbedBasicPatterns(const TVersion &version, TByteMatrix &matrix);
    // The 15 format bits (level and mask, BCH(15, 5) masked with 0x5412) in both places.
    static void EmbedTypeInfo(const TErrorCorrectionLevel &level, int maskPattern, TByteMatrix &matrix);
    static int TypeInfoBits(const TErrorCorrectionLevel &level, int maskPattern);
    // The positions (y * width + x) of the data modules in placement order: two-column
    // strips from the right edge leftwards, alternately up and down, skipping the vertical
    // timing pattern and every module already set.
    static std::vector<int> DataPositions(const TByteMatrix &matrix);
    // Writes the data bits (0 past their end) into the unset modules, inverted where the
    // mask says so. A negative mask writes them as they are.
    static void EmbedDataBits(const TBitArray &dataBits, int maskPattern, TByteMatrix &matrix);
};

} // namespace qrcode
