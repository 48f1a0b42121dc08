// Painting the surface: the document drawn at zoom 1 into an off-screen picture, stretched
// by the zoom, the reasons of items that cannot draw (in the item, or in a note beside it)
// and the selection frames on top at the zoom's own resolution, then the rubber band. Only
// the exposed part is rendered, and never more than kMaxRenderPixels of it. A paint never
// raises: Qt cannot unwind through it, and an error box raised from it would come back with
// the repaint of every box closed.
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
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
    // A part of the zoom-1 drawing in millimetres from the label's corner.
    const double p = document.FDPI / 25.4;
    const auto inMm = [&document, p](const QRectF &drawing) {
        return QRectF(drawing.left() / p - document.FLeft.ToDouble(), drawing.top() / p - document.FTop.ToDouble(),
                      drawing.width() / p, drawing.height() / p);
    };
    QList<TItemRefusal> refusals;
    QString failure;
    // The rendered part: items elsewhere stay undrawn.
    QRectF drawnMm;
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
        drawnMm = inMm(source);
        {
            QPainter canvas(&image);
            canvas.scale(scale, scale);
            canvas.translate(-source.topLeft());
            try {
                document.DrawSelf(canvas, 1.0, document.FLeft.ToDouble(), document.FTop.ToDouble(), drawnMm, &refusals);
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
        painter.restore();
    }
    // The reasons at the screen's size, not stretched with the drawing, each whole: those of
    // the items drawn, and those whose notes reach into the painted part (beside the label
    // too) from items that were not drawn.
    const double reach = std::max(kRefusalNoteWidth, kRefusalNoteHeight) / FZoom;
    const QRectF painted(event->rect().left() / FZoom, event->rect().top() / FZoom, event->rect().width() / FZoom,
                         event->rect().height() / FZoom);
    document.ListRefusals(inMm(painted.adjusted(-reach, -reach, reach, reach)), drawnMm, refusals);
    QList<TShownRefusal> shown;
    for (const TItemRefusal &refusal : refusals)
        shown.append(ShownRefusal(Stretched(document.ItemPixelRect(*refusal.Item), FZoom), refusal.Reason));
    if (!failure.isEmpty())
        shown.append(ShownRefusal(stretched, failure));
    KeepShownRefusals(event->rect(), shown);
    const QFont reasonFont = RefusalFont(font());
    for (const TShownRefusal &refusal : shown)
        DrawRefusalPlace(painter, refusal.Place, reasonFont);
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
