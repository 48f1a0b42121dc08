/*
 * Stores module values in one row-major vector of width times height bytes, with every cell
 * starting as Unset. Get and Set take x before y and do no range check, so callers keep both
 * inside the matrix.
 */
#pragma once
// A square matrix of modules: 0 light, 1 dark, 255 not yet set.
#include <cstdint>
#include <vector>

namespace qrcode {

class TByteMatrix {
public:
    static constexpr std::uint8_t Unset = 255;

    TByteMatrix() = default;
    // The product is taken in size_t, so the cell count is not computed in int.
    TByteMatrix(int width, int height) : FWidth(width), FHeight(height), FBytes(std::size_t(width) * height, Unset) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::uint8_t Get(int x, int y) const { return FBytes[std::size_t(y) * FWidth + x]; }
    void Set(int x, int y, std::uint8_t value) { FBytes[std::size_t(y) * FWidth + x] = value; }
    void Clear(std::uint8_t value) { FBytes.assign(FBytes.size(), value); }
    // Row-major bytes, [y][x].
    const std::vector<std::uint8_t> &Bytes() const { return FBytes; }
    std::vector<std::uint8_t> &Bytes() { return FBytes; }

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FBytes;
};

} // namespace qrcode
