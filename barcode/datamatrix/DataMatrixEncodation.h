#pragma once
// Turns data bytes into data codewords with one encodation, or with the shortest of all six.
#include <cstdint>
#include <span>

#include "barcode/datamatrix/DataMatrixEnums.h"

namespace DataMatrix {

// Base 256 as one field over all bytes (none for no bytes), with the 255-state randomising.
bool EncodeBase256(std::span<const std::uint8_t> bytes, class TCodewordWriter &out);

struct TEncoded {
    int end = -1; // index after the last codeword written; -1 when nothing fitted
    DatamatrixEncoding encoding = DatamatrixEncoding::Auto; // the encodation that wrote them
};

// Encodes `bytes` into buffer[start...] without passing `capacity` (a data capacity of at
// most the largest symbol's; the buffer holds that many). With Auto every encodation runs,
// in the order ASCII, Text, C40, Base 256, X12, EDIFACT, and the fewest codewords win, a tie
// going to the earlier. Fails when the chosen encodation (with Auto: every one) does not fit.
TEncoded EncodeCodewords(DatamatrixEncoding encoding, std::span<const std::uint8_t> bytes, std::uint8_t *buffer,
                         int start, int capacity);

} // namespace DataMatrix
