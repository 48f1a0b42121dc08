#pragma once
// Fixed-point numbers with four decimals, held as a 64-bit count of ten-thousandths: the
// millimetres of every length in a label document and the numbers of the fixed-point list
// operations. Text forms follow the user's decimal separator when written; readers take
// both "." and "," so files written under another locale still load.
#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <cmath>
#include <compare>

struct TFixed {
    static constexpr qint64 Scale = 10000;
    qint64 raw = 0;

    static constexpr TFixed FromRaw(qint64 value) { return TFixed{value}; }
    static constexpr TFixed FromInt(qint64 value) { return TFixed{value * Scale}; }
    // Nearest representable value, halves to even; values outside the range saturate.
    static TFixed FromDouble(double value);
    double ToDouble() const { return static_cast<double>(raw) / Scale; }

    friend constexpr auto operator<=>(TFixed, TFixed) = default;
    friend constexpr TFixed operator+(TFixed a, TFixed b) { return TFixed{a.raw + b.raw}; }
    friend constexpr TFixed operator-(TFixed a, TFixed b) { return TFixed{a.raw - b.raw}; }
    constexpr TFixed operator-() const { return TFixed{-raw}; }
};

// The shortest decimal form: no trailing zeros, no grouping, at most four decimals, the
// locale's decimal separator (the default locale when none is given): 10, 0.5, -2.125.
QString FixedToStr(TFixed value, const QLocale &locale = QLocale());
// Reads "[blanks][sign]digits[sep digits]" with "." or "," as separator (also ".5", "5.").
// More than four decimals round halves to even. `ok` is false, and the result 0, for
// anything else or for a value out of range.
TFixed StrToFixed(const QString &text, bool *ok = nullptr);

// "Round" in every pixel conversion: the nearest integer, halves to the even neighbour.
inline qint64 RoundHalfEven(double value)
{
    return static_cast<qint64>(std::nearbyint(value));
}

// Pixel coordinates saturate here: far past any page a printer or screen shows, and with
// room to add two of them in an int, so a length no print can use draws off the page
// instead of wrapping to a small or opposite value.
constexpr int kMaxPixelCoordinate = 1 << 30;

inline int SaturatedPixels(double pixels)
{
    if (std::isnan(pixels))
        return 0;
    if (pixels > kMaxPixelCoordinate)
        return kMaxPixelCoordinate;
    if (pixels < -kMaxPixelCoordinate)
        return -kMaxPixelCoordinate;
    return static_cast<int>(RoundHalfEven(pixels));
}

// Millimetres (plus an offset, also in millimetres) to device pixels at `dpi`.
inline int MmToPixels(TFixed mm, double dpi)
{
    return SaturatedPixels(mm.ToDouble() * dpi / 25.4);
}
// Millimetres to device pixels with a factor in pixels per millimetre (the printer's dx, dy).
inline int MmToPixelsF(TFixed mm, double pixelsPerMm)
{
    return SaturatedPixels(mm.ToDouble() * pixelsPerMm);
}
