#pragma once
// Pixel geometry and line drawing shared by the line, shape, grid and reverse-video items.
//
// An item computes its pixels the same way on the screen and on the printer, only with
// different factors: on the screen the document's dots per inch / 25.4 and no turn; on the
// printer the printer's pixels per millimetre and the print call's quarter turns inside the
// paper area. TItemPixelMap holds one such set, so each item paints through one routine.
//
// Lines are drawn the way the Windows line API of the original platform draws them: a body of
// the pen width centred on the pixel centres, dashes measured in pen widths (3-1, 1-1, 3-1-1-1,
// 3-1-1-1-1-1), a cap of its own at each end and one for the inner ends of the dashes. QPen has
// a single cap for everything, so the shapes are built and filled here.
#include <QList>
#include <QPoint>

#include "engine/foundation/Fixed.h"
#include "engine/foundation/QuarterTurn.h"

class QPainter;
class TLabelPrint;

class TItemPixelMap {
public:
    // The screen: p = the document's dots per inch / 25.4 on both axes, nothing turned.
    static TItemPixelMap Screen(const TLabelPrint *owner, TFixed xOff, TFixed yOff);
    // The printer: dx across, dy down, then `turn` quarter turns inside the paper area of
    // round(paper width × dx) by round(paper height × dy) pixels.
    static TItemPixelMap Printer(const TLabelPrint *owner, TFixed xOff, TFixed yOff, double dx, double dy, int turn);

    // Positions on the label (the offset added) and lengths, rounded halves to even.
    int X(TFixed mm) const;
    int Y(TFixed mm) const;
    int LengthX(TFixed mm) const;
    int LengthY(TFixed mm) const;
    // Pens follow the horizontal resolution; a pen is never thinner than one pixel.
    int PenWidth(TFixed mm) const;

    QPoint Turn(QPoint point) const;
    // Orders the rectangle first, so a turned rectangle is always ordered too.
    TPixelRect Turn(TPixelRect rect) const;
    QPoint Point(TFixed x, TFixed y) const { return Turn(QPoint(X(x), Y(y))); }
    TPixelRect Rect(TFixed left, TFixed top, TFixed right, TFixed bottom) const;

    int QuarterTurns() const { return FTurn; }

private:
    double FX = 1;
    double FY = 1;
    TFixed FXOff, FYOff;
    int FTurn = 0;
    int FAreaW = 0;
    int FAreaH = 0;
};

// Pixels far beyond any device; keeps hostile lengths from overflowing integer pixels.
int ClampPixel(double value);

enum class TDashStyle { Solid, Dash, Dot, DashDot, DashDotDot };
enum class TLineCap { Flat, Square, Round, Triangle, NoAnchor, SquareAnchor, RoundAnchor, DiamondAnchor, ArrowAnchor };
enum class TDashCap { Flat, Round, Triangle };

// Stored codes to styles. Codes outside the tables (hand-edited files) give the first entry,
// solid or flat, so a file never indexes past a table; the item keeps the raw code.
TDashStyle DashStyleFromCode(int code);
TLineCap LineCapFromCode(int code);
TDashCap DashCapFromCode(int code);
// On and off lengths in pen widths, starting with a dash; empty for a solid line.
const QList<qreal> &DashPattern(TDashStyle style);

struct TLineLook {
    int Width = 1;
    TDashStyle Dash = TDashStyle::Solid;
    TLineCap StartCap = TLineCap::Flat;
    TLineCap EndCap = TLineCap::Flat;
    TDashCap DashCap = TDashCap::Flat;
};

// One black line from `start` to `end` (pixel coordinates, which name pixel centres), with
// the look's width, dashes and caps, without antialiasing. The painter's state is kept.
void DrawStyledLine(QPainter &canvas, QPoint start, QPoint end, const TLineLook &look);

// Replaces every pixel of the rectangle by its bitwise complement. Only raster devices (a
// QImage) can do that; on any other device the call leaves the canvas untouched.
void InvertPixels(QPainter &canvas, const TPixelRect &rect);
