#include "barcode/pdf417/PDF417ReedSolomon.h"

#include <array>

namespace PDF417 {

namespace {

// The generator polynomials of levels 0 to maxLevel, level 0 first, each stored low term
// first without its leading 1: 2 + 4 + ... + 512 = 1022 coefficients for all nine.
constexpr int CoefficientTotal(int maxLevel)
{
    return (2 << (maxLevel + 1)) - 2;
}

constexpr int LevelOffset(int level)
{
    return (2 << level) - 2;
}

template <int MaxLevel> constexpr std::array<int, CoefficientTotal(MaxLevel)> BuildCoefficients()
{
    std::array<int, CoefficientTotal(MaxLevel)> all{};
    for (int level = 0; level <= MaxLevel; ++level) {
        const int k = ErrorCodewordCount(level);
        // poly[0..k] low term first; multiply by (x - root) for root = 3, 9, 27, ...
        std::array<int, 513> poly{};
        poly[0] = 1;
        int degree = 0;
        int root = 1;
        for (int i = 0; i < k; ++i) {
            root = root * 3 % kPrime;
            for (int j = degree + 1; j > 0; --j)
                poly[j] = (poly[j - 1] + (kPrime - root) * poly[j] % kPrime) % kPrime;
            poly[0] = (kPrime - root) * poly[0] % kPrime;
            ++degree;
        }
        for (int j = 0; j < k; ++j)
            all[LevelOffset(level) + j] = poly[j];
    }
    return all;
}

// The entries the standard lists for levels 0 and 1.
constexpr std::array<int, CoefficientTotal(1)> kLowLevels = BuildCoefficients<1>();
static_assert(kLowLevels[0] == 27 && kLowLevels[1] == 917);
static_assert(kLowLevels[2] == 522 && kLowLevels[3] == 568 && kLowLevels[4] == 723 && kLowLevels[5] == 809);

// All levels are too much work for a compiler's constant evaluation; they are built once,
// on first use (thread-safe: printing runs on server threads too).
const std::array<int, CoefficientTotal(kMaxErrorLevel)> &Coefficients()
{
    static const std::array<int, CoefficientTotal(kMaxErrorLevel)> all = BuildCoefficients<kMaxErrorLevel>();
    return all;
}

} // namespace

int GeneratorCoefficient(int level, int j)
{
    return Coefficients()[std::size_t(LevelOffset(level) + j)];
}

void ComputeErrorCodewords(const int *data, int count, int level, int *ec)
{
    // Division of data(x) * x^k by g(x) in a shift register; the codewords are the
    // complements of the remainder, highest term first.
    const int k = ErrorCodewordCount(level);
    const int *a = Coefficients().data() + LevelOffset(level);
    std::array<int, 512> reg{};
    for (int i = 0; i < count; ++i) {
        const int t = (data[i] + reg[k - 1]) % kPrime;
        const int factor = kPrime - t;
        for (int j = k - 1; j > 0; --j)
            reg[j] = (reg[j - 1] + factor * a[j]) % kPrime;
        reg[0] = factor * a[0] % kPrime;
    }
    for (int j = 0; j < k; ++j) {
        const int r = reg[k - 1 - j];
        ec[j] = r == 0 ? 0 : kPrime - r;
    }
}

} // namespace PDF417
