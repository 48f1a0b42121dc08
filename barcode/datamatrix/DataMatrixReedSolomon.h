#pragma once
// Reed-Solomon error correction of ECC 200 (ISO/IEC 16022 5.7): GF(256) over the prime
// polynomial x^8 + x^5 + x^3 + x^2 + 1 (0x12D), generator roots alpha^1 ... alpha^n.
#include <cstdint>

namespace DataMatrix {

// Appends `ecCount` error-correction codewords for one block of `dataCount` data codewords
// taken at data[0], data[stride], data[2 * stride], ...; they are written at ec[0],
// ec[stride], ... . ecCount must be one of the counts the symbol sizes use.
void ReedSolomonBlock(const std::uint8_t *data, int dataCount, int stride, int ecCount, std::uint8_t *ec);

} // namespace DataMatrix
