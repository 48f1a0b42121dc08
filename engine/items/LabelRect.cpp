/*
 * Draws the shape item on the screen or a printer and carries its five shape fields through
 * copying and the label file. DrawSelf and the four print entry points each build a TItemPixelMap
 * for their target and hand it to Paint. Paint turns the millimetre rectangle, line width and
 * radius into pixels and draws a black outline, with an optional black fill. Copy, Save2Node and
 * Load4Node handle the base item's fields first, then the shape fields.
 */
#include "engine/items/LabelRect.h"

#include <QPainter>
#include <QPen>

#include "engine/foundation/Utils.h"
#include "engine/items/ShapePainting.h"
#include "engine/items/ShapeValues.h"

namespace {

// Read default for a file without "LineWidth"; it has the same raw value as the member's initial
// width.
const TFixed kDefaultLineWidth = TFixed::FromRaw(5000); // 0.5 mm

// Codes held in FRectShape and in the file's "RectShape" element; Paint draws any other code as a
// plain rectangle.
enum TRectShapeCode { rsRectangle = 0, rsRoundRect = 1, rsEllipse = 2 };

} // namespace

TLabelRect::TLabelRect(TLabelPrint *_Owner) : TLabelItem(_Owner)
{
    // A new item covers the box from (10, 10) to (20, 20).
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    FRight = TFixed::FromInt(20);
    FBottom = TFixed::FromInt(20);
    IsRegularRect = true;
}

QString TLabelRect::ClassName() const
{
    return QStringLiteral("TLabelRect");
}

void TLabelRect::Paint(QPainter &Canvas, const TItemPixelMap &map) const
{
    const TPixelRect box = map.Rect(FLeft, FTop, FRight, FBottom);
    const int penWidth = map.PenWidth(FLineWidth);
    // Only the horizontal scale is used, and the same pixel count serves both corner axes.
    const int corner = map.LengthX(FRadius);

    QPen pen(Qt::black);
    pen.setWidth(penWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    const QList<qreal> &dashes = DashPattern(DashStyleFromCode(FPenStyle));
    // An empty pattern means a solid line, which gets round ends; dashed lines get flat caps so
    // the caps do not lengthen each dash.
    if (dashes.isEmpty()) {
        pen.setCapStyle(Qt::RoundCap);
    } else {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(dashes);
    }

    // Saving and restoring keeps this item's pen, brush and hint from leaking into later drawing
    // on the same painter.
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setPen(pen);
    Canvas.setBrush(FIsFill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    // The box's right and bottom edges lie outside it: the outline runs through the centres
    // of its first and last pixels, as the platform's rectangle did.
    const QRectF outline(box.Left + 0.5, box.Top + 0.5, std::max(0, box.Width() - 1), std::max(0, box.Height() - 1));
    // FRadius is the full size of the corner ellipse, so it is halved for Qt; 10 px gives 5 px
    // radii. Below 1 px the corners are drawn square.
    if (FRectShape == rsRoundRect && corner >= 1)
        Canvas.drawRoundedRect(outline, corner / 2.0, corner / 2.0, Qt::AbsoluteSize);
    else if (FRectShape == rsEllipse)
        Canvas.drawEllipse(outline);
    else
        Canvas.drawRect(outline);
    Canvas.restore();
}

void TLabelRect::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    // The base item draws first, so the shape lands on top of it.
    Paint(Canvas, TItemPixelMap::Screen(FOwner, xOff, yOff));
}

void TLabelRect::Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle)
{
    // The printer map applies the quarter turn; Paint itself never rotates.
    Paint(Canvas, TItemPixelMap::Printer(FOwner, xOff, yOff, dx, dy, Angle));
}

void TLabelRect::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 0);
}

void TLabelRect::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 1);
}

void TLabelRect::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 2);
}

void TLabelRect::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 3);
}

std::unique_ptr<TLabelItem> TLabelRect::Copy() const
{
    // The copy keeps the same owner. A new shape field must be added here, in Save2Node and in
    // Load4Node.
    auto copy = std::make_unique<TLabelRect>(FOwner);
    CopyBaseTo(*copy);
    copy->FLineWidth = FLineWidth;
    copy->FPenStyle = FPenStyle;
    copy->FRectShape = FRectShape;
    copy->FRadius = FRadius;
    copy->FIsFill = FIsFill;
    return copy;
}

void TLabelRect::Save2Node(TXmlNode node) const
{
    TLabelItem::Save2Node(node);
    node.vecSetSonValue(QStringLiteral("LineWidth"), FixedToStr(FLineWidth));
    node.vecSetSonValue(QStringLiteral("PenStyle"), QString::number(FPenStyle));
    node.vecSetSonValue(QStringLiteral("RectShape"), QString::number(FRectShape));
    node.vecSetSonValue(QStringLiteral("Radius"), FixedToStr(FRadius));
    node.vecSetSonValue(QStringLiteral("IsFill"), BoolToStr01(FIsFill));
}

// The read defaults are not all the new item's: a file without "Radius" gives square corners.
void TLabelRect::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
    FLineWidth = ReadFixedSon(node, QStringLiteral("LineWidth"), kDefaultLineWidth);
    FPenStyle = ReadIntSon(node, QStringLiteral("PenStyle"), 0);
    // An unknown code is kept as read and drawn as a rectangle.
    FRectShape = ReadIntSon(node, QStringLiteral("RectShape"), 0);
    FRadius = ReadFixedSon(node, QStringLiteral("Radius"), TFixed());
    FIsFill = ReadBoolSon(node, QStringLiteral("IsFill"), false);
}
