#pragma once
// The option values of a QR symbol. `TQRCodeEncoding` and `TQRErrorLevels` are stored by
// ordinal in label files: never reorder them.
#include <cstdint>

enum TQRCodeEncoding : int {
    qrAuto = 0,
    qrNumeric = 1,
    qrAlphanumeric = 2,
    qrISO88591 = 3,
    qrUTF8NoBOM = 4,
    qrUTF8BOM = 5,
    qrShift_JIS = 6,
};

enum TQRErrorLevels : int {
    ecL = 0,
    ecM = 1,
    ecQ = 2,
    ecH = 3,
};

namespace qrcode {

// Data modes with their 4-bit indicators (ISO/IEC 18004:2015 table 2). The encoder
// writes numeric, alphanumeric, byte and Kanji only.
enum class TMode : std::uint8_t {
    qmTerminator,
    qmNumeric,
    qmAlphanumeric,
    qmStructuredAppend,
    qmByte,
    qmECI,
    qmKanji,
    qmFNC1FirstPosition,
    qmFNC1SecondPosition,
    qmHanzi,
};

int ModeIndicator(TMode mode);
// Width of the character-count field of `mode` in `version` (table 3).
int CharacterCountBits(TMode mode, int version);

// An error correction level: the ordinal selects the block table, the two bits go into
// the format information (L 01, M 00, Q 11, H 10).
class TErrorCorrectionLevel {
public:
    TErrorCorrectionLevel() = default;
    explicit TErrorCorrectionLevel(TQRErrorLevels level) { Set(level); }
    void Set(TQRErrorLevels level);
    int Ordinal() const { return FOrdinal; }
    int Bits() const { return FBits; }

private:
    int FOrdinal = 0;
    int FBits = 1;
};

} // namespace qrcode
