#pragma once
// Bar-space patterns of PDF417 (ISO/IEC 15438 5.3.1 and Annex table of symbol characters).
// Every symbol character is 17 modules: four bars and four spaces, starting with a bar and
// ending with a space. Row r of a symbol uses cluster 0, 3 or 6 for r mod 3 = 0, 1, 2.
#include <cstdint>

namespace PDF417 {

constexpr int kCodewordValues = 929;
constexpr int kModulesPerCodeword = 17;

// kClusterPatterns[k][v] holds modules 1 to 16 of value v in cluster 3k, most significant
// bit first (1 = bar); the 17th module is always a space, so the full pattern is the value
// shifted left by one.
extern const std::uint16_t kClusterPatterns[3][kCodewordValues];

// Start pattern (17 modules) and stop pattern (18 modules, ending with a one-module bar).
constexpr std::uint32_t kStartPattern = 0b11111111010101000;
constexpr int kStartModules = 17;
constexpr std::uint32_t kStopPattern = 0b111111101000101001;
constexpr int kStopModules = 18;

inline std::uint32_t CodewordPattern(int cluster, int value)
{
    return std::uint32_t(kClusterPatterns[cluster][value]) << 1;
}

} // namespace PDF417
