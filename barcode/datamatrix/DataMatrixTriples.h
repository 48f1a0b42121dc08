#pragma once
// The encodations that pack three values of 0 to 39 into two codewords: C40, Text and X12.
#include <cstdint>
#include <span>

#include "barcode/datamatrix/DataMatrixCodewords.h"

namespace DataMatrix {

// C40 (upper-case basic set) or Text (lower-case basic set): the latch, the whole triples,
// the unlatch, then the bytes of an unfinished last triple in ASCII.
bool EncodeC40(std::span<const std::uint8_t> bytes, TCodewordWriter &out);
bool EncodeText(std::span<const std::uint8_t> bytes, TCodewordWriter &out);
// X12 for runs of six or more X12 characters, ASCII for everything else.
bool EncodeX12(std::span<const std::uint8_t> bytes, TCodewordWriter &out);

// ASCII encodation with digit pairs (also the tail of C40 and Text).
bool EncodeAsciiRun(std::span<const std::uint8_t> bytes, TCodewordWriter &out);

} // namespace DataMatrix
