#include "engine/document/ItemRefusal.h"

#include <QFont>
#include <QPainter>
#include <QTextOption>

namespace {

// Red as the two-dimensional symbols' messages have always been.
const QColor kRefusalColour(255, 0, 0);
// Room between the item's edge and the reason, in device pixels.
constexpr qreal kRefusalMargin = 2;

} // namespace

void DrawRefusalReason(QPainter &canvas, const QRectF &box, const QString &reason)
{
    if (reason.isEmpty())
        return;
    const QRectF device = canvas.combinedTransform().mapRect(box.normalized());
    if (device.isEmpty())
        return;
    canvas.save();
    // The letters are laid out in device pixels, so the painter's scale neither shrinks nor
    // stretches them.
    canvas.resetTransform();
    canvas.setClipRect(device, Qt::IntersectClip);
    QFont font = canvas.font();
    font.setPixelSize(kRefusalTextPixels);
    canvas.setFont(font);
    canvas.setPen(kRefusalColour);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    canvas.drawText(device.adjusted(kRefusalMargin, kRefusalMargin, -kRefusalMargin, -kRefusalMargin), reason, option);
    canvas.restore();
}
