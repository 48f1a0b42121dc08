#pragma once
// Turns a text into a QR symbol: the data mode and byte encoding, the data bits, the
// version, padding, error correction with block interleaving, and the mask with the
// lowest penalty.
#include "barcode/qr/QRBitArray.h"
#include "barcode/qr/QRByteMatrix.h"
#include "barcode/qr/QRCodeTypes.h"
#include "barcode/qr/QRReedSolomon.h"
#include "barcode/qr/QRVersion.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace qrcode {

// A finished symbol and the figures it was built from.
struct TQRCode {
    TMode Mode = TMode::qmByte;
    TErrorCorrectionLevel ECLevel;
    int Version = 0; // 0: no symbol
    int MatrixWidth = 0;
    int MaskPattern = -1;
    int NumTotalBytes = 0;
    int NumDataBytes = 0;
    int NumECBytes = 0;
    int NumRSBlocks = 0;
    TByteMatrix Matrix;
};

// The data and error correction codewords of one block.
struct TBlockPair {
    std::vector<std::uint8_t> DataBytes;
    std::vector<std::uint8_t> ErrorCorrectionBytes;
};

// How a text goes into the symbol: its mode and the data the mode writes.
struct TQRSegment {
    TMode Mode = TMode::qmByte;
    QByteArray Data; // digits or alphanumeric characters, byte-mode bytes, Shift JIS pairs
    int CharacterCount = 0;
};

enum class TQREncodeResult { Ok, TooLong, NotShiftJis };

class TEncoder {
public:
    // The segment `text` is written as with `encoding`. An explicit numeric, alphanumeric or
    // ISO-8859-1 choice that cannot hold the whole text falls back to the automatic choice;
    // Shift JIS takes Kanji mode only for a text of double-byte characters alone, else byte
    // mode with the Shift JIS bytes, and fails for a character Shift JIS lacks.
    static TQREncodeResult ChooseSegment(const QString &text, TQRCodeEncoding encoding, TQRSegment &segment);
    // Appends the segment's data bits (without header).
    static void AppendData(const TQRSegment &segment, TBitArray &bits);
    // The data bits of a segment, counted without building them.
    static int DataBitCount(const TQRSegment &segment);

    // Encodes `text`; `rs` keeps its generator polynomials between calls. On failure `code`
    // has Version 0 and an empty matrix.
    static TQREncodeResult Encode(const QString &text, TQRCodeEncoding encoding, const TErrorCorrectionLevel &level,
                                  TReedSolomonEncoder &rs, TQRCode &code);

    // Interleaved data and error correction codewords of the padded data bits.
    static TBitArray InterleaveWithECBytes(const TBitArray &bits, int numTotalBytes, const TECBlocks &blocks,
                                           TReedSolomonEncoder &rs);
    // The mask with the lowest penalty (the lower number on a tie) and its matrix.
    static int ChooseMaskPattern(const TBitArray &finalBits, const TErrorCorrectionLevel &level, int version,
                                 TByteMatrix &best);
};

} // namespace qrcode
