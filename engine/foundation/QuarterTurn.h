#pragma once
// Quarter turns of angles, rectangles and points. A turn code counts quarter turns
// counter-clockwise on the page: 0 none, 1 a quarter turn (the area's top edge becomes its
// left edge), 2 a half turn, 3 a quarter turn clockwise. Item directions, barcode rotations
// and the print turn of a whole label all use these codes and combine them here.
//
// Rectangles here are pixel rectangles in the Windows sense: Right and Bottom are edges, not
// the last pixel inside, so Width() is Right - Left. QRect keeps an inclusive right edge,
// which is why we carry our own small types.
#include <QPoint>
#include <QRect>
#include <QRectF>

struct TPixelRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    friend constexpr bool operator==(const TPixelRect &, const TPixelRect &) = default;
};

struct TPixelRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    constexpr float Width() const { return Right - Left; }
    constexpr float Height() const { return Bottom - Top; }
    QRectF ToQRectF() const { return QRectF(Left, Top, Right - Left, Bottom - Top); }
    friend constexpr bool operator==(const TPixelRectF &, const TPixelRectF &) = default;
};

// The remainder of (a + b) divided by 4; for codes 0 to 3 the result is again 0 to 3. Like
// the integer remainder everywhere, a negative sum keeps its sign, and the direction routines
// treat such a code as no direction at all.
int AddQuarterTurns(int a, int b);

// Turns the rectangle inside an area of width W and height H. Turn 1 gives an area H wide
// and W high; any code other than 1 to 3 leaves the rectangle as it is. An ordered rectangle
// stays ordered. Note the argument orders: they are the ones every caller already uses.
void RotateRectInArea(TPixelRect &rect, int W, int H, int turn);
void RotateRectFInArea(TPixelRectF &rect, int turn, float W, float H);
void RotatePointInArea(QPoint &point, int W, int H, int turn);
