/*
 * Checks how the document selects, moves, sizes and arranges several items: picking by point and
 * by band, stepping through items, corner handles, what the lock blocks, spacing, centring,
 * matching sizes and copying a font. Place puts items at exact edges. The tests then set
 * CurPrintItem by hand where an arranging method uses it as the reference.
 */
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "tests/engine/document/TestItem.h"

namespace {

// Items placed where the test says, bypassing the new-item cascade.
TLabelItem *Place(TLabelPrint &doc, double l, double t, double r, double b,
                  const QString &cls = QStringLiteral("TLabelRect"))
{
    // This spare item only turns the doubles into TFixed edges. The added item is moved onto those
    // edges, overriding its cascade spot, and then deselected, because adding selects it.
    auto item = std::make_unique<TTestItem>(l, t, r, b);
    TLabelItem *raw = doc.AddItem(std::make_unique<TTestItem>(&doc, cls));
    raw->SetLeft(item->Left());
    raw->SetTop(item->Top());
    raw->SetRight(item->Right());
    raw->SetBottom(item->Bottom());
    raw->SetSelected(false);
    return raw;
}

QList<double> Lefts(const TLabelPrint &doc)
{
    QList<double> lefts;
    for (const auto &item : doc.FItems)
        lefts << item->Left().ToDouble();
    return lefts;
}

} // namespace

TEST(Layout, SelectByPointTakesTheTopmost)
{
    TLabelPrint doc;
    Place(doc, 0, 0, 20, 20);
    TLabelItem *upper = Place(doc, 10, 10, 30, 30);
    // Both items cover (15, 15). The one added later is chosen, becomes current and is alone in
    // the selection.
    doc.SelectObj(Mm(15), Mm(15));
    EXPECT_TRUE(upper->Selected());
    EXPECT_EQ(doc.GetSelectCnt(), 1);
    EXPECT_EQ(doc.CurPrintItem, upper);
    doc.SelectObj(Mm(90), Mm(90));
    EXPECT_EQ(doc.GetSelectCnt(), 0);
    EXPECT_EQ(doc.CurPrintItem, nullptr);
}

TEST(Layout, RubberBandsAndToggles)
{
    TLabelPrint doc;
    TLabelItem *a = Place(doc, 0, 0, 10, 10);
    TLabelItem *b = Place(doc, 20, 0, 30, 10);
    TLabelItem *line = Place(doc, 60, 10, 40, 0, QStringLiteral("TLabelLine")); // edges crossed
    doc.CurPrintItem = nullptr;
    // A band selects by overlap, not by containment. Sharing only an edge with a and b selects
    // neither, while a band lying inside the line's crossed edges selects the line.
    doc.SelectObj(QRectF(QPointF(10, 0), QPointF(20, 10))); // only touches a and b
    EXPECT_EQ(doc.GetSelectCnt(), 0);
    doc.SelectObj(QRectF(QPointF(45, 5), QPointF(50, 6)));
    EXPECT_TRUE(line->Selected());
    EXPECT_EQ(doc.CurPrintItem, line);

    const QRectF band(QPointF(5, 5), QPointF(25, 6));
    // The Ctrl band toggles only the items it overlaps and keeps the rest of the selection, so the
    // line stays selected.
    doc.SelectObj_ctrl(band);
    EXPECT_TRUE(a->Selected());
    EXPECT_TRUE(b->Selected());
    doc.SelectObj_ctrl(band); // the same band twice gives the first selection back
    EXPECT_FALSE(a->Selected());
    EXPECT_FALSE(b->Selected());
    EXPECT_TRUE(line->Selected());
}

TEST(Layout, NextAndLastWrapAround)
{
    TLabelPrint doc;
    TLabelItem *first = Place(doc, 0, 0, 10, 10);
    Place(doc, 20, 0, 30, 10);
    TLabelItem *last = Place(doc, 40, 0, 50, 10);
    doc.CurPrintItem = last;
    // SelectNext from the last item wraps to the first and moves the selection with it; SelectLast
    // wraps back.
    doc.SelectNext();
    EXPECT_EQ(doc.CurPrintItem, first);
    EXPECT_TRUE(first->Selected());
    EXPECT_FALSE(last->Selected());
    doc.SelectLast();
    EXPECT_EQ(doc.CurPrintItem, last);
    doc.SelectNo();
    EXPECT_EQ(doc.GetSelectCnt(), 0);
    doc.SelectNext();
    EXPECT_EQ(doc.CurPrintItem, first);
    doc.SelectAll();
    EXPECT_EQ(doc.GetSelectCnt(), 3);
    EXPECT_EQ(doc.CurPrintItem, first);
}

TEST(Layout, CornerHandles)
{
    TLabelPrint doc;
    TLabelItem *item = Place(doc, 10, 10, 30, 20);
    item->SetSelected(true);
    doc.CurPrintItem = item;
    // The item spans (10, 10)–(30, 20), and its handles reach 2 mm out from each corner. (8, 8)
    // still hits left-top while x 7.9999 misses, and (30, 8) lies on the right edge 2 mm above.
    // Left-top and right-bottom share the NWSE cursor, and the other two corners use NESW.
    struct {
        double x, y;
        TSizingDirection direction;
        TSizingCursor cursor;
    } cases[] = {
        {9, 9, sdLeftTop, TSizingCursor::crSizeNWSE},       {8, 8, sdLeftTop, TSizingCursor::crSizeNWSE},
        {7.9999, 9, sdNull, TSizingCursor::crDefault},      {30, 8, sdRightTop, TSizingCursor::crSizeNESW},
        {32, 22, sdRightBottom, TSizingCursor::crSizeNWSE}, {9, 21, sdLeftBottom, TSizingCursor::crSizeNESW},
        {15, 15, sdNull, TSizingCursor::crDefault},
    };
    for (const auto &c : cases) {
        bool hit = false;
        // The outputs start at values no case expects, so every result, including sdNull and
        // crDefault on a miss, shows that the call wrote them.
        TSizingDirection direction = sdLeft;
        TSizingCursor cursor = TSizingCursor::crSizeNESW;
        doc.IsInSmallRect(Mm(c.x), Mm(c.y), hit, direction, cursor);
        EXPECT_EQ(hit, c.direction != sdNull) << c.x << "," << c.y;
        EXPECT_EQ(direction, c.direction) << c.x << "," << c.y;
        EXPECT_EQ(cursor, c.cursor) << c.x << "," << c.y;
    }
    // With left-top sizing switched off, that handle no longer hits, and the preset true in hit is
    // cleared.
    item->CanSizingLeftTop = false;
    bool hit = true;
    TSizingDirection direction;
    TSizingCursor cursor;
    doc.IsInSmallRect(Mm(9), Mm(9), hit, direction, cursor);
    EXPECT_FALSE(hit);
}

TEST(Layout, LockBlocksMovesAndSizingButNotAlignment)
{
    TLabelPrint doc;
    TLabelItem *ref = Place(doc, 0, 0, 10, 10);
    TLabelItem *other = Place(doc, 20, 5, 30, 15);
    ref->SetSelected(true);
    other->SetSelected(true);
    doc.CurPrintItem = ref;
    doc.FIsLock = true;
    const qsizetype snapshots = doc.listContent.size();
    doc.StartMoving(Mm(0), Mm(0));
    doc.DoingMoving(Mm(5), Mm(5));
    doc.StopMoving(Mm(5), Mm(5));
    doc.Offset(Mm(1), Mm(1));
    doc.SizingRight_d(Mm(3), Mm(0));
    doc.StopSizing();
    EXPECT_EQ(Lefts(doc), (QList<double>{0, 20}));
    EXPECT_EQ(other->Width(), Mm(10));
    EXPECT_EQ(doc.listContent.size(), snapshots);
    // Alignment is not blocked by the lock: the other item's top moves to the reference item's
    // top, 0.
    doc.AlignTop();
    EXPECT_EQ(other->Top(), Mm(0));

    doc.FIsLock = false;
    doc.StartMoving(Mm(0), Mm(0));
    doc.DoingMoving(Mm(5), Mm(0));
    EXPECT_TRUE(doc.IsMoving);
    doc.StopMoving(Mm(5), Mm(0));
    EXPECT_FALSE(doc.IsMoving);
    EXPECT_EQ(Lefts(doc), (QList<double>{5, 25}));
    EXPECT_EQ(doc.listContent.size(), snapshots + 1); // one drag, one undo step
}

TEST(Layout, SpacingCentringAndSameSize)
{
    TLabelPrint doc;
    TLabelItem *a = Place(doc, 0, 0, 10, 5);
    TLabelItem *c = Place(doc, 50, 0, 60, 5);
    TLabelItem *b = Place(doc, 20, 0, 30, 5);
    for (TLabelItem *item : {a, b, c})
        item->SetSelected(true);
    // Spacing follows left-to-right position, not FItems order (a, c, b). a stays at 0, b goes to
    // 10 + 5 = 15, and c goes to 25 + 5 = 30.
    doc.SetSpaceH(Mm(5));
    EXPECT_EQ(a->Left(), Mm(0));
    EXPECT_EQ(b->Left(), Mm(15));
    EXPECT_EQ(c->Left(), Mm(30));

    TLabelPrint label; // 50 mm wide
    TLabelItem *s = Place(label, 10, 0, 20, 5);
    s->SetSelected(true);
    // On the 50 mm label, the 10 mm item is centred at (50 − 10) / 2 = 20.
    label.AlignCenterH_Label();
    EXPECT_EQ(s->Left(), Mm(20));
    EXPECT_EQ(s->Right(), Mm(30));

    TLabelPrint sizes;
    TLabelItem *ref = Place(sizes, 0, 0, 30, 10);
    TLabelItem *code = Place(sizes, 0, 20, 20, 40, QStringLiteral("TLabelBar2D"));
    TLabelItem *text = Place(sizes, 0, 50, 20, 58, QStringLiteral("TLabelText"));
    for (TLabelItem *item : {ref, code, text})
        item->SetSelected(true);
    sizes.CurPrintItem = ref;
    // Every selected item takes the reference's 30 mm width. The 2D barcode stays square, growing
    // from 20 × 20 to 30 × 30, while the text keeps its 8 mm height.
    sizes.SameWidth();
    EXPECT_EQ(code->Width(), Mm(30));
    EXPECT_EQ(code->Height(), Mm(30));
    EXPECT_EQ(text->Width(), Mm(30));
    EXPECT_EQ(text->Height(), Mm(8));

    TLabelPrint centres;
    TLabelItem *r = Place(centres, 0, 0, 11, 5);
    TLabelItem *o = Place(centres, 20, 0, 24, 5);
    r->SetSelected(true);
    o->SetSelected(true);
    centres.CurPrintItem = r;
    centres.AlignCenterH();
    // Centres are compared as left + right sums, 0 + 11 and 3.5 + 7.5, so no halving is needed.
    EXPECT_EQ(o->Left() + o->Right(), r->Left() + r->Right());
}

TEST(Layout, SameFontCopiesTheFontButNotDirectionOrSizing)
{
    TLabelPrint doc;
    auto *ref = static_cast<TLabelText *>(doc.AddItem(std::make_unique<TLabelText>(&doc)));
    auto *other = static_cast<TLabelText *>(doc.AddItem(std::make_unique<TLabelText>(&doc)));
    TLabelItem *shape = Place(doc, 0, 0, 10, 10);
    ref->SetFontName(QStringLiteral("Arial"));
    ref->SetFontHeight(Mm(7));
    ref->SetFontWeight(800);
    ref->SetCharSpace(Mm(0.5));
    ref->SetCharFace(1);
    ref->SetAutoWidth(false);
    for (TLabelItem *item : {static_cast<TLabelItem *>(ref), static_cast<TLabelItem *>(other), shape})
        item->SetSelected(true);
    const TFixed widthBefore = other->Width();
    doc.CurPrintItem = ref;
    // Font name, height, weight and character spacing go from the current text to the other
    // selected text. The plain shape is skipped, and CharFace, AutoWidth and the width stay as
    // they were.
    doc.SameFont();
    EXPECT_EQ(other->FontName(), QStringLiteral("Arial"));
    EXPECT_EQ(other->FontHeight(), Mm(7));
    EXPECT_EQ(other->FontWeight(), 800);
    EXPECT_EQ(other->CharSpace(), Mm(0.5));
    EXPECT_EQ(other->CharFace(), 0);
    EXPECT_TRUE(other->AutoWidth());
    EXPECT_EQ(other->Width(), widthBefore);
    doc.CurPrintItem = shape; // not a text: nothing happens
    ref->SetFontName(QStringLiteral("宋体"));
    doc.SameFont();
    EXPECT_EQ(other->FontName(), QStringLiteral("Arial"));
}

// A locked label starts no sizing, and ending a sizing leaves no item sizing whatever the
// lock says by then: a flag left on would make every later edit look like part of a drag.
TEST(Layout, NoSizingStartsUnderTheLockAndEveryOneEnds)
{
    TLabelPrint doc;
    TLabelItem *item = Place(doc, 0, 0, 10, 10);
    item->SetSelected(true);
    doc.FIsLock = true;
    item->StartSizing(Mm(10), Mm(10));
    EXPECT_FALSE(item->IsSizing) << "locked: no sizing starts";
    doc.StopSizing();
    EXPECT_FALSE(item->IsSizing);

    doc.FIsLock = false;
    item->StartSizing(Mm(10), Mm(10));
    ASSERT_TRUE(item->IsSizing);
    doc.FIsLock = true; // locked while the drag went on
    // StopSizing clears IsSizing even though the lock is on again. No sizing call came in between,
    // so the width stays 10 mm.
    doc.StopSizing();
    EXPECT_FALSE(item->IsSizing) << "a sizing always ends";
    EXPECT_EQ(item->Width(), Mm(10));
}
