#pragma once
// Module placement of ECC 200 (ISO/IEC 16022 annex F) and the layout of a whole symbol.
// Both depend only on the symbol size, so each size's layout is built once and shared.
#include <cstdint>
#include <vector>

#include "barcode/datamatrix/DataMatrixSizes.h"

namespace DataMatrix {

// Value of a mapping-matrix module that is always dark (the unfilled bottom-right corner).
constexpr std::uint16_t kAlwaysDark = 1;

struct TSymbolLayout {
    // The mapping matrix, row by row: codeword number (from 1) x 8 + bit number (0 = most
    // significant bit), kAlwaysDark, or 0 for none.
    std::vector<std::uint16_t> place;
    int mappingRows = 0;
    int mappingColumns = 0;
    // The whole symbol with only the finder and timing patterns and the always-dark
    // modules drawn (1 = dark), row by row.
    std::vector<std::uint8_t> base;
    // For every mapping module that carries a codeword bit: its index in the symbol, the
    // codeword index (from 0) and the bit mask.
    struct TBit {
        std::uint32_t module;
        std::uint16_t codeword;
        std::uint8_t mask;
    };
    std::vector<TBit> bits;
};

// The mapping matrix of the standard placement for nrow x ncol modules.
std::vector<std::uint16_t> PlaceCodewords(int nrow, int ncol);
// The layout of one size, built on first use (thread-safe).
const TSymbolLayout &LayoutOf(const TSymbolSize &size);

} // namespace DataMatrix
