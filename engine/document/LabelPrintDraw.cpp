// Drawing the document: the label with its items on the design surface, the selection
// frames on top of it, the label alone for a picture file, one label's frame on a printer,
// the first two-dimensional symbol as a metafile, and the rendered bitmaps of picture and
// PDF items.
#include "engine/document/LabelPrint.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <stdexcept>

#include "engine/document/PageValues.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelBitmapItem.h"
#include "platform/AppError.h"

namespace {

// The theme colour of selections.
const QColor kSelectionColor(0, 106, 182);

int Round(double value)
{
    return SaturatedPixels(value);
}

// A Windows-style rectangle (edges, right and bottom outside) as Qt's outline rectangle,
// so a one-pixel outline covers exactly the pixels GDI would.
QRect OutlineRect(const TPixelRect &rect)
{
    return QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1);
}

// The label follows its items: the far edge of their extent plus 5 mm, taken when it
// differs from the current size by more than 0.2 mm so that a drawing settles at once. A
// label or paper larger than a label file holds is not taken: the file would not open again.
bool FitLabelSide(TFixed &side, TFixed &paper, double itemsEdge, int count, TFixed margin)
{
    const TFixed wanted = TFixed::FromDouble(static_cast<double>(static_cast<float>(itemsEdge)) + 5.0);
    if (std::abs((side - wanted).raw) <= 2000)
        return false;
    const TFixed wantedPaper = TFixed::FromRaw(count * wanted.raw + (count - 1) * margin.raw);
    for (const TFixed length : {wanted, wantedPaper}) {
        if (length < kMinPageSize || length > kMaxPageLength)
            return false;
    }
    side = wanted;
    paper = wantedPaper;
    return true;
}

// Whether anything the item draws can fall into `area`. Drawings may leave the item's box
// (turned text, line caps, wide pens), so the box is widened by its larger side and 10 mm.
bool MayReach(const TLabelItem &item, const QRectF &area)
{
    const QRectF box = item.ItemRect().normalized();
    const double margin = std::max({box.width(), box.height(), 10.0});
    return box.adjusted(-margin, -margin, margin, margin).intersects(area);
}

// Why an item would not draw, without drawing it; never raises.
QString ReasonOf(const TLabelItem &item)
{
    try {
        return item.DrawRefusal();
    } catch (const std::exception &error) {
        return ErrorMessage(error);
    } catch (...) {
        return ErrorMessage(std::runtime_error("?"));
    }
}

// Draws one item and returns why it could not be drawn (empty when it was). A failure stops
// at the item: the items after it are drawn all the same, and a paint never raises (a paint
// that raised would bring its error box back every time the one before was closed).
QString DrawItemOrReason(TLabelItem &item, QPainter &canvas, TFixed xOff, TFixed yOff, double zoom, bool isDrawSelected)
{
    canvas.save();
    QString why = ReasonOf(item);
    try {
        if (why.isEmpty())
            item.DrawSelf(canvas, xOff, yOff, zoom, isDrawSelected);
    } catch (const std::exception &error) {
        why = ErrorMessage(error);
    } catch (...) {
        why = ErrorMessage(std::runtime_error("?"));
    }
    canvas.restore();
    return why;
}

// The item's rectangle in the document's pixels, as the items themselves draw.
QRectF ItemPixels(const TLabelItem &item, TFixed xOff, TFixed yOff, int dpi)
{
    const int left = MmToPixels(item.Left() + xOff, dpi);
    const int top = MmToPixels(item.Top() + yOff, dpi);
    return QRectF(left, top, MmToPixels(item.Right() + xOff, dpi) - left, MmToPixels(item.Bottom() + yOff, dpi) - top);
}

} // namespace

QRectF TLabelPrint::ItemPixelRect(const TLabelItem &item) const
{
    return ItemPixels(item, FLeft, FTop, FDPI);
}

void TLabelPrint::PrintLabelRectangle(QPainter &Canvas, TFixed xOff, TFixed yOff, int Angle, double dx, double dy) const
{
    TPixelRectF area{static_cast<float>(xOff.ToDouble() * dx), static_cast<float>(yOff.ToDouble() * dy),
                     static_cast<float>((xOff + FWidth).ToDouble() * dx),
                     static_cast<float>((yOff + FHeight).ToDouble() * dy)};
    RotateRectFInArea(area, Angle, static_cast<float>(FPaperWidth.ToDouble() * dx),
                      static_cast<float>(FPaperHeight.ToDouble() * dy));
    const TPixelRect frame{Round(area.Left), Round(area.Top), Round(area.Right), Round(area.Bottom)};
    Canvas.save();
    Canvas.setPen(QPen(Qt::black, 1));
    Canvas.setBrush(Qt::white);
    Canvas.drawRect(OutlineRect(frame));
    Canvas.restore();
}

void TLabelPrint::DrawSelf(QPainter &Canvas, double zoom, double xOff, double yOff, const QRectF &visibleMm,
                           QList<TItemRefusal> *refusals)
{
    const double p = FDPI / 25.4;
    IsNeedRedraw = false;
    Canvas.save();
    // Every logical unit is zoom device pixels, the zoom taken to whole percent as the
    // window and viewport extents of 100 and round(zoom x 100) give it.
    const double z = Round(zoom * 100) / 100.0;
    Canvas.scale(z, z);
    const int left = Round(xOff * p);
    const int top = Round(yOff * p);
    const int right = Round((xOff + FWidth.ToDouble()) * p);
    const int bottom = Round((yOff + FHeight.ToDouble()) * p);
    Canvas.fillRect(QRect(left, top, right - left, bottom - top), Qt::white);
    const TFixed x = TFixed::FromDouble(xOff);
    const TFixed y = TFixed::FromDouble(yOff);
    for (const auto &item : FItems) {
        if (!visibleMm.isNull() && !MayReach(*item, visibleMm))
            continue;
        const QString why = DrawItemOrReason(*item, Canvas, x, y, zoom, true);
        if (why.isEmpty())
            continue;
        if (refusals)
            refusals->append({item.get(), why});
        else
            DrawRefusalReason(Canvas, ItemPixels(*item, x, y, FDPI), why);
    }
    Canvas.restore();

    if (FitLabelToItems())
        IsNeedRedraw = true;
}

void TLabelPrint::ListRefusals(const QRectF &areaMm, const QRectF &drawnMm, QList<TItemRefusal> &refusals) const
{
    for (const auto &item : FItems) {
        if (!MayReach(*item, areaMm) || (!drawnMm.isNull() && MayReach(*item, drawnMm)))
            continue;
        if (const QString why = ReasonOf(*item); !why.isEmpty())
            refusals.append({item.get(), why});
    }
}

bool TLabelPrint::FitLabelToItems()
{
    if (!FAutoWidth && !FAutoHeight)
        return false;
    const QRectF extent = MaxItemRect();
    const bool width = FAutoWidth && FitLabelSide(FWidth, FPaperWidth, extent.right(), FColumnCount, FColumnMargin);
    const bool height = FAutoHeight && FitLabelSide(FHeight, FPaperHeight, extent.bottom(), FRowCount, FRowMargin);
    return width || height;
}

std::array<TPixelRect, 4> TLabelPrint::CornerHandleRects(const TPixelRect &rect, int a, int b)
{
    const auto around = [a](int x, int y) { return TPixelRect{x - a, y - a, x + a, y + a}; };
    return {around(rect.Left, rect.Top - b), around(rect.Right, rect.Bottom + b), around(rect.Left, rect.Bottom + b),
            around(rect.Right, rect.Top - b)};
}

void TLabelPrint::DrawSelectionFrame(QPainter &canvas, const TPixelRect &rect, int a, int b)
{
    canvas.save();
    canvas.setPen(QPen(kSelectionColor, 1));
    canvas.setBrush(kSelectionColor);
    for (const TPixelRect &handle : CornerHandleRects(rect, a, b))
        canvas.drawEllipse(OutlineRect(handle));
    QPen dotted(kSelectionColor, 1);
    dotted.setDashPattern({1, 1});
    canvas.setPen(dotted);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(OutlineRect(rect));
    canvas.restore();
}

void TLabelPrint::DrawSelectRect(QPainter &Canvas, double zoom, double, double) const
{
    const double s = 4 * zoom;
    const float left = static_cast<float>(FLeft.ToDouble());
    const float top = static_cast<float>(FTop.ToDouble());
    for (const auto &item : FItems) {
        if (!item->Selected())
            continue;
        const QRectF r = item->ItemRect();
        const TPixelRect frame{
            Round((static_cast<float>(r.left()) + left) * s), Round((static_cast<float>(r.top()) + top) * s),
            Round((static_cast<float>(r.right()) + left) * s), Round((static_cast<float>(r.bottom()) + top) * s)};
        DrawSelectionFrame(Canvas, frame, 5, 0);
    }
}

void TLabelPrint::DrawSelf2Bit(QPainter &Canvas, double zoom)
{
    const double s = 4 * zoom;
    Canvas.fillRect(QRect(0, 0, Round(FWidth.ToDouble() * s), Round(FHeight.ToDouble() * s)), Qt::white);
    // Items draw at the document's own scale; the painter brings them to the picture's
    // 4 x zoom pixels per millimetre so that they fill the white area they belong to.
    Canvas.save();
    const double k = s / (FDPI / 25.4);
    Canvas.scale(k, k);
    for (const auto &item : FItems) {
        const QString why = DrawItemOrReason(*item, Canvas, TFixed(), TFixed(), zoom, false);
        DrawRefusalReason(Canvas, ItemPixels(*item, TFixed(), TFixed(), FDPI), why);
    }
    Canvas.restore();
}

void TLabelPrint::Draw2D2Meta(const QString &sFile) const
{
    // Only the first two-dimensional item counts; a PDF417 symbol has no metafile form.
    for (const auto &item : FItems) {
        if (auto *bar2D = dynamic_cast<TLabelBar2D *>(item.get())) {
            bar2D->SaveSymbolToMetaFile(sFile);
            return;
        }
    }
}

void TLabelPrint::UpdatePicBits()
{
    for (const auto &item : FItems) {
        if (auto *bitmap = dynamic_cast<TLabelBitmapItem *>(item.get()))
            bitmap->GenScreenBits();
    }
}

void TLabelPrint::UpdatePicBitsP(double dx)
{
    for (const auto &item : FItems) {
        if (auto *bitmap = dynamic_cast<TLabelBitmapItem *>(item.get()))
            bitmap->GenPrintBits(FRotateAngle, dx);
    }
}
