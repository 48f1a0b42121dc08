#pragma once
// Reed-Solomon error correction of PDF417 (ISO/IEC 15438 5.8 and Annex on the generator
// polynomial): arithmetic modulo the prime 929, generator g(x) = (x - 3)(x - 3^2)...(x - 3^k)
// with k = 2^(level + 1) error-correction codewords for levels 0 to 8.

namespace PDF417 {

constexpr int kPrime = 929;
constexpr int kMaxErrorLevel = 8;

// Number of error-correction codewords of a level (2 to 512).
constexpr int ErrorCodewordCount(int level)
{
    return 2 << level;
}

// Coefficient j (0 = constant term, up to count - 1) of the generator polynomial of
// `level`, the leading coefficient 1 left out; the order the standard's tables list them.
int GeneratorCoefficient(int level, int j);

// Writes the ErrorCodewordCount(level) codewords that follow `count` data codewords (the
// length descriptor first) to `ec`, in symbol order.
void ComputeErrorCodewords(const int *data, int count, int level, int *ec);

} // namespace PDF417
