// Selection, moving, sizing and alignment of the items, in millimetres from the label's
// top-left corner. The lock blocks moving and sizing; alignment, spacing and same size are
// checked by the commands that call them.
#include "engine/document/LabelPrint.h"

#include <algorithm>

#include "engine/items/LabelText.h"

namespace {

// Side of the square sizing handles, in millimetres. IsInSmallRect places each square just outside
// one corner of the current item, so the handles never cover the item itself.
const TFixed kHandle = TFixed::FromInt(2);

// The item's rectangle with its edges in order (a line may run right to left).
QRectF NormalRect(const TLabelItem &item)
{
    return item.ItemRect().normalized();
}

// Interiors overlap: rectangles that only touch do not intersect.
bool Intersects(const QRectF &a, const QRectF &b)
{
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool InRange(TFixed value, TFixed low, TFixed high)
{
    // Both ends count, so a point exactly on an item's corner is inside that corner's handle.
    return low <= value && value <= high;
}

// A raw difference of 5 moves by 2 and one of 7 moves by 4, because 2.5 and 3.5 round to the even
// neighbour.
TFixed Half(TFixed value)
{
    // The move of a centring, rounded to the fixed point with halves to even.
    return TFixed::FromRaw(RoundHalfEven(static_cast<double>(value.raw) / 2.0));
}

} // namespace

// ---- selection -----------------------------------------------------------------------

void TLabelPrint::SelectObj(TFixed X, TFixed Y)
{
    // A click first clears every selection, so a click on empty space leaves nothing selected and
    // no current item.
    for (const auto &item : FItems)
        item->SetSelected(false);
    CurPrintItem = nullptr;
    // Walking from the end of the list means that where items overlap the one listed last wins,
    // and only that one item ends up selected.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        if ((*it)->IsMatch(X, Y)) {
            (*it)->SetSelected(true);
            CurPrintItem = it->get();
            return;
        }
    }
}

// Band selection adds to the existing selection and clears nothing. A current item already set is
// kept; otherwise the last-listed item the band touches becomes current.
void TLabelPrint::SelectObj(const QRectF &aRectF)
{
    const QRectF band = aRectF.normalized();
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        if (!Intersects(NormalRect(**it), band))
            continue;
        (*it)->SetSelected(true);
        if (!CurPrintItem)
            CurPrintItem = it->get();
    }
}

// Each item the band touches flips its selection. If that deselects the current item, the first
// selected item takes its place.
void TLabelPrint::SelectObj_ctrl(const QRectF &aRectF)
{
    const QRectF band = aRectF.normalized();
    for (const auto &item : FItems) {
        if (Intersects(NormalRect(*item), band))
            item->SetSelected(!item->Selected());
    }
    if (!CurPrintItem || !CurPrintItem->Selected())
        CurPrintItem = GetFirstSlectedItem();
}

// The current item is left as it was.
void TLabelPrint::SelectAll()
{
    for (const auto &item : FItems)
        item->SetSelected(true);
}

void TLabelPrint::SelectNo()
{
    // With no items the current item is left untouched.
    if (FItems.empty())
        return;
    for (const auto &item : FItems)
        item->SetSelected(false);
    CurPrintItem = nullptr;
}

void TLabelPrint::SelectNext()
{
    SelectNeighbour(+1);
}

void TLabelPrint::SelectLast()
{
    SelectNeighbour(-1);
}

// The current item steps to its neighbour in list order, wrapping at the ends; with no current
// item the first item becomes current.
void TLabelPrint::SelectNeighbour(int step)
{
    if (FItems.empty())
        return;
    const int count = static_cast<int>(FItems.size());
    int index = 0;
    if (CurPrintItem) {
        // A current item no longer in the list makes the step do nothing.
        const int current = IndexOf(CurPrintItem);
        if (current < 0)
            return;
        // Only the old current item is deselected; other selected items stay selected.
        CurPrintItem->SetSelected(false);
        // Adding count keeps the dividend non-negative. With 3 items, stepping -1 from index 0
        // gives (0-1+3)%3 = 2, the last item, and stepping +1 from index 2 gives 0.
        index = (current + step + count) % count;
    }
    CurPrintItem = FItems[static_cast<size_t>(index)].get();
    CurPrintItem->SetSelected(true);
}

void TLabelPrint::IsInSmallRect(TFixed X, TFixed Y, bool &bInSmallRect, TSizingDirection &nDirection,
                                TSizingCursor &Cursor) const
{
    bInSmallRect = false;
    nDirection = sdNull;
    Cursor = TSizingCursor::crDefault;
    const TLabelItem *item = CurPrintItem;
    // Only the current item's handles are tested, and only while it is selected and still in the
    // list.
    if (!item || !item->Selected() || IndexOf(item) < 0)
        return;
    const TFixed left = item->Left();
    const TFixed top = item->Top();
    const TFixed right = left + item->Width();
    const TFixed bottom = top + item->Height();
    const struct {
        bool enabled;
        TFixed x0, y0;
        TSizingDirection direction;
        TSizingCursor cursor;
    } handles[] = {
        {item->CanSizingLeftTop, left - kHandle, top - kHandle, sdLeftTop, TSizingCursor::crSizeNWSE},
        {item->CanSizingRightTop, right, top - kHandle, sdRightTop, TSizingCursor::crSizeNESW},
        {item->CanSizingRightBottom, right, bottom, sdRightBottom, TSizingCursor::crSizeNWSE},
        {item->CanSizingLeftBottom, left - kHandle, bottom, sdLeftBottom, TSizingCursor::crSizeNESW},
    };
    // Handles are tested in the order listed and the first hit wins. For a zero-width item the
    // left and right handles share an edge, and the left one is reported.
    for (const auto &handle : handles) {
        if (handle.enabled && InRange(X, handle.x0, handle.x0 + kHandle) &&
            InRange(Y, handle.y0, handle.y0 + kHandle)) {
            bInSmallRect = true;
            nDirection = handle.direction;
            Cursor = handle.cursor;
            return;
        }
    }
}

void TLabelPrint::IsInSelectedItem(TFixed X, TFixed Y, bool &bInSelectedItem) const
{
    // Any selected item counts, not only the current one, so a drag can start on any member of the
    // selection.
    bInSelectedItem = std::any_of(FItems.begin(), FItems.end(), [X, Y](const std::unique_ptr<TLabelItem> &item) {
        return item->Selected() && item->IsMatch(X, Y);
    });
}

void TLabelPrint::IsInNotSelectedItem(TFixed X, TFixed Y, bool &bInNotSelectedItem) const
{
    bInNotSelectedItem = std::any_of(FItems.begin(), FItems.end(), [X, Y](const std::unique_ptr<TLabelItem> &item) {
        return !item->Selected() && item->IsMatch(X, Y);
    });
}

// ---- moving and sizing ---------------------------------------------------------------

void TLabelPrint::StartMoving(TFixed X, TFixed Y)
{
    if (FIsLock)
        return;
    for (const auto &item : FItems) {
        if (item->Selected())
            item->StartMoving(X, Y);
    }
}

void TLabelPrint::DoingMoving(TFixed X, TFixed Y)
{
    if (FIsLock)
        return;
    for (const auto &item : FItems) {
        if (item->Selected())
            item->DoingMoving(X, Y);
    }
    // The flag is set even when no item is selected, as long as the document is unlocked.
    IsMoving = true;
}

void TLabelPrint::StopMoving(TFixed, TFixed)
{
    // A move ends whatever happened meanwhile; only an unlocked one records.
    IsMoving = false;
    if (FIsLock)
        return;
    // The state is recorded even if nothing actually moved.
    SaveCurState();
}

void TLabelPrint::Offset(TFixed offsetX, TFixed offsetY)
{
    // Unlike a drag, an offset records no state here.
    if (FIsLock)
        return;
    for (const auto &item : FItems) {
        if (item->Selected())
            item->Offset(offsetX, offsetY);
    }
}

// Nothing is prepared; a sizing drag starts with its first Sizing call.
void TLabelPrint::StartSizing(TFixed, TFixed)
{
}

// Calls the given sizing member on each selected item, then the follow-ups named by the flags:
// WidthChange, HeightChange, and for text items a re-fit from the font size. Corner handles pass
// both the width and the height flags.
void TLabelPrint::SizeSelected(void (TLabelItem::*sizing)(TFixed, TFixed), int changes, TFixed X, TFixed Y)
{
    if (FIsLock)
        return;
    for (const auto &item : FItems) {
        if (!item->Selected())
            continue;
        ((*item).*sizing)(X, Y);
        if (changes & kSizeWidth)
            item->WidthChange();
        if (changes & kSizeHeight)
            item->HeightChange();
        // For non-text items a font sizing only runs the sizing member and refits nothing.
        if ((changes & kSizeFont) && item->ClassName() == QLatin1String("TLabelText"))
            item->ChangeSizeByFontSize();
    }
}

void TLabelPrint::SizingLeftTop(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingLeftTop, kSizeWidth | kSizeHeight, X, Y);
}
void TLabelPrint::SizingLeftBottom(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingLeftBottom, kSizeWidth | kSizeHeight, X, Y);
}
void TLabelPrint::SizingRightTop(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingRightTop, kSizeWidth | kSizeHeight, X, Y);
}
void TLabelPrint::SizingRightBottom(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingRightBottom, kSizeWidth | kSizeHeight, X, Y);
}
void TLabelPrint::SizingLeft(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingLeft, kSizeWidth, X, Y);
}
void TLabelPrint::SizingRight(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingRight, kSizeWidth, X, Y);
}
void TLabelPrint::SizingTop(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingTop, kSizeHeight, X, Y);
}
void TLabelPrint::SizingBottom(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingBottom, kSizeHeight, X, Y);
}
void TLabelPrint::SizingRight_d(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingRight_d, kSizeWidth, X, Y);
}
void TLabelPrint::SizingBottom_d(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingBottom_d, kSizeHeight, X, Y);
}
void TLabelPrint::SizingRightFont_d(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingRightFont_d, kSizeFont, X, Y);
}
void TLabelPrint::SizingBottomFont_d(TFixed X, TFixed Y)
{
    SizeSelected(&TLabelItem::SizingBottomFont_d, kSizeFont, X, Y);
}

void TLabelPrint::StopSizing()
{
    // A sizing drag ends whatever happened meanwhile (the lock, another selection): no item
    // is left sizing. Only an unlocked document has its items finish the sizing, and records.
    for (const auto &item : FItems) {
        if (!FIsLock && item->Selected())
            item->StopSizing();
        // The flag is cleared on every item, selected or not, and even while locked.
        item->IsSizing = false;
    }
    if (FIsLock)
        return;
    SaveCurState();
}

// ---- alignment, spacing, same size ---------------------------------------------------

namespace {

// Applies the move to the selected items in list order. The reference item is included too;
// alignment gives it a zero offset.
template <typename Move> void MoveSelected(TLabelItemList &items, Move move)
{
    for (const auto &item : items) {
        if (item->Selected())
            move(*item);
    }
}

} // namespace

void TLabelPrint::AlignLeft()
{
    // The current item is the reference. Nothing happens without one, and the lock is not checked
    // here.
    if (const TLabelItem *ref = CurPrintItem)
        MoveSelected(FItems, [ref](TLabelItem &item) { item.Offset(ref->Left() - item.Left(), TFixed()); });
}

void TLabelPrint::AlignRight()
{
    if (const TLabelItem *ref = CurPrintItem)
        MoveSelected(FItems, [ref](TLabelItem &item) { item.Offset(ref->Right() - item.Right(), TFixed()); });
}

void TLabelPrint::AlignTop()
{
    if (const TLabelItem *ref = CurPrintItem)
        MoveSelected(FItems, [ref](TLabelItem &item) { item.Offset(TFixed(), ref->Top() - item.Top()); });
}

void TLabelPrint::AlignBottom()
{
    if (const TLabelItem *ref = CurPrintItem)
        MoveSelected(FItems, [ref](TLabelItem &item) { item.Offset(TFixed(), ref->Bottom() - item.Bottom()); });
}

void TLabelPrint::AlignCenterH()
{
    if (const TLabelItem *ref = CurPrintItem) {
        // The doubled centre keeps the reference exact, so each item is halved only once. With
        // reference 10..30 (sum 40) and an item at 0..6, the move is Half(34) = 17, giving 17..23,
        // centred on 20.
        const TFixed twiceCentre = ref->Left() + ref->Right();
        MoveSelected(FItems, [twiceCentre](TLabelItem &item) {
            item.Offset(Half(twiceCentre - (item.Left() + item.Right())), TFixed());
        });
    }
}

void TLabelPrint::AlignCenterV()
{
    if (const TLabelItem *ref = CurPrintItem) {
        const TFixed twiceCentre = ref->Top() + ref->Bottom();
        MoveSelected(FItems, [twiceCentre](TLabelItem &item) {
            item.Offset(TFixed(), Half(twiceCentre - (item.Top() + item.Bottom())));
        });
    }
}

void TLabelPrint::AlignCenterH_Label()
{
    // With nothing selected there is no box to centre.
    if (GetSelectCnt() == 0)
        return;
    const QRectF box = SelectedRect();
    // The whole selection moves as one block. With a label width of 50 and a selection box of
    // 10..20, the move is (50-30)/2 = 10, giving 20..30, centred on 25.
    const TFixed move = TFixed::FromDouble((FWidth.ToDouble() - (box.left() + box.right())) / 2.0);
    MoveSelected(FItems, [move](TLabelItem &item) { item.Offset(move, TFixed()); });
}

void TLabelPrint::AlignCenterV_Label()
{
    if (GetSelectCnt() == 0)
        return;
    const QRectF box = SelectedRect();
    const TFixed move = TFixed::FromDouble((FHeight.ToDouble() - (box.top() + box.bottom())) / 2.0);
    MoveSelected(FItems, [move](TLabelItem &item) { item.Offset(TFixed(), move); });
}

namespace {

std::vector<TLabelItem *> SelectedItems(const TLabelItemList &items)
{
    std::vector<TLabelItem *> selected;
    for (const auto &item : items) {
        if (item->Selected())
            selected.push_back(item.get());
    }
    return selected;
}

} // namespace

void TLabelPrint::SetSpaceH(TFixed cSpace)
{
    std::vector<TLabelItem *> row = SelectedItems(FItems);
    // The stable sort keeps list order for equal lefts. The leftmost item stays put, and each
    // later item is placed cSpace after the right edge of its already-moved neighbour. With items
    // at 0..10 and 30..35 and cSpace 2, the second moves to 12..17. A negative cSpace makes the
    // items overlap.
    std::stable_sort(row.begin(), row.end(), [](TLabelItem *a, TLabelItem *b) { return a->Left() < b->Left(); });
    for (size_t i = 1; i < row.size(); ++i)
        row[i]->Offset(row[i - 1]->Right() + cSpace - row[i]->Left(), TFixed());
}

void TLabelPrint::SetSpaceV(TFixed cSpace)
{
    std::vector<TLabelItem *> column = SelectedItems(FItems);
    // Same as the row case, but top to bottom, measured from each previous item's moved bottom
    // edge.
    std::stable_sort(column.begin(), column.end(), [](TLabelItem *a, TLabelItem *b) { return a->Top() < b->Top(); });
    for (size_t i = 1; i < column.size(); ++i)
        column[i]->Offset(TFixed(), column[i - 1]->Bottom() + cSpace - column[i]->Top());
}

void TLabelPrint::SameWidth()
{
    // The current item supplies the width. Unlike a sizing drag, no WidthChange or HeightChange
    // follow-up is called.
    const TLabelItem *ref = CurPrintItem;
    if (!ref)
        return;
    const TFixed width = ref->Width();
    MoveSelected(FItems, [width](TLabelItem &item) {
        item.SetWidth(width);
        if (item.ClassName() == QLatin1String("TLabelBar2D"))
            item.SetHeight(width); // a two-dimensional symbol stays square
    });
}

void TLabelPrint::SameHeight()
{
    // The current item supplies the height. A two-dimensional symbol also takes it as its width.
    const TLabelItem *ref = CurPrintItem;
    if (!ref)
        return;
    const TFixed height = ref->Height();
    MoveSelected(FItems, [height](TLabelItem &item) {
        item.SetHeight(height);
        if (item.ClassName() == QLatin1String("TLabelBar2D"))
            item.SetWidth(height);
    });
}

void TLabelPrint::SameFont()
{
    // Only a current text item can supply the font; for any other kind of current item nothing
    // changes.
    if (!CurPrintItem || CurPrintItem->ClassName() != QLatin1String("TLabelText"))
        return;
    // The static_cast relies on the class-name check just above.
    const auto &ref = static_cast<const TLabelText &>(*CurPrintItem);
    for (const auto &item : FItems) {
        if (!item->Selected() || item->ClassName() != QLatin1String("TLabelText"))
            continue;
        // The direction, the named size and the automatic sizing stay the item's own, and
        // nothing is re-fitted.
        auto &text = static_cast<TLabelText &>(*item);
        text.SetFontName(ref.FontName());
        text.SetFontHeight(ref.FontHeight());
        text.SetFontWidth(ref.FontWidth());
        text.SetFontWeight(ref.FontWeight());
        text.SetEscapement(ref.Escapement());
        text.SetItalic(ref.Italic());
        text.SetUnderLine(ref.UnderLine());
        text.SetRightAlign(ref.RightAlign());
        text.SetHAlign(ref.HAlign());
        text.SetVAlign(ref.VAlign());
        text.SetLineSpace(ref.LineSpace());
        text.SetWordWrap(ref.WordWrap());
        text.SetCharSpace(ref.CharSpace());
    }
}
