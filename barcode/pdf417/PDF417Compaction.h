#pragma once
// Data codewords of PDF417 (ISO/IEC 15438 5.4): each segment in its compaction mode with
// the mode latches 900 (text), 901 / 924 (byte) and 902 (numeric).
#include "barcode/pdf417/PDF417Segments.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace PDF417 {

constexpr int kTextLatch = 900;
constexpr int kByteLatch = 901;
constexpr int kNumericLatch = 902;
constexpr int kByteLatch6 = 924;
constexpr int kEci = 927;
constexpr int kPad = 900;
// Data codewords, the length descriptor included, leaving room for the two
// error-correction codewords of level 0 in the 928 a symbol holds at most.
constexpr int kMaxDataCodewords = 926;

// How the encoder's refusals name the symbology, as the barcode frame lists it.
inline QString RefusalName()
{
    return QStringLiteral("PDF417");
}

// Appends the byte compaction of [start, end): the latch, 5 codewords per 6 bytes (a 48-bit
// number in base 900), then one codeword per remaining byte.
void CompactBytes(const std::uint8_t *bytes, int start, int end, std::vector<int> &out);
// Appends the numeric compaction of the digits [start, end): the latch, then groups of up
// to 44 digits, each the number "1" followed by the digits in base 900.
void CompactNumeric(const std::uint8_t *bytes, int start, int end, std::vector<int> &out);

// Appends the codewords of all segments to `out` (which holds the length descriptor's
// place and any ECI already). Text needs no latch when it comes first, since a symbol
// starts in text compaction. Raises EBarcodeError (the text is too big) when the data would
// exceed kMaxDataCodewords.
void CompactSegments(const std::uint8_t *bytes, const TSegmentList &segments, std::vector<int> &out);

} // namespace PDF417
