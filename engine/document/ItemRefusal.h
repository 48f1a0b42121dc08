#pragma once
// An item that cannot draw its content (a symbol its encoder refuses, a drawing that
// failed) shows why inside its own rectangle instead: the reason in red, wrapped within the
// rectangle, in letters of one size on the device whatever scale the painter draws at, so it
// reads as the screen's own texts do and not as a stretched symbol.
#include <QRectF>
#include <QString>

class QPainter;
class TLabelItem;

// The height of the reason's letters in device pixels.
constexpr int kRefusalTextPixels = 12;

// An item the document could not draw and why, for a view that shows the reasons itself.
struct TItemRefusal {
    const TLabelItem *Item = nullptr;
    QString Reason;
};

// Writes `reason` into `box` (in the painter's current coordinates), clipped to it.
void DrawRefusalReason(QPainter &canvas, const QRectF &box, const QString &reason);
