/*
 * Does the surface's arithmetic as stateless functions: pointer pixels to document raw units, the
 * off-screen bitmap's size, scroll positions that keep a point or the label in view, ruler ticks,
 * marks and text extents, and the rubber band and drag auto-scroll. The functions share only the
 * header's constants and rounding through RoundHalfEven. Each guards a non-positive zoom, DPI or
 * pixels-per-mm before it divides.
 */
#include "designer/surface/SurfaceGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int RoundToInt(double value)
{
    return static_cast<int>(RoundHalfEven(value));
}

// Pascal's mod: the remainder takes the sign of the dividend.
int PascalMod(int value, int divisor)
{
    // C++ % truncates toward zero, so -30 % 360 is -30; in TextRulerExtent such a b falls to the
    // last branch of each choice.
    return value % divisor;
}

} // namespace

double PixelsPerMm(int dpi, double zoom)
{
    return dpi / 25.4 * zoom;
}

TFixed PixelToModel(double pixel, double pixelsPerMm, TFixed labelOffset)
{
    if (!(pixelsPerMm > 0))
        return TFixed();
    // The millimetres are scaled to raw units and rounded before the offset's raw value is
    // subtracted; at 10 px/mm, pixel 100 gives 10 × Scale raw.
    return TFixed::FromRaw(RoundHalfEven(pixel / pixelsPerMm * TFixed::Scale) - labelOffset.raw);
}

QSize DrawingBitmapSize(TFixed labelWidth, TFixed labelHeight, int dpi, double zoom, QSize surface)
{
    if (dpi <= 0 || !(zoom > 0))
        return {};
    // A 100 mm label at 254 DPI gives (100 + 50) × 254 / 25.4 = 1500 px.
    int bw = RoundToInt((labelWidth.ToDouble() + kSurfaceMarginMm) * dpi / 25.4);
    int bh = RoundToInt((labelHeight.ToDouble() + kSurfaceMarginMm) * dpi / 25.4);
    // Widened when the stretched bitmap would not cover the surface: bw 1500 at zoom 0.5 stretches
    // to 750, short of 1000, so bw becomes 2000.
    if (RoundToInt(bw * zoom) < surface.width())
        bw = RoundToInt(surface.width() / zoom);
    if (RoundToInt(bh * zoom) < surface.height())
        bh = RoundToInt(surface.height() / zoom);
    return {std::max(bw, 0), std::max(bh, 0)};
}

QSize StretchedSize(QSize bitmap, double zoom)
{
    return {RoundToInt(bitmap.width() * zoom), RoundToInt(bitmap.height() * zoom)};
}

QSize SurfaceSizeRequest(TFixed left, TFixed width, TFixed top, TFixed height, int dpi, double zoom)
{
    const double p = PixelsPerMm(dpi, zoom);
    return {RoundToInt(p * (left.ToDouble() + width.ToDouble() + kSurfaceMarginMm)),
            RoundToInt(p * (top.ToDouble() + height.ToDouble() + kSurfaceMarginMm))};
}

QRect LabelPixels(TFixed left, TFixed top, TFixed width, TFixed height, double pixelsPerMm)
{
    if (!(pixelsPerMm > 0))
        return {};
    // Left and top edges round down and right and bottom edges round up, so partly covered pixels
    // count. The -1 matches QRect's inclusive right: left 1.5 mm, width 2 mm at 10 px/mm gives
    // pixels 15 to 34.
    const auto at = [pixelsPerMm](TFixed mm, bool up) {
        const double pixels = mm.ToDouble() * pixelsPerMm;
        return static_cast<int>(up ? std::ceil(pixels) : std::floor(pixels));
    };
    return QRect(QPoint(at(left, false), at(top, false)),
                 QPoint(at(left + width, true) - 1, at(top + height, true) - 1));
}

QPointF ViewZoomAnchor(const QRect &view, const QRect &label)
{
    const QRectF area(view);
    const QRectF shown = QRectF(label).intersected(area);
    const QPointF at = area.center();
    if (shown.isEmpty())
        return at;
    // The centre clamped into the visible part of the label.
    return {std::clamp(at.x(), shown.left(), shown.right()), std::clamp(at.y(), shown.top(), shown.bottom())};
}

int AnchoredScroll(int scroll, double anchor, double before, double after)
{
    if (!(before > 0) || !(after > 0))
        return scroll;
    // scroll + anchor is the surface pixel under the anchor, rescaled and then set back by the
    // anchor: scroll 100, anchor 200, zoom 1 to 2 gives 300 × 2 - 200 = 400.
    return RoundToInt((scroll + anchor) * after / before - anchor);
}

int ScrollShowingWhole(int scroll, int start, int end, int view)
{
    if (end - start > view)
        return scroll;
    // The range runs from end - view (far edge just in view) to start: start 300, end 500, view
    // 400 allows 100..300.
    return std::clamp(scroll, end - view, start);
}

int LabelScroll(int start, int end, int view)
{
    if (end - start > view)
        return start;
    // The least scroll that shows the label's far edge, and none where the start of the
    // surface (the page's offset) fits beside the label.
    return std::clamp(0, end - view, start);
}

int RulerOffset(double zoom, TFixed labelOffset, int dpi)
{
    return RoundToInt(zoom * labelOffset.ToDouble() * dpi / 25.4);
}

double RenderScale(QSize region)
{
    // Multiplied in double so a large region cannot overflow int.
    const double pixels = static_cast<double>(region.width()) * region.height();
    if (pixels <= kMaxRenderPixels)
        return 1.0;
    // The square root scales both sides equally so the area lands on the limit; a region of twice
    // the limit gives about 0.707.
    return std::sqrt(kMaxRenderPixels / pixels);
}

TTextExtent TextRulerExtent(TFixed width, TFixed height, int escapement, bool rightAlign)
{
    const double w = static_cast<double>(width.raw);
    const double h = static_cast<double>(height.raw);
    const double angle = escapement * std::numbers::pi / 180.0;
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const int b = PascalMod(escapement, 360);
    double ex = 0;
    // In the second and fourth quadrants only the width's cosine counts; elsewhere the height's
    // sine is added.
    if ((b > 90 && b < 180) || (b > 270 && b < 360))
        ex = w * c;
    else
        ex = w * c + h * s;
    double ey = 0;
    if ((b > 0 && b <= 90) || (b > 180 && b <= 270))
        ey = -w * s;
    else if (b > 90 && b <= 180)
        ey = -(w * s + h * std::abs(c));
    else
        ey = w * std::abs(s) + h * std::abs(c);
    qint64 rx = RoundHalfEven(ex);
    qint64 ry = RoundHalfEven(ey);
    // Right alignment mirrors each extent except along an axis the turned box lies on: horizontal
    // kept at 90 and 270, vertical at 0 and 180.
    if (rightAlign) {
        if (b != 90 && b != 270)
            rx = -rx;
        if (b != 0 && b != 180)
            ry = -ry;
    }
    return {TFixed::FromRaw(rx), TFixed::FromRaw(ry)};
}

int TickStart(int length)
{
    // Lengths 6, 4 and 2 start at 6, 7 and 8.
    return (13 - length) / 2 + 3;
}

std::vector<TRulerTick> RulerTicks(double x, double start, int offset, int length)
{
    std::vector<TRulerTick> ticks;
    if (!(x > 0))
        return ticks;
    const auto first = static_cast<long long>(std::ceil(start));
    const auto last = static_cast<long long>(std::ceil((length - offset) / x + start));
    for (long long d = first; d <= last; ++d) {
        // The absolute value gives negative millimetres the same tick pattern.
        const long long a = d < 0 ? -d : d;
        // Every 10th mm gets a 6 px numbered tick and every 5th a 4 px tick, the rest 2 px. 2 px
        // ticks are dropped below 4.1 px/mm, and 4 px ticks below 2.1 px/mm.
        const int e = a % 10 == 0 ? 6 : (a % 5 == 0 ? 4 : 2);
        if ((e == 2 && x < 4.1) || (e == 4 && x < 2.1))
            continue;
        TRulerTick tick;
        tick.mm = static_cast<int>(d);
        tick.pos = RoundToInt(x * (static_cast<double>(d) - start)) + offset;
        tick.length = e;
        tick.numbered = a % 10 == 0;
        tick.number = static_cast<int>(d / 10); // div truncates toward zero
        ticks.push_back(tick);
    }
    return ticks;
}

TPixelSpan BlackBarSpan(double x, double start, int offset, double areaStart, double areaLength)
{
    const int from = RoundToInt(x * (areaStart - start)) + offset;
    int length = RoundToInt(x * areaLength);
    // A negative length starts the span that far before from, with its width made positive.
    if (length < 0)
        return {from + length, std::max(-length, 1)};
    return {from, std::max(length, 1)};
}

QRectF BandToModel(const QRect &band, double pixelsPerMm, TFixed labelLeft, TFixed labelTop)
{
    if (!(pixelsPerMm > 0))
        return {};
    const double p = pixelsPerMm;
    // Edges as the platform's rectangles keep them: right and bottom one past the last pixel.
    const double left = (band.left() - p) / p - labelLeft.ToDouble();
    const double top = (band.top() - p) / p - labelTop.ToDouble();
    const double right = (band.left() + band.width() + p) / p - labelLeft.ToDouble();
    const double bottom = (band.top() + band.height() + p) / p - labelTop.ToDouble();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRect NormalisedBand(QPointF from, QPointF to)
{
    // Rounding the min and max corners gives the same band whichever way the pointer moved; a drag
    // with no movement gives an empty band.
    const int x0 = RoundToInt(std::min(from.x(), to.x()));
    const int y0 = RoundToInt(std::min(from.y(), to.y()));
    const int x1 = RoundToInt(std::max(from.x(), to.x()));
    const int y1 = RoundToInt(std::max(from.y(), to.y()));
    return QRect(x0, y0, x1 - x0, y1 - y0);
}

TScrollLines AutoScrollLines(const QRectF &selectionMm, double pixelsPerMm, QSize client, QPoint scroll, QPointF pos,
                             QPointF lastPos)
{
    TScrollLines lines;
    if (selectionMm.isEmpty() || !(pixelsPerMm > 0))
        return lines;
    const double p = pixelsPerMm;
    // A scroll needs the selection past that edge and the pointer moving toward it since lastPos;
    // each axis checks one edge before the other, so it scrolls at most one way.
    if (selectionMm.bottom() * p > client.height() + scroll.y() && pos.y() > lastPos.y())
        lines.dy = 1;
    else if (selectionMm.top() * p < scroll.y() && pos.y() < lastPos.y())
        lines.dy = -1;
    if (selectionMm.left() * p < scroll.x() && pos.x() < lastPos.x())
        lines.dx = -1;
    else if (selectionMm.right() * p > client.width() + scroll.x() && pos.x() > lastPos.x())
        lines.dx = 1;
    return lines;
}
