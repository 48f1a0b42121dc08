// Painting the surface: the document drawn at zoom 1 into an off-screen picture, stretched
// by the zoom, the reasons of items that cannot draw and the selection frames on top at the
// zoom's own resolution, then the rubber band. Only the exposed part is rendered, and never
// more than kMaxRenderPixels of it. A paint never raises: Qt cannot unwind through it, and
// an error box raised from it would come back with the repaint of every box closed.
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <stdexcept>

#include "designer/base/SlotGuard.h"
#include "designer/surface/LabelDesign.h"
#include "designer/surface/SurfaceGeometry.h"
#include "engine/document/LabelPrint.h"
#include "platform/AppError.h"

namespace {

const QColor kSurfaceColour(188, 208, 219);

// A rectangle of the zoom-1 drawing on the surface.
QRectF Stretched(const QRectF &rect, double zoom)
{
    return QRectF(rect.left() * zoom, rect.top() * zoom, rect.width() * zoom, rect.height() * zoom);
}

} // namespace

QRect TLabelDesign::RubberBand() const
{
    return FBandShown ? NormalisedBand(MovingStartPos, MovingLastPos) : QRect();
}

void TLabelDesign::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), kSurfaceColour);
    if (!FLabelPrint || !(FZoom > 0) || FLabelPrint->FDPI <= 0)
        return;
    TLabelPrint &document = *FLabelPrint;
    const QSize bitmap = DrawingBitmapSize(document.FWidth, document.FHeight, document.FDPI, FZoom, size());
    const QRect stretched(QPoint(0, 0), StretchedSize(bitmap, FZoom));
    const QRect exposed = event->rect() & stretched;
    if (!exposed.isEmpty()) {
        // The part of the zoom-1 drawing that lands on the exposed pixels, one pixel wider
        // on each side so the stretch has its neighbours.
        const QRect source = QRect(QPoint(static_cast<int>(std::floor(exposed.left() / FZoom)) - 1,
                                          static_cast<int>(std::floor(exposed.top() / FZoom)) - 1),
                                   QPoint(static_cast<int>(std::ceil((exposed.right() + 1) / FZoom)),
                                          static_cast<int>(std::ceil((exposed.bottom() + 1) / FZoom))))
                                 .intersected(QRect(QPoint(0, 0), bitmap));
        const double scale = RenderScale(source.size());
        QImage image(std::max(1, static_cast<int>(std::ceil(source.width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(source.height() * scale))), QImage::Format_RGB32);
        image.fill(kSurfaceColour);
        QList<TItemRefusal> refusals;
        QString failure;
        {
            QPainter canvas(&image);
            canvas.scale(scale, scale);
            canvas.translate(-source.topLeft());
            // The rendered part in millimetres from the label's corner: items elsewhere stay
            // undrawn.
            const double p = document.FDPI / 25.4;
            const QRectF visibleMm(source.left() / p - document.FLeft.ToDouble(),
                                   source.top() / p - document.FTop.ToDouble(), source.width() / p,
                                   source.height() / p);
            try {
                document.DrawSelf(canvas, 1.0, document.FLeft.ToDouble(), document.FTop.ToDouble(), visibleMm,
                                  &refusals);
            } catch (const std::exception &error) {
                failure = ErrorMessage(error);
            } catch (...) {
                failure = ErrorMessage(std::runtime_error("?"));
            }
        }
        // Drawing changed an automatic label size: paint once more with the new one, on a
        // surface of the new extent.
        if (document.IsNeedRedraw) {
            QTimer::singleShot(0, this, Guarded(this, &TLabelDesign::LayOut));
            update();
        }
        painter.save();
        painter.setClipRect(exposed);
        const QRectF target(source.left() * FZoom, source.top() * FZoom, source.width() * FZoom,
                            source.height() * FZoom);
        painter.drawImage(target, image, QRectF(0, 0, source.width() * scale, source.height() * scale));
        // The reasons at the screen's size, not stretched with the drawing.
        for (const TItemRefusal &refusal : refusals)
            DrawRefusalReason(painter, Stretched(document.ItemPixelRect(*refusal.Item), FZoom), refusal.Reason);
        DrawRefusalReason(painter, stretched, failure);
        painter.restore();
    }
    document.DrawSelectRect(painter, document.FDPI / 25.4 / 4 * FZoom, document.FLeft.ToDouble(),
                            document.FTop.ToDouble());
    if (FBandShown) {
        // An inverting dotted frame, as a focus rectangle shows on any background.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        const QRect band = RubberBand();
        painter.drawRect(band.adjusted(0, 0, -1, -1));
    }
}
