#include "engine/items/ShapePainting.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/document/LabelPrint.h"

namespace {

// A pixel coordinate names the centre of its pixel. The centre is nudged by 1/32 pixel (the
// rasteriser snaps to 1/64) so that an edge of an even-width line never falls exactly on a
// pixel centre: a line of width w then always covers exactly w rows (or columns), and the
// result does not depend on the direction a shape is traced in.
constexpr double kPixelCentre = 0.5 - 1.0 / 32;

constexpr int kPixelLimit = 1 << 28;

// Screen resolution of a document without owner (only in tests and half-built items).
constexpr int kDefaultDpi = 300;

} // namespace

int ClampPixel(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::nearbyint(value), double(-kPixelLimit), double(kPixelLimit)));
}

// ---- pixel map -------------------------------------------------------------------------

TItemPixelMap TItemPixelMap::Screen(const TLabelPrint *owner, TFixed xOff, TFixed yOff)
{
    TItemPixelMap map;
    const double p = (owner ? owner->FDPI : kDefaultDpi) / 25.4;
    map.FX = p;
    map.FY = p;
    map.FXOff = xOff;
    map.FYOff = yOff;
    return map;
}

TItemPixelMap TItemPixelMap::Printer(const TLabelPrint *owner, TFixed xOff, TFixed yOff, double dx, double dy, int turn)
{
    TItemPixelMap map;
    map.FX = dx;
    map.FY = dy;
    map.FXOff = xOff;
    map.FYOff = yOff;
    map.FTurn = turn;
    if (owner) {
        // Each axis of the paper with its own factor: the label frame is laid out that way,
        // and on a printer with equal resolutions this is the same area as dx by dx.
        map.FAreaW = ClampPixel(owner->FPaperWidth.ToDouble() * dx);
        map.FAreaH = ClampPixel(owner->FPaperHeight.ToDouble() * dy);
    }
    return map;
}

int TItemPixelMap::X(TFixed mm) const
{
    return ClampPixel(FX * (mm + FXOff).ToDouble());
}

int TItemPixelMap::Y(TFixed mm) const
{
    return ClampPixel(FY * (mm + FYOff).ToDouble());
}

int TItemPixelMap::LengthX(TFixed mm) const
{
    return ClampPixel(FX * mm.ToDouble());
}

int TItemPixelMap::LengthY(TFixed mm) const
{
    return ClampPixel(FY * mm.ToDouble());
}

int TItemPixelMap::PenWidth(TFixed mm) const
{
    return std::max(1, LengthX(mm));
}

QPoint TItemPixelMap::Turn(QPoint point) const
{
    RotatePointInArea(point, FAreaW, FAreaH, FTurn);
    return point;
}

TPixelRect TItemPixelMap::Turn(TPixelRect rect) const
{
    if (rect.Left > rect.Right)
        std::swap(rect.Left, rect.Right);
    if (rect.Top > rect.Bottom)
        std::swap(rect.Top, rect.Bottom);
    RotateRectInArea(rect, FAreaW, FAreaH, FTurn);
    return rect;
}

TPixelRect TItemPixelMap::Rect(TFixed left, TFixed top, TFixed right, TFixed bottom) const
{
    return Turn(TPixelRect{X(left), Y(top), X(right), Y(bottom)});
}

// ---- styles ----------------------------------------------------------------------------

TDashStyle DashStyleFromCode(int code)
{
    return code >= 0 && code <= 4 ? static_cast<TDashStyle>(code) : TDashStyle::Solid;
}

TLineCap LineCapFromCode(int code)
{
    return code >= 0 && code <= 8 ? static_cast<TLineCap>(code) : TLineCap::Flat;
}

TDashCap DashCapFromCode(int code)
{
    return code >= 0 && code <= 2 ? static_cast<TDashCap>(code) : TDashCap::Flat;
}

const QList<qreal> &DashPattern(TDashStyle style)
{
    static const QList<qreal> patterns[] = {
        {},                 // solid
        {3, 1},             // dash
        {1, 1},             // dot
        {3, 1, 1, 1},       // dash-dot
        {3, 1, 1, 1, 1, 1}, // dash-dot-dot
    };
    return patterns[static_cast<int>(style)];
}

// ---- lines -----------------------------------------------------------------------------

namespace {

// A frame along the line: s runs from the start point towards the end point, t across it.
struct TLineFrame {
    QPointF Origin;
    QPointF Along;
    QPointF Across;
    QPointF At(double s, double t) const { return Origin + Along * s + Across * t; }
};

void FillPolygon(QPainter &canvas, const QPolygonF &polygon)
{
    canvas.drawPolygon(polygon);
}

void FillDisc(QPainter &canvas, QPointF centre, double radius)
{
    canvas.drawEllipse(centre, radius, radius);
}

// One dash from s0 to s1 of half-width h; each end either flat (where it is an end of the
// whole line, whose own cap follows) or shaped by the dash cap.
void FillDash(QPainter &canvas, const TLineFrame &f, double s0, double s1, double h, TDashCap cap0, TDashCap cap1)
{
    const double length = s1 - s0;
    if (length <= 0)
        return;
    if (cap0 == TDashCap::Flat && cap1 == TDashCap::Flat) {
        FillPolygon(canvas, QPolygonF{f.At(s0, -h), f.At(s1, -h), f.At(s1, h), f.At(s0, h)});
        return;
    }
    // Shaped ends stay inside the dash, so a dotted line keeps its gaps.
    const double inset = std::min(h, length / 2);
    const double a = cap0 == TDashCap::Flat ? s0 : s0 + inset;
    const double b = cap1 == TDashCap::Flat ? s1 : s1 - inset;
    if (b > a)
        FillPolygon(canvas, QPolygonF{f.At(a, -h), f.At(b, -h), f.At(b, h), f.At(a, h)});
    const auto shapeEnd = [&](TDashCap cap, double edge, double inner) {
        if (cap == TDashCap::Round)
            FillDisc(canvas, f.At(inner, 0), inset);
        else if (cap == TDashCap::Triangle)
            FillPolygon(canvas, QPolygonF{f.At(inner, -inset), f.At(edge, 0), f.At(inner, inset)});
    };
    shapeEnd(cap0, s0, a);
    shapeEnd(cap1, s1, b);
}

// How far the body stops short of an end so that the cap's point is not blunted by it.
double CapInset(TLineCap cap, double w)
{
    return cap == TLineCap::ArrowAnchor ? w : 0;
}

// The cap at point `end`, `out` pointing away from the line.
void FillCap(QPainter &canvas, TLineCap cap, QPointF end, QPointF out, double w)
{
    const TLineFrame f{end, out, QPointF(-out.y(), out.x())};
    const double h = w / 2;
    switch (cap) {
    case TLineCap::Flat:
    case TLineCap::NoAnchor:
        break;
    case TLineCap::Square:
        FillPolygon(canvas, QPolygonF{f.At(0, -h), f.At(h, -h), f.At(h, h), f.At(0, h)});
        break;
    case TLineCap::Round:
        FillDisc(canvas, end, h);
        break;
    case TLineCap::Triangle:
        FillPolygon(canvas, QPolygonF{f.At(0, -h), f.At(h, 0), f.At(0, h)});
        break;
    // Anchors are centred on the end point and twice the pen width across.
    case TLineCap::SquareAnchor:
        FillPolygon(canvas, QPolygonF{f.At(-w, -w), f.At(w, -w), f.At(w, w), f.At(-w, w)});
        break;
    case TLineCap::RoundAnchor:
        FillDisc(canvas, end, w);
        break;
    case TLineCap::DiamondAnchor:
        FillPolygon(canvas, QPolygonF{f.At(-w, 0), f.At(0, -w), f.At(w, 0), f.At(0, w)});
        break;
    case TLineCap::ArrowAnchor:
        // The point lies on the end point; the base is two pen widths back and as wide.
        FillPolygon(canvas, QPolygonF{f.At(0, 0), f.At(-2 * w, -w), f.At(-2 * w, w)});
        break;
    }
}

// The part of the line [0, length] from `a` along `along` that can reach the device,
// `margin` pixels around it counted in; the whole line when the device has no size.
std::pair<double, double> VisibleSpan(const QPainter &canvas, QPointF a, QPointF along, double length, double margin)
{
    const QPaintDevice *device = canvas.device();
    bool invertible = false;
    const QTransform toItem = canvas.worldTransform().inverted(&invertible);
    if (!device || !invertible || device->width() <= 0 || device->height() <= 0)
        return {0, length};
    const QRectF box =
        toItem.mapRect(QRectF(0, 0, device->width(), device->height())).adjusted(-margin, -margin, margin, margin);
    // Clipping of a parametric segment against the box, one axis at a time.
    double from = 0;
    double to = length;
    const auto clip = [&](double origin, double direction, double low, double high) {
        if (direction == 0)
            return origin >= low && origin <= high;
        double t0 = (low - origin) / direction;
        double t1 = (high - origin) / direction;
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        return from <= to;
    };
    if (!clip(a.x(), along.x(), box.left(), box.right()) || !clip(a.y(), along.y(), box.top(), box.bottom()))
        return {0, -1};
    return {from, to};
}

} // namespace

void DrawStyledLine(QPainter &canvas, QPoint start, QPoint end, const TLineLook &look)
{
    const double w = std::max(1, look.Width);
    const double h = w / 2;
    const QPointF a = QPointF(start) + QPointF(kPixelCentre, kPixelCentre);
    const QPointF b = QPointF(end) + QPointF(kPixelCentre, kPixelCentre);
    const double length = QLineF(a, b).length();
    // A line without length still has a direction for its caps: along x.
    const QPointF along = length > 0 ? (b - a) / length : QPointF(1, 0);
    const TLineFrame frame{a, along, QPointF(-along.y(), along.x())};

    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(Qt::black);

    const double bodyStart = CapInset(look.StartCap, w);
    const double bodyEnd = length - CapInset(look.EndCap, w);
    const QList<qreal> &pattern = DashPattern(look.Dash);
    if (pattern.isEmpty()) {
        FillDash(canvas, frame, bodyStart, bodyEnd, h, TDashCap::Flat, TDashCap::Flat);
    } else {
        // The pattern starts at the start point and repeats to the end; a dash cut by an end
        // of the line takes that end's cap instead of the dash cap. Whole periods outside the
        // device are skipped, so a line far longer than the page costs no more than the page.
        double period = 0;
        for (qreal part : pattern)
            period += part * w;
        const auto [visibleFrom, visibleTo] = VisibleSpan(canvas, a, along, length, 2 * w);
        const double stop = std::min(bodyEnd, visibleTo);
        double s = std::max(0.0, std::floor(visibleFrom / period) * period);
        for (qsizetype i = 0; s < stop; i = (i + 1) % pattern.size()) {
            const double next = s + pattern.at(i) * w;
            if (i % 2 == 0) {
                const double s0 = std::max(s, bodyStart);
                const double s1 = std::min(next, bodyEnd);
                const TDashCap cap0 = s0 <= bodyStart ? TDashCap::Flat : look.DashCap;
                const TDashCap cap1 = s1 >= bodyEnd ? TDashCap::Flat : look.DashCap;
                FillDash(canvas, frame, s0, s1, h, cap0, cap1);
            }
            s = next;
        }
    }
    FillCap(canvas, look.StartCap, a, -along, w);
    FillCap(canvas, look.EndCap, b, along, w);
    canvas.restore();
}

// ---- inversion -------------------------------------------------------------------------

void InvertPixels(QPainter &canvas, const TPixelRect &rect)
{
    const QPaintEngine *engine = canvas.paintEngine();
    if (!engine || !engine->hasFeature(QPaintEngine::RasterOpModes))
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setCompositionMode(QPainter::RasterOp_NotDestination);
    canvas.fillRect(QRect(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                          std::abs(rect.Right - rect.Left), std::abs(rect.Bottom - rect.Top)),
                    Qt::black);
    canvas.restore();
}
