/*
 * Builds the module matrix of one symbol for one mask: function patterns first, then both copies
 * of the format bits, then the data bits in the modules still unset. Data placement finds its
 * modules only by their Unset value, so every function module must be written before EmbedDataBits
 * runs, or data would land on it.
 */
#include "barcode/qr/QRMatrixUtil.h"

#include "barcode/qr/QRMaskUtil.h"

#include <cstdlib>

namespace qrcode {

namespace {

void EmbedFinder(int left, int top, TByteMatrix &m)
{
    // The 7 x 7 pattern and its light separator, clipped to the symbol.
    for (int dy = -1; dy <= 7; ++dy) {
        for (int dx = -1; dx <= 7; ++dx) {
            const int x = left + dx;
            const int y = top + dy;
            if (x < 0 || y < 0 || x >= m.Width() || y >= m.Height())
                continue;
            // Distance from the pattern's centre in the larger of the two axes: 0 and 1 give the
            // dark 3 x 3 core, 2 the light ring, 3 the dark border, and 4 the separator, so dx =
            // -1 gives ring 4 and a light module.
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            m.Set(x, y, ring != 2 && ring != 4 ? 1 : 0);
        }
    }
}

void EmbedAlignment(int cx, int cy, TByteMatrix &m)
{
    // There is no clipping here, so each centre must lie at least two modules inside the matrix;
    // distances 0 and 2 are dark and 1 is light.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            m.Set(cx + dx, cy + dy, std::max(std::abs(dx), std::abs(dy)) != 1 ? 1 : 0);
}

} // namespace

void TMatrixUtil::EmbedBasicPatterns(const TVersion &version, TByteMatrix &m)
{
    const int size = m.Width();
    EmbedFinder(0, 0, m);
    EmbedFinder(size - 7, 0, m);
    EmbedFinder(0, size - 7, m);
    const std::vector<int> &centres = version.AlignmentPatternCenters();
    const int n = int(centres.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // The three places that fall on finder patterns carry no alignment pattern.
            if ((i == 0 && j == 0) || (i == 0 && j == n - 1) || (i == n - 1 && j == 0))
                continue;
            EmbedAlignment(centres[i], centres[j], m);
        }
    }
    // Timing patterns on row 6 and column 6, between the separators, dark at even indices: for
    // size 21, k runs from 8 to 12.
    for (int k = 8; k < size - 8; ++k) {
        const std::uint8_t bit = k % 2 == 0 ? 1 : 0;
        m.Set(k, 6, bit);
        m.Set(6, k, bit);
    }
    m.Set(8, size - 8, 1);
    if (version.Number() >= 7) {
        const int bits = version.VersionInformation();
        for (int i = 0; i < 18; ++i) {
            const std::uint8_t bit = bits >> i & 1;
            // Bit i of the 18 version bits goes to column size - 11 + i % 3, row i / 3, and
            // transposed to the bottom-left: bit 0 lands at (size - 11, 0) and bit 17 at (size -
            // 9, 5).
            const int a = size - 11 + i % 3;
            const int b = i / 3;
            m.Set(a, b, bit);
            m.Set(b, a, bit);
        }
    }
}

int TMatrixUtil::TypeInfoBits(const TErrorCorrectionLevel &level, int maskPattern)
{
    const int data = level.Bits() << 3 | maskPattern;
    // Long division of data * x^10 by 0x537: each set bit from 14 down to 10 is cleared, which
    // leaves a remainder below 2^10 for the low ten bits.
    int remainder = data << 10;
    for (int bit = 14; bit >= 10; --bit)
        if (remainder >> bit & 1)
            remainder ^= 0x537 << (bit - 10);
    return (data << 10 | remainder) ^ 0x5412;
}

void TMatrixUtil::EmbedTypeInfo(const TErrorCorrectionLevel &level, int maskPattern, TByteMatrix &m)
{
    const int size = m.Width();
    const int bits = TypeInfoBits(level, maskPattern);
    auto bitAt = [bits](int i) -> std::uint8_t { return bits >> i & 1; };
    // Around the top-left finder, skipping the timing pattern.
    for (int i = 0; i <= 5; ++i)
        m.Set(8, i, bitAt(i));
    // Bit 6 skips to row 7, passing over timing row 6; bits 9 to 14 then run leftwards on row 8
    // from column 5 to column 0, passing over column 6.
    m.Set(8, 7, bitAt(6));
    m.Set(8, 8, bitAt(7));
    m.Set(7, 8, bitAt(8));
    for (int i = 9; i < 15; ++i)
        m.Set(14 - i, 8, bitAt(i));
    // The copy beside the other two finders.
    for (int i = 0; i < 8; ++i)
        m.Set(size - 1 - i, 8, bitAt(i));
    for (int i = 8; i < 15; ++i)
        m.Set(8, size - 15 + i, bitAt(i));
    m.Set(8, size - 8, 1);
}

std::vector<int> TMatrixUtil::DataPositions(const TByteMatrix &m)
{
    const int size = m.Width();
    std::vector<int> positions;
    positions.reserve(std::size_t(size) * size);
    bool upward = true;
    // For size 21 the strips start at columns 20, 18, ..., 8, then 5, 3, 1. Column 6 is the
    // vertical timing pattern, so every strip after it shifts left by one.
    for (int right = size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        for (int step = 0; step < size; ++step) {
            const int y = upward ? size - 1 - step : step;
            for (int x = right; x >= right - 1; --x)
                if (m.Get(x, y) == TByteMatrix::Unset)
                    positions.push_back(y * size + x);
        }
        upward = !upward;
    }
    return positions;
}

void TMatrixUtil::EmbedDataBits(const TBitArray &dataBits, int maskPattern, TByteMatrix &m)
{
    const int size = m.Width();
    const std::vector<int> positions = DataPositions(m);
    std::uint8_t *bytes = m.Bytes().data();
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const int p = positions[k];
        // Modules past the end of the bits get 0, and the mask takes x = p % size, y = p / size
        // back from the position.
        std::uint8_t bit = int(k) < dataBits.Size() ? dataBits.Get(int(k)) : 0;
        if (maskPattern >= 0 && TMaskUtil::GetDataMaskBit(maskPattern, p % size, p / size))
            bit ^= 1;
        bytes[p] = bit;
    }
}

void TMatrixUtil::BuildMatrix(const TBitArray &dataBits, const TErrorCorrectionLevel &level, const TVersion &version,
                              int maskPattern, TByteMatrix &matrix)
{
    matrix = TByteMatrix(version.Dimension(), version.Dimension());
    EmbedBasicPatterns(version, matrix);
    EmbedTypeInfo(level, maskPattern, matrix);
    EmbedDataBits(dataBits, maskPattern, matrix);
}

} // namespace qrcode
