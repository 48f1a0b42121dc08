/*
 * Paints a millimetre ruler in four layers: the button-coloured background, a base-coloured track
 * starting at Offset, tick lines with centimetre numbers from RulerTicks, and the black extent bar
 * from BlackBarSpan on top. Every property setter goes through Assign, which stores the value and
 * repaints only when it changed. The scale comes from DPI and Scale together, so changing either
 * redraws ticks and bar at the new spacing.
 */
#include "designer/surface/VecRuler.h"

#include <QPainter>

#include "designer/surface/SurfaceGeometry.h"

namespace {

// The ruler's thickness: ticks end at 14, numbers and the black mark reach 18 and beyond.
constexpr int kThickness = 32;
// The black bar's band across the ruler, 6 px thick from 12 to 18.
constexpr int kBarFrom = 12;
constexpr int kBarTo = 18;
// The numbers' top edge sits 18 px across the ruler, just past the longest ticks.
constexpr int kNumberAt = 18;

} // namespace

TVecRuler::TVecRuler(Qt::Orientation orientation, QWidget *parent) : QWidget(parent), FOrientation(orientation)
{
    // Double-buffered by Qt; the paint covers every pixel, so no erase is needed first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the thickness across is fixed; the length is left to the layout.
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

void TVecRuler::SetBlackArea(bool show, double start, double length)
{
    // Unlike the Assign setters, this repaints even when nothing changed.
    FBlackShown = show;
    FBlackStart = start;
    FBlackLength = length;
    update();
}

double TVecRuler::PixelsPerMm() const
{
    return ::PixelsPerMm(FDPI, FScale);
}

int TVecRuler::TrackLength() const
{
    // A track size of 0 follows the widget's own length along the ruler.
    if (FSize != 0)
        return FSize;
    return FOrientation == Qt::Vertical ? height() : width();
}

QSize TVecRuler::sizeHint() const
{
    return FOrientation == Qt::Horizontal ? QSize(200, kThickness) : QSize(kThickness, 200);
}

void TVecRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool vertical = FOrientation == Qt::Vertical;
    painter.fillRect(rect(), palette().color(QPalette::Button));
    // With a track size the track ends at FSize + FOffset, e.g. offset 20 and size 400 give a
    // track from 20 to 419; otherwise it runs to the widget's far edge.
    const int trackEnd = FSize != 0 ? FSize + FOffset : (vertical ? height() : width());
    // The track is inset 3 px from both long edges.
    const QRect track = vertical ? QRect(QPoint(3, FOffset), QPoint(width() - 3, trackEnd - 1))
                                 : QRect(QPoint(FOffset, 3), QPoint(trackEnd - 1, height() - 3));
    painter.fillRect(track, palette().color(QPalette::Base));

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics metrics(font);
    const double x = PixelsPerMm();
    for (const TRulerTick &tick : RulerTicks(x, FStart, FOffset, TrackLength())) {
        // Each tick is drawn `length` pixels across, from where TickStart places a tick of that
        // length; the - 1 keeps the end pixel inside that length.
        const int across = TickStart(tick.length);
        if (vertical)
            painter.drawLine(across, tick.pos, across + tick.length - 1, tick.pos);
        else
            painter.drawLine(tick.pos, across, tick.pos, across + tick.length - 1);
        if (!tick.numbered)
            continue;
        const QString number = QString::number(tick.number);
        // Half the text's width, so the number is centred on its tick.
        const int half = metrics.horizontalAdvance(number) / 2;
        // Saved and restored per number so the translate and rotate never add up across ticks.
        painter.save();
        // The text hangs from the middle of its top edge; on the vertical ruler it reads
        // upwards, its top towards the ruler's left edge.
        if (vertical) {
            painter.translate(kNumberAt, tick.pos);
            // Rotated a quarter turn counter-clockwise, so the text reads upwards.
            painter.rotate(-90);
        } else {
            painter.translate(tick.pos, kNumberAt);
        }
        // Drawing the baseline at the ascent puts the text's top edge on the translated origin, so
        // the number extends away from kNumberAt into the ruler.
        painter.drawText(-half, metrics.ascent(), number);
        painter.restore();
    }
    if (FBlackShown) {
        // The span is in pixels, from the same scale, start and offset as the ticks, so the bar
        // lines up with them.
        const TPixelSpan span = BlackBarSpan(x, FStart, FOffset, FBlackStart, FBlackLength);
        const QRect bar = vertical ? QRect(kBarFrom, span.from, kBarTo - kBarFrom, span.length)
                                   : QRect(span.from, kBarFrom, span.length, kBarTo - kBarFrom);
        painter.fillRect(bar, Qt::black);
    }
}
