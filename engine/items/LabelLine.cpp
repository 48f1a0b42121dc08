/*
 * Paints a straight line item, tests clicks against it, copies it, and stores its look in the
 * label file. `Paint` is the one drawing path, fed by a screen or printer pixel map; `DrawSelf`
 * and the four rotated print entries only choose that map. The look is kept as integer codes,
 * which the shape helpers turn into dash and cap styles. `Save2Node` and `Load4Node` write and
 * read the same element names, and missing elements fall back to the defaults.
 */
#include "engine/items/LabelLine.h"

#include <algorithm>

#include "engine/items/ShapePainting.h"
#include "engine/items/ShapeValues.h"

namespace {

const TFixed kDefaultLineWidth = TFixed::FromRaw(5000); // 0.5 mm
const TFixed kHitMargin = TFixed::FromInt(1);

} // namespace

TLabelLine::TLabelLine(TLabelPrint *_Owner) : TLabelItem(_Owner)
{
    // The default rectangle runs from (10, 10) to (20, 20), so a new line is a diagonal between
    // the two handles.
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    FRight = TFixed::FromInt(20);
    FBottom = TFixed::FromInt(20);
    // The left-top handle moves the start point, the right-bottom handle the end point.
    CanSizingLeftTop = true;
    CanSizingRightBottom = true;
    CanSizingLeftBottom = false;
    CanSizingRightTop = false;
    // Left may exceed Right and Top may exceed Bottom; this lets the line point any way, which is
    // why `IsMatch` takes the minimum and maximum.
    IsRegularRect = false;
}

QString TLabelLine::ClassName() const
{
    return QStringLiteral("TLabelLine");
}

void TLabelLine::Paint(QPainter &Canvas, const TItemPixelMap &map) const
{
    TLineLook look;
    // The pixel map turns the width into pen pixels at the current scale, and the codes pass
    // through the shape helpers unchecked.
    look.Width = map.PenWidth(FLineWidth);
    look.Dash = DashStyleFromCode(FPenStyle);
    look.StartCap = LineCapFromCode(FCapStart);
    look.EndCap = LineCapFromCode(FCapEnd);
    look.DashCap = DashCapFromCode(fCapDash);
    DrawStyledLine(Canvas, map.Point(FLeft, FTop), map.Point(FRight, FBottom), look);
}

void TLabelLine::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    // The base item is drawn first, so the line lies on top of whatever the base draws.
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    Paint(Canvas, TItemPixelMap::Screen(FOwner, xOff, yOff));
}

void TLabelLine::Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle)
{
    // Angle 0 to 3 is passed to the printer map, which places the two end points for that many
    // quarter turns.
    Paint(Canvas, TItemPixelMap::Printer(FOwner, xOff, yOff, dx, dy, Angle));
}

void TLabelLine::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 0);
}

void TLabelLine::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 1);
}

void TLabelLine::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 2);
}

void TLabelLine::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 3);
}

std::unique_ptr<TLabelItem> TLabelLine::Copy() const
{
    auto copy = std::make_unique<TLabelLine>(FOwner);
    // `CopyBaseTo` copies the shared item fields; the five line fields follow, because the base
    // knows nothing of them.
    CopyBaseTo(*copy);
    copy->FLineWidth = FLineWidth;
    copy->FPenStyle = FPenStyle;
    copy->FCapStart = FCapStart;
    copy->FCapEnd = FCapEnd;
    copy->fCapDash = fCapDash;
    return copy;
}

bool TLabelLine::IsMatch(TFixed X, TFixed Y) const
{
    // The comparisons are strict. For a line from (10, 10) to (20, 20), a click hits only for X
    // and Y strictly between 9 and 21.
    return std::min(FLeft, FRight) - kHitMargin < X && X < std::max(FLeft, FRight) + kHitMargin &&
           std::min(FTop, FBottom) - kHitMargin < Y && Y < std::max(FTop, FBottom) + kHitMargin;
}

void TLabelLine::Save2Node(TXmlNode node) const
{
    TLabelItem::Save2Node(node);
    node.vecSetSonValue(QStringLiteral("LineWidth"), FixedToStr(FLineWidth));
    node.vecSetSonValue(QStringLiteral("PenStyle"), QString::number(FPenStyle));
    node.vecSetSonValue(QStringLiteral("CapStart"), QString::number(FCapStart));
    node.vecSetSonValue(QStringLiteral("CapEnd"), QString::number(FCapEnd));
    node.vecSetSonValue(QStringLiteral("CapDash"), QString::number(fCapDash));
}

void TLabelLine::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
    // A file without these elements gets a 0.5 mm width and code 0 for each style: a solid line
    // with flat ends.
    FLineWidth = ReadFixedSon(node, QStringLiteral("LineWidth"), kDefaultLineWidth);
    FPenStyle = ReadIntSon(node, QStringLiteral("PenStyle"), 0);
    FCapStart = ReadIntSon(node, QStringLiteral("CapStart"), 0);
    FCapEnd = ReadIntSon(node, QStringLiteral("CapEnd"), 0);
    fCapDash = ReadIntSon(node, QStringLiteral("CapDash"), 0);
}
