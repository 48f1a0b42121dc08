/*
 * Holds the ECC 200 size table in search order and checks its totals at compile time. It also maps
 * an enum ordinal or a codeword count to a table entry.
 */
#include "barcode/datamatrix/DataMatrixSizes.h"

namespace DataMatrix {
namespace {

// clang-format off
constexpr TSymbolSize kSizes[kSizeCount] = {
    // rows, columns, region rows, region columns, data, block data, block EC
    {10, 10, 10, 10, 3, 3, 5},
    {12, 12, 12, 12, 5, 5, 7},
    {8, 18, 8, 18, 5, 5, 7},
    {14, 14, 14, 14, 8, 8, 10},
    {8, 32, 8, 16, 10, 10, 11},
    {16, 16, 16, 16, 12, 12, 12},
    {12, 26, 12, 26, 16, 16, 14},
    {18, 18, 18, 18, 18, 18, 14},
    {20, 20, 20, 20, 22, 22, 18},
    {12, 36, 12, 18, 22, 22, 18},
    {22, 22, 22, 22, 30, 30, 20},
    {16, 36, 16, 18, 32, 32, 24},
    {24, 24, 24, 24, 36, 36, 24},
    {26, 26, 26, 26, 44, 44, 28},
    {16, 48, 16, 24, 49, 49, 28},
    {32, 32, 16, 16, 62, 62, 36},
    {36, 36, 18, 18, 86, 86, 42},
    {40, 40, 20, 20, 114, 114, 48},
    {44, 44, 22, 22, 144, 144, 56},
    {48, 48, 24, 24, 174, 174, 68},
    {52, 52, 26, 26, 204, 102, 42},
    {64, 64, 16, 16, 280, 140, 56},
    {72, 72, 18, 18, 368, 92, 36},
    {80, 80, 20, 20, 456, 114, 48},
    {88, 88, 22, 22, 576, 144, 56},
    {96, 96, 24, 24, 696, 174, 68},
    {104, 104, 26, 26, 816, 136, 56},
    {120, 120, 20, 20, 1050, 175, 68},
    {132, 132, 22, 22, 1304, 163, 62},
    {144, 144, 24, 24, 1558, 156, 62},
};
// clang-format on

static_assert(kSizes[kSizeCount - 1].dataCodewords == kMaxDataCodewords);
// For 144 x 144 this gives (1558 + 2) / 156 = 10 blocks, and 1558 + 10 x 62 = 2178.
static_assert(kSizes[kSizeCount - 1].TotalCodewords() == kMaxTotalCodewords);

// Every size's mapping matrix holds its codewords exactly, up to the four modules of the
// fixed corner pattern.
constexpr bool MappingHoldsCodewords()
{
    for (const TSymbolSize &s : kSizes) {
        const int modules = s.MappingRows() * s.MappingColumns();
        // For example, 10 x 10 has an 8 x 8 mapping: 64 modules / 8 = 8 = 3 + 5. 12 x 12 has 10 x
        // 10 = 100 modules: 12 codewords with 4 modules left over.
        if (modules / 8 != s.TotalCodewords() || (modules % 8 != 0 && modules % 8 != 4))
            return false;
    }
    return true;
}
static_assert(MappingHoldsCodewords());

} // namespace

std::span<const TSymbolSize, kSizeCount> SymbolSizes()
{
    return kSizes;
}

const TSymbolSize *SymbolSizeOf(DatamatrixSymbolSize size)
{
    const int ordinal = static_cast<int>(size);
    // AutoSize has ordinal 0, so it falls outside and gives null. Size10x10 (ordinal 1) maps to
    // kSizes[0].
    if (ordinal < 1 || ordinal > kSizeCount)
        return nullptr;
    return &kSizes[ordinal - 1];
}

const TSymbolSize *SmallestSizeFor(int codewords)
{
    // The scan takes the first fit in table order. For 4 codewords it returns 12 x 12 before 8 x
    // 18, both with 5; for 20 it returns 20 x 20 with 22.
    for (const TSymbolSize &size : kSizes) {
        if (size.dataCodewords >= codewords)
            return &size;
    }
    return nullptr;
}

} // namespace DataMatrix
