// Pixel geometry of the symbol and its human-readable line: fitting to the natural width,
// the band along the turned bottom edge and the digit boxes of EAN and UPC symbols.
#include <gtest/gtest.h>

#include "Bar1DTestSupport.h"

namespace {

struct TTrimCase {
    int Id;
    int Direction;
    TPixelRect Before;
    int NaturalWidth;
    TPixelRect After;
};

} // namespace

TEST(Bar1DTrim, KeepsTheStartCornerAndAWholeMultiple)
{
    // clang-format off
    const TTrimCase cases[] = {
        // 250 pixels at a natural width of 100 become 200 from the start; 80 become 100.
        {1, 0, {10, 0, 260, 50}, 100, {10, 0, 210, 50}},
        {2, 0, {10, 0, 90, 50}, 100, {10, 0, 110, 50}},
        {3, 1, {0, 10, 50, 260}, 100, {0, 60, 50, 260}},
        {4, 1, {0, 10, 50, 90}, 100, {0, -10, 50, 90}},
        {5, 2, {10, 0, 260, 50}, 100, {60, 0, 260, 50}},
        {6, 2, {10, 0, 90, 50}, 100, {-10, 0, 90, 50}},
        {7, 3, {0, 10, 50, 260}, 100, {0, 10, 50, 210}},
        {8, 3, {0, 10, 50, 90}, 100, {0, 10, 50, 110}},
        // Exact multiples stay; an empty rectangle gets one natural width.
        {9, 0, {0, 0, 300, 5}, 100, {0, 0, 300, 5}},
        {10, 3, {0, 0, 5, 0}, 90, {0, 0, 5, 90}},
        // Only the length along the symbol is trimmed.
        {11, 1, {0, 0, 250, 80}, 100, {0, -20, 250, 80}},
        // Nothing to fit to, an inverted rectangle, an unknown direction: unchanged.
        {12, 0, {10, 0, 260, 50}, 0, {10, 0, 260, 50}},
        {13, 0, {260, 0, 10, 50}, 100, {260, 0, 10, 50}},
        {14, 1, {0, 260, 50, 10}, 100, {0, 260, 50, 10}},
        {15, 4, {10, 0, 260, 50}, 100, {10, 0, 260, 50}},
    };
    // clang-format on
    for (const TTrimCase &c : cases) {
        TPixelRect r = c.Before;
        TrimToNaturalWidth(r, c.Direction, c.NaturalWidth);
        EXPECT_EQ(r, c.After) << "case " << c.Id << ": " << r;
    }
}

TEST(Bar1DTextBand, LiesAlongTheTurnedBottomEdge)
{
    const TPixelRect box{100, 200, 400, 300};
    const TPixelRect expected[] = {
        {100, 261, 400, 300}, {361, 200, 400, 300}, {100, 200, 400, 239}, {100, 200, 139, 300}};
    for (int d = 0; d < 4; ++d)
        EXPECT_EQ(Bar1DTextBand(box, d, 39), expected[d]) << "direction " << d;
}

namespace {

struct TBoxesCase {
    const char *Name;
    TbcBarcodeType Typ;
    int Direction;
    TPixelRect Band;
    QList<TBar1DTextBox> Boxes;
};

} // namespace

TEST(Bar1DTextBoxes, DigitGroupsBetweenTheGuardsAndOuterDigitsOutside)
{
    const int fh = 37;
    // Positions are rounded, never cut: 49 × 100 / 95 = 51.58 gives 52.
    // clang-format off
    const TBoxesCase cases[] = {
        {"EAN-13 upright", bcCodeEAN13, 0, {100, 261, 200, 300},
         {{{63, 261, 100, 300}, 0, 1}, {{103, 261, 147, 300}, 1, 6}, {{152, 261, 196, 300}, 7, 6}}},
        // Turned once: the first digit below the symbol's bottom end, the groups up the right.
        {"EAN-13 direction 1", bcCodeEAN13, 1, {361, 200, 400, 300},
         {{{361, 300, 400, 337}, 0, 1}, {{361, 253, 400, 297}, 1, 6}, {{361, 204, 400, 248}, 7, 6}}},
        // A UPC-A symbol on a label turned twice reads from the right, its line along the top.
        {"UPC-A direction 2", bcCodeUPC_A, 2, {100, 200, 400, 239},
         {{{400, 200, 437, 239}, 0, 1}, {{258, 200, 368, 239}, 1, 5}, {{135, 200, 245, 239}, 6, 5},
          {{63, 200, 100, 239}, 11, 1}}},
        {"EAN-8 direction 2", bcCodeEAN8, 2, {100, 200, 234, 239},
         {{{172, 200, 226, 239}, 0, 4}, {{108, 200, 162, 239}, 4, 4}}},
        {"UPC-E direction 3", bcCodeUPC_E0, 3, {100, 200, 139, 300},
         {{{100, 206, 139, 288}, 0, 6}, {{100, 300, 139, 337}, 6, 1}}},
        {"UPC-E1 upright", bcCodeUPC_E1, 0, {0, 0, 51, 10},
         {{{3, 0, 45, 10}, 0, 6}, {{51, 0, 88, 10}, 6, 1}}},
        {"Code 128: the whole band", bcCode128, 1, {361, 200, 400, 300}, {{{361, 200, 400, 300}, 0, -1}}},
        {"Supplement: the whole band", bcCodeUPC_Supp5, 0, {0, 0, 47, 10}, {{{0, 0, 47, 10}, 0, -1}}},
    };
    // clang-format on
    for (const TBoxesCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QList<TBar1DTextBox> boxes = Bar1DTextBoxes(c.Typ, c.Band, c.Direction, fh);
        ASSERT_EQ(boxes.size(), c.Boxes.size());
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].Rect, c.Boxes[i].Rect) << "box " << i << ": " << boxes[i].Rect;
            EXPECT_EQ(boxes[i].First, c.Boxes[i].First) << "box " << i;
            EXPECT_EQ(boxes[i].Count, c.Boxes[i].Count) << "box " << i;
        }
    }
}

TEST(Bar1DTextBoxes, EveryBoxIsOrderedAndSpansTheBand)
{
    for (TbcBarcodeType typ : {bcCodeEAN8, bcCodeEAN13, bcCodeUPC_A, bcCodeUPC_E0}) {
        for (int d = 0; d < 4; ++d) {
            const TPixelRect band = d % 2 == 0 ? TPixelRect{17, 40, 333, 61} : TPixelRect{40, 17, 61, 333};
            for (const TBar1DTextBox &box : Bar1DTextBoxes(typ, band, d, 19)) {
                SCOPED_TRACE(testing::Message() << "type " << int(typ) << " direction " << d << " " << box.Rect);
                EXPECT_LT(box.Rect.Left, box.Rect.Right);
                EXPECT_LT(box.Rect.Top, box.Rect.Bottom);
                if (d % 2 == 0)
                    EXPECT_TRUE(box.Rect.Top == band.Top && box.Rect.Bottom == band.Bottom);
                else
                    EXPECT_TRUE(box.Rect.Left == band.Left && box.Rect.Right == band.Right);
            }
        }
    }
}
