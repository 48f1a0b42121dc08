#pragma once
// Text compaction of PDF417 (ISO/IEC 15438 5.4.1): two values of 0 to 29 per codeword in
// four sub-modes (Alpha, Lower, Mixed, Punctuation) with latches and shifts between them,
// and the byte shift 913 for a byte that no sub-mode holds.
#include <cstdint>
#include <vector>

namespace PDF417 {

// Appends the codewords of bytes [start, end) to `out`, starting in Alpha (the sub-mode a
// symbol starts in and the text latch 900 returns to). No latch is written.
void CompactText(const std::uint8_t *bytes, int start, int end, std::vector<int> &out);

} // namespace PDF417
