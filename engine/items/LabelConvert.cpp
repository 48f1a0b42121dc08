/*
 * Inverts the pixels already drawn under the item's rectangle, on the screen and on the printer in
 * each of four quarter-turn orientations. Every drawing path builds a pixel map for its device and
 * hands it to Paint.
 */
#include "engine/items/LabelConvert.h"

#include "engine/items/ShapePainting.h"

// A new area starts at 10, 10 and spans 30 × 20 (40 − 10 wide, 30 − 10 high).
TLabelConvert::TLabelConvert(TLabelPrint *_Owner) : TLabelItem(_Owner)
{
    FLeft = TFixed::FromInt(10);
    FTop = TFixed::FromInt(10);
    FRight = TFixed::FromInt(40);
    FBottom = TFixed::FromInt(30);
    IsRegularRect = true;
}

QString TLabelConvert::ClassName() const
{
    return QStringLiteral("TLabelConvert");
}

// Screen and printer paths both end here and differ only in the pixel map, so the same rectangle
// is inverted on either device.
void TLabelConvert::Paint(QPainter &Canvas, const TItemPixelMap &map) const
{
    InvertPixels(Canvas, map.Rect(FLeft, FTop, FRight, FBottom));
}

void TLabelConvert::DrawSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double zoom, bool IsDrawSelected)
{
    // The common drawing runs before the inversion, so whatever it puts inside the rectangle is
    // inverted too.
    TLabelItem::DrawSelf(Canvas, xOff, yOff, zoom, IsDrawSelected);
    Paint(Canvas, TItemPixelMap::Screen(FOwner, xOff, yOff));
}

// Angle is the count of quarter turns (0 to 3) the printer map applies, one value per PrintSelf
// variant.
void TLabelConvert::Print_com(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy, int Angle) const
{
    Paint(Canvas, TItemPixelMap::Printer(FOwner, xOff, yOff, dx, dy, Angle));
}

void TLabelConvert::PrintSelf(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 0);
}

void TLabelConvert::PrintSelf90(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 1);
}

void TLabelConvert::PrintSelf180(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 2);
}

void TLabelConvert::PrintSelf270(QPainter &Canvas, TFixed xOff, TFixed yOff, double dx, double dy)
{
    Print_com(Canvas, xOff, yOff, dx, dy, 3);
}

// Only the common state is copied, the area having no fields of its own.
std::unique_ptr<TLabelItem> TLabelConvert::Copy() const
{
    auto copy = std::make_unique<TLabelConvert>(FOwner);
    CopyBaseTo(*copy);
    return copy;
}

// The area has nothing of its own to keep: its element holds exactly the common children.
void TLabelConvert::Save2Node(TXmlNode node) const
{
    TLabelItem::Save2Node(node);
}

// Reads only the common children, the same ones Save2Node writes.
void TLabelConvert::Load4Node(TXmlNode node)
{
    TLabelItem::Load4Node(node);
}
