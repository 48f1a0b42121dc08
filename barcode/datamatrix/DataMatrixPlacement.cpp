#include "barcode/datamatrix/DataMatrixPlacement.h"

#include <array>
#include <mutex>

namespace DataMatrix {
namespace {

// The placement walk of ISO/IEC 16022 annex F.2 over an nrow x ncol mapping matrix.
class TPlacer {
public:
    TPlacer(int nrow, int ncol) : FRows(nrow), FCols(ncol), FPlace(std::size_t(nrow) * std::size_t(ncol), 0) {}

    std::vector<std::uint16_t> Run()
    {
        int chr = 1;
        int row = 4;
        int col = 0;
        do {
            // The four corner shapes replace the regular shape where it would wrap badly.
            if (row == FRows && col == 0)
                Corner1(chr++);
            if (row == FRows - 2 && col == 0 && FCols % 4)
                Corner2(chr++);
            if (row == FRows - 2 && col == 0 && FCols % 8 == 4)
                Corner3(chr++);
            if (row == FRows + 4 && col == 2 && !(FCols % 8))
                Corner4(chr++);
            // Sweep up and to the right...
            do {
                if (row < FRows && col >= 0 && !At(row, col))
                    Utah(row, col, chr++);
                row -= 2;
                col += 2;
            } while (row >= 0 && col < FCols);
            row += 1;
            col += 3;
            // ...then down and to the left.
            do {
                if (row >= 0 && col < FCols && !At(row, col))
                    Utah(row, col, chr++);
                row += 2;
                col -= 2;
            } while (row < FRows && col >= 0);
            row += 3;
            col += 1;
        } while (row < FRows || col < FCols);
        // Where the walk leaves the bottom-right corner empty, its fixed pattern fills it.
        if (!At(FRows - 1, FCols - 1)) {
            At(FRows - 1, FCols - 1) = kAlwaysDark;
            At(FRows - 2, FCols - 2) = kAlwaysDark;
        }
        return std::move(FPlace);
    }

private:
    std::uint16_t &At(int row, int col) { return FPlace[std::size_t(row) * std::size_t(FCols) + std::size_t(col)]; }

    // bit counts 1 (most significant) to 8 as in the standard's figures.
    void Module(int row, int col, int chr, int bit)
    {
        if (row < 0) {
            row += FRows;
            col += 4 - ((FRows + 4) % 8);
        }
        if (col < 0) {
            col += FCols;
            row += 4 - ((FCols + 4) % 8);
        }
        At(row, col) = std::uint16_t(chr * 8 + bit - 1);
    }

    // The regular eight-module shape whose last module is at (row, col).
    void Utah(int row, int col, int chr)
    {
        Module(row - 2, col - 2, chr, 1);
        Module(row - 2, col - 1, chr, 2);
        Module(row - 1, col - 2, chr, 3);
        Module(row - 1, col - 1, chr, 4);
        Module(row - 1, col, chr, 5);
        Module(row, col - 2, chr, 6);
        Module(row, col - 1, chr, 7);
        Module(row, col, chr, 8);
    }

    struct TCell {
        int row; // negative: counted from the bottom (-1 = last row)
        int col; // negative: counted from the right
    };
    using TCorner = std::array<TCell, 8>;

    void Corner(int chr, const TCorner &cells)
    {
        for (int bit = 0; bit < 8; ++bit) {
            const TCell c = cells[std::size_t(bit)];
            const int row = c.row < 0 ? FRows + c.row : c.row;
            const int col = c.col < 0 ? FCols + c.col : c.col;
            Module(row, col, chr, bit + 1);
        }
    }
    void Corner1(int chr) { Corner(chr, {{{-1, 0}, {-1, 1}, {-1, 2}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}}); }
    void Corner2(int chr) { Corner(chr, {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -4}, {0, -3}, {0, -2}, {0, -1}, {1, -1}}}); }
    void Corner3(int chr) { Corner(chr, {{{-3, 0}, {-2, 0}, {-1, 0}, {0, -2}, {0, -1}, {1, -1}, {2, -1}, {3, -1}}}); }
    void Corner4(int chr) { Corner(chr, {{{-1, 0}, {-1, -1}, {0, -3}, {0, -2}, {0, -1}, {1, -3}, {1, -2}, {1, -1}}}); }

    int FRows;
    int FCols;
    std::vector<std::uint16_t> FPlace;
};

TSymbolLayout MakeLayout(const TSymbolSize &size)
{
    TSymbolLayout layout;
    layout.mappingRows = size.MappingRows();
    layout.mappingColumns = size.MappingColumns();
    layout.place = PlaceCodewords(layout.mappingRows, layout.mappingColumns);
    layout.base.assign(std::size_t(size.rows) * std::size_t(size.columns), 0);
    auto set = [&](int r, int c) { layout.base[std::size_t(r) * std::size_t(size.columns) + std::size_t(c)] = 1; };

    const int innerRows = size.regionRows - 2;
    const int innerCols = size.regionColumns - 2;
    for (int rr = 0; rr < size.RegionsDown(); ++rr) {
        for (int rc = 0; rc < size.RegionsAcross(); ++rc) {
            const int top = rr * size.regionRows;
            const int left = rc * size.regionColumns;
            const int bottom = top + size.regionRows - 1;
            const int right = left + size.regionColumns - 1;
            // Finder: solid left column and bottom row; timing: alternating top row (dark
            // first) and right column (light first at the top).
            for (int r = top; r <= bottom; ++r) {
                set(r, left);
                if ((r - top) % 2)
                    set(r, right);
            }
            for (int c = left; c <= right; ++c) {
                set(bottom, c);
                if ((c - left) % 2 == 0)
                    set(top, c);
            }
            // The region's inner modules take the mapping matrix's cells in order.
            for (int r = 0; r < innerRows; ++r) {
                for (int c = 0; c < innerCols; ++c) {
                    const int mr = rr * innerRows + r;
                    const int mc = rc * innerCols + c;
                    const std::uint16_t v =
                        layout.place[std::size_t(mr) * std::size_t(layout.mappingColumns) + std::size_t(mc)];
                    const std::uint32_t module = std::uint32_t((top + 1 + r) * size.columns + (left + 1 + c));
                    if (v == kAlwaysDark)
                        layout.base[module] = 1;
                    else if (v >= 8)
                        layout.bits.push_back({module, std::uint16_t(v / 8 - 1), std::uint8_t(0x80u >> (v % 8))});
                }
            }
        }
    }
    return layout;
}

} // namespace

std::vector<std::uint16_t> PlaceCodewords(int nrow, int ncol)
{
    return TPlacer(nrow, ncol).Run();
}

const TSymbolLayout &LayoutOf(const TSymbolSize &size)
{
    static std::array<std::once_flag, kSizeCount> once;
    static std::array<TSymbolLayout, kSizeCount> layouts;
    const std::size_t index = std::size_t(&size - SymbolSizes().data());
    std::call_once(once[index], [&] { layouts[index] = MakeLayout(size); });
    return layouts[index];
}

} // namespace DataMatrix
