#pragma once
// The ECC 200 symbol sizes (ISO/IEC 16022, table 7), in the order of the automatic search:
// by data capacity, a rectangle taken where it comes first.
#include <span>

#include "barcode/datamatrix/DataMatrixEnums.h"

namespace DataMatrix {

struct TSymbolSize {
    int rows;       // modules down, finder and timing patterns included
    int columns;    // modules across
    int regionRows; // one data region with its finder and timing lines
    int regionColumns;
    int dataCodewords; // data capacity of the whole symbol
    int blockData;     // data codewords of the longest interleaved block
    int blockEc;       // error-correction codewords per block

    constexpr int RegionsDown() const { return rows / regionRows; }
    constexpr int RegionsAcross() const { return columns / regionColumns; }
    // The mapping matrix: the data regions without their finder and timing lines.
    constexpr int MappingRows() const { return rows - 2 * RegionsDown(); }
    constexpr int MappingColumns() const { return columns - 2 * RegionsAcross(); }
    // Interleaved blocks: 144 x 144 holds 8 blocks of 156 and 2 of 155 data codewords.
    constexpr int Blocks() const { return (dataCodewords + 2) / blockData; }
    constexpr int TotalCodewords() const { return dataCodewords + Blocks() * blockEc; }
};

constexpr int kSizeCount = 30;
constexpr int kMaxDataCodewords = 1558;
constexpr int kMaxTotalCodewords = 2178;

// All sizes in search order; index i is the symbol size with ordinal i + 1.
std::span<const TSymbolSize, kSizeCount> SymbolSizes();
// The size of a fixed `DatamatrixSymbolSize`; null for AutoSize or an ordinal out of range.
const TSymbolSize *SymbolSizeOf(DatamatrixSymbolSize size);
// The first size in search order whose data capacity holds `codewords`; null when none does.
const TSymbolSize *SmallestSizeFor(int codewords);

} // namespace DataMatrix
