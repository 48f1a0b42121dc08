#include "barcode/qr/QRMaskUtil.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qrcode {

namespace {

// Penalties of one line (a row, or a column read from the transposed matrix), walked once.
struct TLinePenalty {
    int Runs = 0;
    int Finders = 0;
};

// Runs of five or more add 3 plus the excess. Finder-like places are found in a window of
// 15 modules: four before the place, the seven of the pattern, four after; modules beyond
// the line's ends are light, so the line is walked with four light modules on each side.
constexpr int Lanes = 4;

inline int FinderAt(std::uint32_t window)
{
    // The window holds the last 15 modules: four before a place, its seven, four after.
    return ((window >> 4 & 0x7F) == 0x5D) & (((window & 0xF) == 0) | ((window >> 11) == 0));
}

// Scans `count` (1 to Lanes) lines of `length` modules side by side. Branch-free, since
// module colours are close to random; the lines are interleaved because each one is a
// chain of dependent steps and the processor can run several chains at once.
TLinePenalty ScanLanes(const std::uint8_t *const *lines, int count, int length)
{
    int runs[Lanes] = {};
    int finders[Lanes] = {};
    int run[Lanes] = {};
    int previous[Lanes] = {-1, -1, -1, -1};
    std::uint32_t window[Lanes] = {};
    for (int k = 0; k < length; ++k) {
        const int started = k >= 10;
        for (int l = 0; l < Lanes; ++l) {
            const int bit = l < count ? lines[l][k] : 0;
            run[l] = run[l] * (bit == previous[l]) + 1;
            previous[l] = bit;
            runs[l] += 3 * (run[l] == 5) + (run[l] > 5);
            window[l] = (window[l] << 1 | std::uint32_t(bit)) & 0x7FFF;
            finders[l] += FinderAt(window[l]) & started;
        }
    }
    // Beyond the end the modules are light.
    for (int k = length; k < length + 4; ++k) {
        const int started = k >= 10;
        for (int l = 0; l < Lanes; ++l) {
            window[l] = (window[l] << 1) & 0x7FFF;
            finders[l] += FinderAt(window[l]) & started;
        }
    }
    TLinePenalty total;
    for (int l = 0; l < count; ++l) {
        total.Runs += runs[l];
        total.Finders += finders[l];
    }
    return total;
}

TLinePenalty ScanLines(const std::uint8_t *m, int width, int height)
{
    TLinePenalty total;
    for (int y = 0; y < height; y += Lanes) {
        const std::uint8_t *lines[Lanes] = {};
        const int count = std::min(Lanes, height - y);
        for (int l = 0; l < count; ++l)
            lines[l] = m + std::size_t(y + l) * width;
        const TLinePenalty part = ScanLanes(lines, count, width);
        total.Runs += part.Runs;
        total.Finders += part.Finders;
    }
    return total;
}

std::vector<std::uint8_t> Transposed(const TByteMatrix &matrix)
{
    const int w = matrix.Width();
    const int h = matrix.Height();
    const std::uint8_t *m = matrix.Bytes().data();
    std::vector<std::uint8_t> t(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[std::size_t(x) * h + y] = m[std::size_t(y) * w + x];
    return t;
}

} // namespace

bool TMaskUtil::GetDataMaskBit(int pattern, int x, int y)
{
    switch (pattern) {
    case 0:
        return (x + y) % 2 == 0;
    case 1:
        return y % 2 == 0;
    case 2:
        return x % 3 == 0;
    case 3:
        return (x + y) % 3 == 0;
    case 4:
        return (x / 3 + y / 2) % 2 == 0;
    case 5:
        return (x * y) % 2 + (x * y) % 3 == 0;
    case 6:
        return ((x * y) % 2 + (x * y) % 3) % 2 == 0;
    case 7:
        return ((x + y) % 2 + (x * y) % 3) % 2 == 0;
    default:
        return false;
    }
}

int TMaskUtil::ApplyMaskPenaltyRule1(const TByteMatrix &matrix)
{
    const std::vector<std::uint8_t> t = Transposed(matrix);
    return ScanLines(matrix.Bytes().data(), matrix.Width(), matrix.Height()).Runs +
           ScanLines(t.data(), matrix.Height(), matrix.Width()).Runs;
}

int TMaskUtil::ApplyMaskPenaltyRule2(const TByteMatrix &matrix)
{
    const std::uint8_t *m = matrix.Bytes().data();
    const int w = matrix.Width();
    const int h = matrix.Height();
    int blocks = 0;
    for (int y = 0; y + 1 < h; ++y) {
        const std::uint8_t *row = m + y * w;
        const std::uint8_t *next = row + w;
        for (int x = 0; x + 1 < w; ++x)
            blocks += ((row[x] ^ row[x + 1]) | (row[x] ^ next[x]) | (row[x] ^ next[x + 1])) == 0;
    }
    return blocks * 3;
}

int TMaskUtil::ApplyMaskPenaltyRule3(const TByteMatrix &matrix)
{
    const std::vector<std::uint8_t> t = Transposed(matrix);
    return 40 * (ScanLines(matrix.Bytes().data(), matrix.Width(), matrix.Height()).Finders +
                 ScanLines(t.data(), matrix.Height(), matrix.Width()).Finders);
}

int TMaskUtil::ApplyMaskPenaltyRule4(const TByteMatrix &matrix)
{
    long long dark = 0;
    for (std::uint8_t v : matrix.Bytes())
        dark += v == 1;
    const long long total = static_cast<long long>(matrix.Width()) * matrix.Height();
    if (total == 0)
        return 0;
    // |p - 50| / 50 rounded halves-to-even is 1 exactly when |p - 50| > 25.
    return std::llabs(2 * dark - total) * 2 > total ? 1 : 0;
}

int TMaskUtil::CalculateMaskPenalty(const TByteMatrix &matrix)
{
    // Rules 1 and 3 share one walk over the rows and one over the columns.
    const std::vector<std::uint8_t> t = Transposed(matrix);
    const TLinePenalty rows = ScanLines(matrix.Bytes().data(), matrix.Width(), matrix.Height());
    const TLinePenalty columns = ScanLines(t.data(), matrix.Height(), matrix.Width());
    return rows.Runs + columns.Runs + 40 * (rows.Finders + columns.Finders) + ApplyMaskPenaltyRule2(matrix) +
           ApplyMaskPenaltyRule4(matrix);
}

} // namespace qrcode
