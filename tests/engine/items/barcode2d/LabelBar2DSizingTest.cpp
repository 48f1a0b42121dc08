// Sizing gives the rectangle the symbol's proportions in whole millimetres, halves to even.
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar2D.h"
#include "tests/engine/items/barcode2d/Bar2DTestSupport.h"

namespace {

// Converts millimetres to the item's fixed-point units.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// A Data Matrix of 8 x 32 modules at 4 pixels: 128 x 32 pixels, four times as wide as
// high, so that the proportions give exact halves.
void MakeWideDataMatrix(TLabelBar2D &item)
{
    item.FBarcodeType = bcCodeDataMatrix;
    item.FDMSymbolSize = int(DatamatrixSymbolSize::Size8x32);
    item.SetText(QStringLiteral("A"));
    // The item's type, properties and text are copied into the barcode object by hand, so the
    // symbol has its natural size before any sizing call reads it.
    item.ObjBarcode->SetBarType(item.FBarcodeType);
    item.SetBarProp();
    item.ObjBarcode->SetText(item.TextValue());
    item.ObjBarcode->SetShowText(false);
}

// Left and top stay at 10 mm; every case checks that sizing moves only the right and bottom edges.
void SetRect(TLabelBar2D &item, double w, double h)
{
    item.SetLeft(Mm(10));
    item.SetTop(Mm(10));
    item.SetWidth(Mm(w));
    item.SetHeight(Mm(h));
}

} // namespace

// The symbol is 4:1. A width of 50 mm gives a height of 12.5, which rounds to the even 12; a width
// of 54 gives 13.5, which rounds to 14. In the other direction a height of 3.125 gives 12.5, which
// becomes 12.
TEST(LabelBar2DSizing, WideSymbolFitsWithHalvesToEven)
{
    enum class Op { Height, Width, WH, KeyRight, KeyBottom };
    const struct {
        const char *name;
        Op op;
        double w, h, key; // start size, keyboard step (mm)
        double wantW, wantH;
    } cases[] = {
        {"height 12.5 ends 12", Op::Height, 50, 3, 0, 50, 12},
        {"height 13.5 ends 14", Op::Height, 54, 3, 0, 54, 14},
        {"width 12.5 ends 12", Op::Width, 3, 3.125, 0, 12, 3.125},
        {"width 13.5 ends 14", Op::Width, 3, 3.375, 0, 14, 3.375},
        {"fit: height shrinks", Op::WH, 50, 20, 0, 50, 12},
        {"fit: width shrinks", Op::WH, 60, 3.375, 0, 14, 3.375},
        {"fit: exact proportions stay", Op::WH, 40, 10, 0, 40, 10},
        {"right key grows, height follows", Op::KeyRight, 48, 12, 2, 50, 12},
        {"right key past the left edge keeps 1 mm both ways", Op::KeyRight, 48, 12, -60, 1, 1},
        {"bottom key grows, width follows", Op::KeyBottom, 48, 12, 1.5, 54, 13.5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TLabelPrint doc;
        TLabelBar2D item(&doc);
        MakeWideDataMatrix(item);
        SetRect(item, c.w, c.h);
        switch (c.op) {
        case Op::Height:
            item.AdjustHeight();
            break;
        case Op::Width:
            item.AdjustWidth();
            break;
        case Op::WH:
            item.AdjustWH();
            break;
        case Op::KeyRight:
            // The 99 mm on the other axis leaves no trace in any expected size, so only the named
            // edge's step counts.
            item.SizingRight_d(Mm(c.key), Mm(99));
            break;
        case Op::KeyBottom:
            item.SizingBottom_d(Mm(99), Mm(c.key));
            break;
        }
        EXPECT_EQ(item.Width(), Mm(c.wantW));
        EXPECT_EQ(item.Height(), Mm(c.wantH));
        EXPECT_EQ(item.Left(), Mm(10));
        EXPECT_EQ(item.Top(), Mm(10));
    }
}

TEST(LabelBar2DSizing, MouseDragOfASquareSymbolEndsSquare)
{
    const struct {
        double w, h;
    } cases[] = {{30, 10}, {10, 30}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        TLabelPrint doc;
        TLabelBar2D item(&doc);
        // A new item is 10 x 10 mm at (10, 10). Dragging the corner by w - 10 and h - 10 from (20,
        // 20) gives w x h while the drag lasts.
        item.StartSizing(Mm(20), Mm(20));
        item.SizingRightBottom(Mm(20 + c.w - 10), Mm(20 + c.h - 10));
        EXPECT_EQ(item.Width(), Mm(c.w));
        EXPECT_EQ(item.Height(), Mm(c.h));
        // Ending the drag returns the square symbol to square: both 30 x 10 and 10 x 30 end at 10
        // x 10 with the corner kept.
        item.StopSizing();
        EXPECT_FALSE(item.IsSizing);
        EXPECT_EQ(item.Width(), Mm(10));
        EXPECT_EQ(item.Height(), Mm(10));
        EXPECT_EQ(item.Left(), Mm(10));
        EXPECT_EQ(item.Top(), Mm(10));
    }
}

TEST(LabelBar2DSizing, KeyboardGrowthOfASquareSymbolKeepsItSquare)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    // The right key grows the square to 11 x 11. The bottom key then takes the height to 13.4,
    // while the width follows as a whole 13.
    item.SizingRight_d(Mm(1), TFixed());
    EXPECT_EQ(item.Width(), Mm(11));
    EXPECT_EQ(item.Height(), Mm(11));
    item.SizingBottom_d(TFixed(), Mm(2.4));
    EXPECT_EQ(item.Height(), Mm(13.4));
    EXPECT_EQ(item.Width(), Mm(13));
}

// The natural size is exchanged at a quarter turn: a wide symbol turned stands upright.
TEST(LabelBar2DSizing, QuarterTurnedSymbolUsesTheExchangedProportions)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    MakeWideDataMatrix(item);
    // A 90-degree turn makes the natural size 32 x 128, so a width of 10 mm needs a height of 40
    // mm.
    item.ObjBarcode->SetRotation(90);
    SetRect(item, 10, 10);
    item.AdjustHeight();
    EXPECT_EQ(item.Height(), Mm(40));
}

// A QR text that no version holds leaves a symbol without size: nothing to take
// proportions from, so the rectangle stays as it is.
TEST(LabelBar2DSizing, SymbolWithoutSizeLeavesTheRectangle)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    // 8000 digits are more than any QR version holds.
    item.ObjBarcode->SetText(QString(8000, QLatin1Char('7')));
    SetRect(item, 30, 10);
    item.AdjustWH();
    item.AdjustHeight();
    item.AdjustWidth();
    // Keyboard sizing still moves the right edge, 30 + 2 = 32, but the height is not recomputed.
    item.SizingRight_d(Mm(2), TFixed());
    EXPECT_EQ(item.Width(), Mm(32));
    EXPECT_EQ(item.Height(), Mm(10));
}
