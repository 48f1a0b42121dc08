/*
 * Maps QR data modes and error levels to the bit values a symbol carries.
 */
#include "barcode/qr/QRCodeTypes.h"

namespace qrcode {

int ModeIndicator(TMode mode)
{
    // Indexed by TMode ordinal: for example, qmByte (ordinal 4) gives 4 and qmKanji (ordinal 6)
    // gives 8.
    static constexpr int Indicators[] = {0, 1, 2, 3, 4, 7, 8, 5, 9, 13};
    return Indicators[static_cast<int>(mode)];
}

int CharacterCountBits(TMode mode, int version)
{
    // Columns: versions 1-9, 10-26, 27-40.
    const int band = version <= 9 ? 0 : version <= 26 ? 1 : 2;
    switch (mode) {
    case TMode::qmNumeric: {
        static constexpr int Bits[] = {10, 12, 14};
        return Bits[band];
    }
    case TMode::qmAlphanumeric: {
        static constexpr int Bits[] = {9, 11, 13};
        return Bits[band];
    }
    case TMode::qmByte: {
        static constexpr int Bits[] = {8, 16, 16};
        return Bits[band];
    }
    case TMode::qmKanji:
    case TMode::qmHanzi: {
        static constexpr int Bits[] = {8, 10, 12};
        return Bits[band];
    }
    // Modes without a character count get a 0-bit field.
    default:
        return 0;
    }
}

void TErrorCorrectionLevel::Set(TQRErrorLevels level)
{
    // Indexed by the ordinal of L, M, Q and H.
    static constexpr int FormatBits[] = {1, 0, 3, 2};
    // A value outside L to H is treated as L.
    const int ordinal = level >= ecL && level <= ecH ? int(level) : int(ecL);
    FOrdinal = ordinal;
    FBits = FormatBits[ordinal];
}

} // namespace qrcode
