#pragma once
// EDIFACT encodation (ISO/IEC 16022 5.2.8): bytes 32 to 94 as six-bit values, four to three
// codewords; any other byte leaves EDIFACT through the unlatch value and goes to ASCII.
#include <cstdint>
#include <span>

#include "barcode/datamatrix/DataMatrixCodewords.h"

namespace DataMatrix {

bool EncodeEdifact(std::span<const std::uint8_t> bytes, TCodewordWriter &out);

// The same for the symbol that will hold it (`out` ends at its data capacity): where an
// EDIFACT group would start with at most two codewords left, readers take those codewords as
// ASCII (ISO/IEC 16022 5.2.8.2), so the rest of the data is written there in ASCII without
// the unlatch. Never longer than EncodeEdifact.
bool EncodeEdifactForSymbol(std::span<const std::uint8_t> bytes, TCodewordWriter &out);

} // namespace DataMatrix
