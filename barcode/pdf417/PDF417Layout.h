#pragma once
// Error-correction level and the columns x rows of a PDF417 symbol (ISO/IEC 15438 5.7 and
// 5.8.2: 1 to 30 data columns, 3 to 90 rows, at most 928 codewords).
#include "barcode/pdf417/PDF417Enums.h"

namespace PDF417 {

constexpr int kMinColumns = 1;
constexpr int kMaxColumns = 30;
constexpr int kMinRows = 3;
constexpr int kMaxRows = 90;
constexpr int kMaxCodewords = 928;
constexpr double kMinAspectRatio = 0.001;
constexpr double kMaxAspectRatio = 1000.0;

struct TLayoutRequest {
    int Columns = 0; // 0 = automatic
    int Rows = 0;    // 0 = automatic
    PDF417ErrorCorrection ErrorCorrection = PDF417ErrorCorrection::AutoCorr;
    double AspectRatio = 0.5; // symbol height / width the automatic layout aims at
    int PixelWidth = 2;
    int PixelHeight = 8;
};

struct TLayout {
    int Columns = 0;
    int Rows = 0;
    int ErrorLevel = 0;
    double AspectRatio = 0.5; // the request's ratio, clamped when the automatic layout used it
};

// The level the request asks for with `dataCount` data codewords (length descriptor
// included): the fixed level, or 2 to 5 by the amount of data; lowered until its
// error-correction codewords fit into the symbol.
int RequestedErrorLevel(PDF417ErrorCorrection correction, int dataCount);

// The symbol for `dataCount` data codewords (at most 926). Spare room left by the grid
// raises the level, so every codeword place that is not data carries error correction or
// padding.
TLayout ChooseLayout(int dataCount, const TLayoutRequest &request);

} // namespace PDF417
