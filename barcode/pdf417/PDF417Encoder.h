#pragma once
// The whole PDF417 encoding (ISO/IEC 15438): text to bytes, segments, data codewords,
// level and layout, padding, error correction and the rows of modules. Pure: the encoder
// class commits the result only when every step succeeded.
#include "barcode/pdf417/PDF417Layout.h"

#include <QByteArray>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace PDF417 {

// ECI 26 announces UTF-8 data.
constexpr int kEciUtf8 = 26;
// Texts of this many bytes or more are refused before any work.
constexpr int kMaxInputBytes = 5421;

struct TSymbol {
    int Columns = 0;    // data columns
    int Rows = 0;       // rows
    int ErrorLevel = 0; // final level
    int Width = 0;      // modules across: 17 x columns + 69
    int DataCount = 0;  // data codewords with the length descriptor and the pads
    double AspectRatio = 0.5;
    std::vector<int> Codewords; // all Columns x Rows codewords in symbol order
    QByteArray Image;           // Rows rows of (Width + 7) / 8 bytes, MSB leftmost, set = bar
};

// The bytes a text is encoded as: the low byte of each UTF-16 unit when every unit is
// below 256; otherwise the UTF-8 bytes, announced by ECI 26 (`utf8` set), since keeping
// only low bytes would put other characters in the symbol.
QByteArray TextBytes(QStringView text, bool *utf8);

// Raises EBarcodeError for no bytes (an empty text) and for bytes that do not fit (the text
// is too big).
TSymbol EncodeBytes(const std::uint8_t *bytes, int count, bool utf8Eci, PDF417CompactionMode mode,
                    const TLayoutRequest &layout);
TSymbol EncodeText(QStringView text, PDF417CompactionMode mode, const TLayoutRequest &layout);

// Row indicator codewords of row `row` (ISO/IEC 15438 5.3.2).
int LeftRowIndicator(int row, int rows, int columns, int level);
int RightRowIndicator(int row, int rows, int columns, int level);

} // namespace PDF417
