#include "barcode/qr/QRMaskUtil.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <vector>

namespace qrcode {

namespace {

// One row or column of modules as bits: module i at bit i + Pad, with Pad light modules
// beyond each end for rule 3, in N words (one for lines up to 56 modules, three up to the
// longest, 177). The penalties are counted with whole-word operations on these bits instead
// of module by module, so the eight candidate masks cost little more than laying them out.
constexpr int Pad = 4;

inline int PopCount(std::uint64_t x)
{
    // Without a target that has the instruction the library call would cost more than this.
    x = x - (x >> 1 & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + (x >> 2 & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((x * 0x0101010101010101u) >> 56);
}

template <int N> struct TLine {
    std::uint64_t W[N] = {};

    // Bit i of the result is bit i + k of this line (0 < k < 64).
    TLine operator>>(int k) const
    {
        TLine r;
        for (int w = 0; w < N; ++w)
            r.W[w] = W[w] >> k | (w + 1 < N ? W[w + 1] << (64 - k) : 0);
        return r;
    }
    // Bit i of the result is bit i - 1 of this line.
    TLine ShiftedUp() const
    {
        TLine r;
        for (int w = 0; w < N; ++w)
            r.W[w] = W[w] << 1 | (w > 0 ? W[w - 1] >> 63 : 0);
        return r;
    }
    TLine operator&(const TLine &o) const
    {
        TLine r;
        for (int w = 0; w < N; ++w)
            r.W[w] = W[w] & o.W[w];
        return r;
    }
    TLine operator|(const TLine &o) const
    {
        TLine r;
        for (int w = 0; w < N; ++w)
            r.W[w] = W[w] | o.W[w];
        return r;
    }
    TLine operator^(const TLine &o) const
    {
        TLine r;
        for (int w = 0; w < N; ++w)
            r.W[w] = W[w] ^ o.W[w];
        return r;
    }
    TLine operator~() const
    {
        TLine r;
        for (int w = 0; w < N; ++w)
            r.W[w] = ~W[w];
        return r;
    }
    int Count() const
    {
        int n = 0;
        for (std::uint64_t w : W)
            n += PopCount(w);
        return n;
    }
    // Bits from..to - 1 set.
    static TLine Range(int from, int to)
    {
        TLine r;
        for (int w = 0; w < N; ++w) {
            const int lo = std::clamp(from - 64 * w, 0, 64);
            const int hi = std::clamp(to - 64 * w, 0, 64);
            const auto below = [](int bits) { return bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bits) - 1; };
            r.W[w] = below(hi) & ~below(lo);
        }
        return r;
    }
};

// The dark modules of every row and every column.
template <int N> struct TLines {
    std::vector<TLine<N>> Rows;
    std::vector<TLine<N>> Columns;
};

template <int N> TLines<N> LinesOf(const TByteMatrix &matrix)
{
    const int w = matrix.Width();
    const int h = matrix.Height();
    TLines<N> lines;
    lines.Rows.resize(std::size_t(h));
    lines.Columns.resize(std::size_t(w));
    const std::uint8_t *m = matrix.Bytes().data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t *row = m + std::size_t(y) * w;
        TLine<N> &bits = lines.Rows[std::size_t(y)];
        const int yb = y + Pad;
        for (int x = 0; x < w; ++x) {
            const std::uint64_t dark = row[x] == 1;
            const int xb = x + Pad;
            bits.W[xb >> 6] |= dark << (xb & 63);
            lines.Columns[std::size_t(x)].W[yb >> 6] |= dark << (yb & 63);
        }
    }
    return lines;
}

// Rule 1 for one line of n modules: a run of L >= 5 modules holds L - 4 places where five
// modules in a row match, and scores 3 + (L - 5), that is those places plus 2 for the run.
template <int N> int RunPenalty(const TLine<N> &dark, int n)
{
    const TLine<N> same = ~(dark ^ (dark >> 1)) & TLine<N>::Range(Pad, Pad + n - 1);
    const TLine<N> five = same & (same >> 1) & (same >> 2) & (same >> 3);
    const TLine<N> firsts = five & ~five.ShiftedUp();
    return five.Count() + 2 * firsts.Count();
}

// Rule 3 for one line of n modules: places where dark, light, dark, dark, dark, light, dark
// begins with four light modules before it or after it, modules beyond the ends light.
template <int N> int FinderCount(const TLine<N> &d, int n)
{
    if (n < 7)
        return 0;
    const TLine<N> l = ~d & TLine<N>::Range(0, n + 2 * Pad);
    // Bit s: the pattern at places s + 4 to s + 10, that is at module s.
    const TLine<N> pattern = (d >> 4) & (l >> 5) & (d >> 6) & (d >> 7) & (d >> 8) & (l >> 9) & (d >> 10);
    const TLine<N> before = l & (l >> 1) & (l >> 2) & (l >> 3);
    const TLine<N> after = (l >> 11) & (l >> 12) & (l >> 13) & (l >> 14);
    return (pattern & (before | after) & TLine<N>::Range(0, n - 6)).Count();
}

// Rule 2: 2 x 2 squares of one colour, from each pair of neighbouring rows.
template <int N> int BlockCount(const TLines<N> &lines, int w)
{
    int blocks = 0;
    const TLine<N> inside = TLine<N>::Range(Pad, Pad + w - 1);
    for (std::size_t y = 0; y + 1 < lines.Rows.size(); ++y) {
        const TLine<N> &a = lines.Rows[y];
        const TLine<N> &b = lines.Rows[y + 1];
        blocks += (~(a ^ (a >> 1)) & ~(a ^ b) & ~(a ^ (b >> 1)) & inside).Count();
    }
    return blocks;
}

// Rules 1, 2 and 3, each counted when asked for.
struct TRules {
    int Runs = 0;
    int Blocks = 0;
    int Finders = 0;
};

template <int N> TRules CountRules(const TByteMatrix &matrix)
{
    const int w = matrix.Width();
    const int h = matrix.Height();
    const TLines<N> lines = LinesOf<N>(matrix);
    TRules rules;
    for (const TLine<N> &row : lines.Rows) {
        rules.Runs += RunPenalty(row, w);
        rules.Finders += FinderCount(row, w);
    }
    for (const TLine<N> &column : lines.Columns) {
        rules.Runs += RunPenalty(column, h);
        rules.Finders += FinderCount(column, h);
    }
    rules.Blocks = BlockCount(lines, w);
    return rules;
}

TRules CountRules(const TByteMatrix &matrix)
{
    const int longest = std::max(matrix.Width(), matrix.Height()) + 2 * Pad;
    if (longest <= 64)
        return CountRules<1>(matrix);
    assert(longest <= 3 * 64);
    return CountRules<3>(matrix);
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
    return CountRules(matrix).Runs;
}

int TMaskUtil::ApplyMaskPenaltyRule2(const TByteMatrix &matrix)
{
    return 3 * CountRules(matrix).Blocks;
}

int TMaskUtil::ApplyMaskPenaltyRule3(const TByteMatrix &matrix)
{
    return 40 * CountRules(matrix).Finders;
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
    const TRules rules = CountRules(matrix);
    return rules.Runs + 3 * rules.Blocks + 40 * rules.Finders + ApplyMaskPenaltyRule4(matrix);
}

} // namespace qrcode
