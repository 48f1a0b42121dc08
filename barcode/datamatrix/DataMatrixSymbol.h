#pragma once
// The whole ECC 200 pipeline on data bytes: encodation, size choice, padding, error
// correction and module placement, giving a module matrix. No Qt, no state.
#include <cstdint>
#include <span>
#include <vector>

#include "barcode/datamatrix/DataMatrixEnums.h"
#include "barcode/datamatrix/DataMatrixSizes.h"

namespace DataMatrix {

enum class TSymbolError {
    None,
    TooBig,        // the codewords do not fit the largest symbol
    TooBigForSize, // they do not fit the fixed symbol size
};

struct TSymbol {
    const TSymbolSize *size = nullptr;
    int rows = 0;
    int columns = 0;
    std::vector<std::uint8_t> modules; // rows x columns, row by row, 1 = dark
    // Data codewords (pads included) followed by the interleaved EC codewords.
    std::vector<std::uint8_t> codewords;
    int dataCodewords = 0; // codewords the encodation wrote (FNC1 included), before padding
};

struct TSymbolOptions {
    DatamatrixSymbolSize size = DatamatrixSymbolSize::AutoSize;
    DatamatrixEncoding encoding = DatamatrixEncoding::Auto;
    bool fnc1 = false; // begin with FNC1 (GS1 Data Matrix); the codeword counts against capacity
};

TSymbolError BuildSymbol(std::span<const std::uint8_t> bytes, const TSymbolOptions &options, TSymbol &symbol);

// Pads `count` data codewords up to the size's capacity, adds the EC codewords and draws the
// symbol. `codewords` must hold the size's total codeword count.
void FinishSymbol(const TSymbolSize &size, std::uint8_t *codewords, int count, std::uint8_t *modules);

} // namespace DataMatrix
