/*
 * Builds the GF(256) log and exp tables and one generator polynomial for each EC count at compile
 * time. ReedSolomonBlock then divides a block's data codewords by the matching generator, using a
 * shift-register remainder. It reads and writes with a stride, so interleaved blocks are encoded
 * in place.
 */
#include "barcode/datamatrix/DataMatrixReedSolomon.h"

#include <array>
#include <cassert>

namespace DataMatrix {
namespace {

constexpr int kPrimitive = 0x12D;
constexpr int kMaxEc = 68;

struct TField {
    std::array<std::uint8_t, 256> log{};
    std::array<std::uint8_t, 512> exp{}; // doubled, so exp[log a + log b] needs no modulo
};

// x walks the powers of alpha = 2. Whenever a shift sets bit 8, XOR with 0x12D reduces it back
// into eight bits. log[0] is never set, so Mul must test for zero first.
constexpr TField MakeField()
{
    TField f;
    int x = 1;
    for (int i = 0; i < 255; ++i) {
        f.exp[std::size_t(i)] = std::uint8_t(x);
        f.exp[std::size_t(i + 255)] = std::uint8_t(x);
        f.log[std::size_t(x)] = std::uint8_t(i);
        x <<= 1;
        if (x & 0x100)
            x ^= kPrimitive;
    }
    return f;
}

constexpr TField kField = MakeField();

constexpr std::uint8_t Mul(std::uint8_t a, std::uint8_t b)
{
    if (!a || !b)
        return 0;
    // log a + log b is at most 254 + 254 = 508, which stays inside the 512-entry doubled exp
    // table.
    return kField.exp[std::size_t(kField.log[a]) + kField.log[b]];
}

// Generator polynomial coefficients without the leading 1, highest degree first.
using TGenerator = std::array<std::uint8_t, kMaxEc>;

constexpr TGenerator MakeGenerator(int n)
{
    std::array<std::uint8_t, kMaxEc + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= n; ++i) {
        // p := p * (x + alpha^i)
        const std::uint8_t root = kField.exp[std::size_t(i)];
        // j runs downward so that p[j - 1] still holds the coefficient from before this
        // multiplication when p[j] is updated.
        for (int j = i; j >= 1; --j)
            p[std::size_t(j)] = std::uint8_t(p[std::size_t(j)] ^ Mul(p[std::size_t(j - 1)], root));
    }
    TGenerator g{};
    for (int j = 0; j < n; ++j)
        g[std::size_t(j)] = p[std::size_t(j + 1)];
    return g;
}

// The EC counts of the symbol sizes.
constexpr int kEcCounts[] = {5, 7, 10, 11, 12, 14, 18, 20, 24, 28, 36, 42, 48, 56, 62, 68};
constexpr int kGeneratorCount = int(std::size(kEcCounts));

constexpr std::array<TGenerator, kGeneratorCount> MakeGenerators()
{
    std::array<TGenerator, kGeneratorCount> all{};
    for (int k = 0; k < kGeneratorCount; ++k)
        all[std::size_t(k)] = MakeGenerator(kEcCounts[k]);
    return all;
}

constexpr std::array<TGenerator, kGeneratorCount> kGenerators = MakeGenerators();

const TGenerator *GeneratorFor(int ecCount)
{
    for (int k = 0; k < kGeneratorCount; ++k) {
        if (kEcCounts[k] == ecCount)
            return &kGenerators[std::size_t(k)];
    }
    return nullptr;
}

} // namespace

void ReedSolomonBlock(const std::uint8_t *data, int dataCount, int stride, int ecCount, std::uint8_t *ec)
{
    const TGenerator *generator = GeneratorFor(ecCount);
    // An EC count that is not in kEcCounts trips the assert, or else leaves ec unwritten.
    assert(generator);
    if (!generator)
        return;
    const TGenerator &g = *generator;
    std::uint8_t rem[kMaxEc] = {};
    for (int i = 0; i < dataCount; ++i) {
        // The feedback is the incoming codeword plus the leading remainder term. Each step shifts
        // the remainder one place and adds feedback times the generator.
        const std::uint8_t feedback = data[std::size_t(i) * std::size_t(stride)] ^ rem[0];
        for (int j = 0; j + 1 < ecCount; ++j)
            rem[j] = rem[j + 1] ^ Mul(feedback, g[std::size_t(j)]);
        rem[ecCount - 1] = Mul(feedback, g[std::size_t(ecCount - 1)]);
    }
    for (int j = 0; j < ecCount; ++j)
        ec[std::size_t(j) * std::size_t(stride)] = rem[j];
}

} // namespace DataMatrix
