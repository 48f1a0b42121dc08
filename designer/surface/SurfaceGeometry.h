#pragma once
// The arithmetic of the design surface as pure functions: pixels and millimetres at a zoom,
// the off-screen drawing's size, the rulers' ticks and marks, the rubber band in
// millimetres, and when a drag scrolls. Every conversion rounds halves to even. A zoom, DPI
// or scale that is not positive gives empty results instead of a division by zero.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <vector>

#include "engine/foundation/Fixed.h"

// The drawing margin right of and below the label, in millimetres.
constexpr int kSurfaceMarginMm = 50;
// The largest off-screen drawing one paint renders (pixels at zoom 1); past it the drawing
// is rendered at a lower resolution and stretched further, so no DPI exhausts memory.
constexpr qint64 kMaxRenderPixels = 4096LL * 4096LL;

// Pixels per millimetre: DPI / 25.4 x zoom.
double PixelsPerMm(int dpi, double zoom);
// A pointer coordinate to the document: round(pixel / p x 10000) - offset, in raw units.
TFixed PixelToModel(double pixel, double pixelsPerMm, TFixed labelOffset);

// The off-screen drawing at zoom 1: the label plus the margin at the DPI, widened (or made
// taller) to cover the whole surface when the stretched drawing would not.
QSize DrawingBitmapSize(TFixed labelWidth, TFixed labelHeight, int dpi, double zoom, QSize surface);
// The drawing stretched by the zoom: round(bw x zoom) by round(bh x zoom).
QSize StretchedSize(QSize bitmap, double zoom);
// The surface's size request: round(p x (offset + side + margin)) both ways.
QSize SurfaceSizeRequest(TFixed left, TFixed width, TFixed top, TFixed height, int dpi, double zoom);
// The pixels of the surface that cover the label (its offsets from the surface's corner, its
// sides) at that many pixels per millimetre: down at its top left, up at its bottom right.
QRect LabelPixels(TFixed left, TFixed top, TFixed width, TFixed height, double pixelsPerMm);

// What the view keeps in sight when the surface takes a zoom (a new one, or the same one
// again for a new extent). The surface decides the scroll position from it in one place, so no
// command leaves the label it was asked to show out of sight.
enum class TViewKeep {
    // A zoom step: the document point under the pointer of a wheel zoom, or under the view's
    // centre (ViewZoomAnchor), stays where it is on the screen. At the same zoom the view
    // stays where it is. A label the view showed whole stays whole while the view holds it:
    // the anchor gives way by as little as that takes.
    Anchor,
    // A fit, a document just made or opened: the whole label when the view holds it, else
    // the label from its top-left corner.
    Label,
};
// Where a zoom step by key or command is anchored in a view: its centre, or, where the label
// (as the view shows it, in the view's pixels) does not reach the centre, the label's point
// nearest to it, so that a step from a view that shows the label whole keeps the label in
// sight. The centre when the view shows none of the label.
QPointF ViewZoomAnchor(const QRect &view, const QRect &label);
// The scroll position along one direction that keeps the document point at `anchor` pixels
// into the view where it is, when the zoom goes from `before` to `after`.
int AnchoredScroll(int scroll, double anchor, double before, double after);
// The scroll position nearest to `scroll` along one direction at which a view `view` pixels
// long shows the whole label (surface pixels `start` to `end`, the end excluded); `scroll`
// itself where the view cannot hold the label.
int ScrollShowingWhole(int scroll, int start, int end, int view);
// The scroll position along one direction that shows the label (surface pixels `start` to
// `end`, the end excluded) in a view `view` pixels long: the whole label, from the surface's
// start where that shows it, when the view holds it; else the label from its start.
int LabelScroll(int start, int end, int view);

// A ruler's origin for the label's offset: round(zoom x offset x DPI / 25.4).
int RulerOffset(double zoom, TFixed labelOffset, int dpi);
// The factor (at most 1) by which a region of that many pixels is rendered to stay within
// kMaxRenderPixels.
double RenderScale(QSize region);

// The extents a text item marks on the rulers: its box turned by the escapement (degrees)
// and mirrored by right alignment, in raw units. Either may be negative.
struct TTextExtent {
    TFixed horizontal, vertical;
};
TTextExtent TextRulerExtent(TFixed width, TFixed height, int escapement, bool rightAlign);

// One tick of a ruler: the millimetre, its pixel position, its length, and the centimetre
// number written beside it (when `numbered`).
struct TRulerTick {
    int mm = 0;
    int pos = 0;
    int length = 0;
    bool numbered = false;
    int number = 0;
    friend bool operator==(const TRulerTick &, const TRulerTick &) = default;
};
// The drawn ticks for x pixels per millimetre, `start` mm shown at `offset` px, over a track
// `length` px long.
std::vector<TRulerTick> RulerTicks(double x, double start, int offset, int length);
// Where a tick of that length starts across the ruler: (13 - length) div 2 + 3.
int TickStart(int length);

// The black mark of a ruler as a pixel span along it, at least 1 px; a negative length lies
// on the other side of its start.
struct TPixelSpan {
    int from = 0;
    int length = 0;
    friend bool operator==(const TPixelSpan &, const TPixelSpan &) = default;
};
TPixelSpan BlackBarSpan(double x, double start, int offset, double areaStart, double areaLength);

// The rubber band (surface pixels, normalised) grown by one millimetre on every side, in
// millimetres relative to the label's origin.
QRectF BandToModel(const QRect &band, double pixelsPerMm, TFixed labelLeft, TFixed labelTop);
// The band from the press to the pointer, normalised and rounded to whole pixels.
QRect NormalisedBand(QPointF from, QPointF to);

// Lines to scroll while dragging a selection (-1, 0, +1 each way): where the selection's box
// (mm from the label origin) crosses the visible area in the direction of the drag.
struct TScrollLines {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const TScrollLines &, const TScrollLines &) = default;
};
TScrollLines AutoScrollLines(const QRectF &selectionMm, double pixelsPerMm, QSize client, QPoint scroll, QPointF pos,
                             QPointF lastPos);
