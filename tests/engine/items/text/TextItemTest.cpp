// The text item's model: what a new item is, the box following the text in every direction,
// the font following the box, keyboard font sizing, the hit polygon and copies.
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"
#include "tests/engine/items/text/TextItemSupport.h"

#include <cmath>
#include <functional>

namespace {

using namespace textitem;

TEST(TextItem, NewItemDefaults)
{
    TLabelPrint doc;
    const TLabelText item(&doc);
    EXPECT_EQ(item.ClassName(), "TLabelText");
    EXPECT_EQ(item.Left(), Mm(10));
    EXPECT_EQ(item.Top(), Mm(10));
    EXPECT_EQ(item.Width(), Mm(31.98));
    EXPECT_EQ(item.Height(), Mm(4.92));
    EXPECT_EQ(item.Text(), "1234567890");
    EXPECT_EQ(item.TextValue(), "1234567890");
    EXPECT_EQ(item.FontName(), QString::fromUtf8("微软雅黑"));
    EXPECT_EQ(item.FontHeight(), Mm(4.92));
    EXPECT_EQ(item.FontWidth(), Mm(0));
    EXPECT_EQ(item.FontWeight(), 400);
    EXPECT_EQ(item.FontSizeIndex(), 10);
    EXPECT_TRUE(item.AutoWidth());
    EXPECT_TRUE(item.AutoHeight());
    EXPECT_FALSE(item.AutoSmall());
    EXPECT_FALSE(item.WordWrap());
    EXPECT_EQ(item.CharFace(), 0);
    EXPECT_TRUE(item.IsRegularRect);
    EXPECT_TRUE(item.CanSizingLeftTop && item.CanSizingLeftBottom && item.CanSizingRightTop &&
                item.CanSizingRightBottom);
}

// The text value splits at every kind of break: a parameter or a record field may hold any
// (the typed text itself holds them as the label file keeps them).
TEST(TextItem, LinesSplitAtEveryKindOfBreak)
{
    TLabelPrint doc;
    doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("P"), QStringLiteral("a\r\nb\rc\nd\n\re\r\n")));
    TLabelText item(&doc);
    item.SetText("[#%P%#]");
    EXPECT_EQ(item.Lines(), QStringList({"a", "b", "c", "d", "", "e", ""}));
    item.SetText("");
    EXPECT_EQ(item.Lines(), QStringList({""}));
}

// The block as the layer measures it for the item, in screen pixels.
TPixelRect Measured(const TLabelText &item, double p)
{
    auto px = [p](TFixed mm) { return static_cast<int>(std::nearbyint(p * mm.ToDouble())); };
    QStringList laidOut;
    TPixelRect result;
    int neededWidth = 0, neededHeight = 0;
    MeasureTextBlock(item.Lines(), {px(item.Left()), px(item.Top()), px(item.Right()), px(item.Bottom())},
                     item.FontName(), px(item.FontWidth()), px(item.FontHeight()), item.FontWeight(), item.Direction(),
                     item.Italic(), item.UnderLine(), false, px(item.CharSpace()), px(item.LineSpace()),
                     item.AutoWidth(), item.AutoHeight(), item.WordWrap(), laidOut, result, neededWidth, neededHeight);
    return result;
}

// With both autos on, the box becomes the measured block (its thickness across the lines,
// its longest line along them); each direction keeps its own corner.
TEST(TextItem, BoxFollowsTheTextAndKeepsTheCornerOfItsDirection)
{
    TLabelPrint doc;
    const double p = doc.FDPI / 25.4;
    enum TCorner { LeftTop, LeftBottom, RightTop, RightBottom };
    const TCorner corners[] = {LeftTop, LeftBottom, RightTop, RightBottom};
    for (int face = 0; face < 4; ++face) {
        TLabelText item(&doc);
        item.SetText(QString::fromUtf8("条码 Label\r\nsecond line, longer"));
        item.SetLineSpace(Mm(0.8));
        item.SetCharFace(face);
        const QRectF before = item.ItemRect();
        item.ChangeSizeByFontSize();
        const TPixelRect block = Measured(item, p);
        const bool across = face % 2 == 1;
        // The block's page size: wide lines for upright text, tall ones for turned text.
        EXPECT_EQ(item.Width(), TFixed::FromDouble(block.Width() / p)) << face;
        EXPECT_EQ(item.Height(), TFixed::FromDouble(block.Height() / p)) << face;
        EXPECT_EQ(across, item.Height() > item.Width()) << face;
        const QRectF after = item.ItemRect();
        switch (corners[face]) {
        case LeftTop:
            EXPECT_EQ(after.topLeft(), before.topLeft());
            break;
        case LeftBottom:
            EXPECT_EQ(after.bottomLeft(), before.bottomLeft());
            break;
        case RightTop:
            EXPECT_EQ(after.topRight(), before.topRight());
            break;
        case RightBottom:
            EXPECT_EQ(after.bottomRight(), before.bottomRight());
            break;
        }
    }
}

// One flag on: only the page edge that flag moves changes. For the turned directions
// AutoWidth moves a vertical edge to the page size the measuring left unchanged.
TEST(TextItem, EachAutoFlagMovesItsOwnEdge)
{
    TLabelPrint doc;
    const double p = doc.FDPI / 25.4;
    struct TCase {
        int face;
        bool autoWidth, autoHeight;
    };
    const TCase cases[] = {{0, true, false}, {0, false, true}, {1, true, false},
                           {1, false, true}, {2, true, false}, {3, false, true}};
    for (const TCase &c : cases) {
        TLabelText item(&doc);
        item.SetCharFace(c.face);
        item.SetAutoWidth(c.autoWidth);
        item.SetAutoHeight(c.autoHeight);
        item.SetLeft(Mm(10));
        item.SetTop(Mm(10));
        item.SetRight(Mm(40));
        item.SetBottom(Mm(30));
        const TPixelRect block = Measured(item, p);
        item.ChangeSizeByFontSize();
        const TFixed w = TFixed::FromDouble(block.Width() / p), h = TFixed::FromDouble(block.Height() / p);
        const bool keepsLeft = c.face == 0 || c.face == 1, keepsTop = c.face == 0 || c.face == 2;
        const QString name = QString("face %1 width %2 height %3").arg(c.face).arg(c.autoWidth).arg(c.autoHeight);
        if (c.autoWidth) {
            EXPECT_EQ(item.Width(), w) << name.toStdString();
            EXPECT_EQ(keepsLeft ? item.Left() : item.Right(), keepsLeft ? Mm(10) : Mm(40)) << name.toStdString();
        } else {
            EXPECT_EQ(item.ItemRect().left(), 10) << name.toStdString();
            EXPECT_EQ(item.ItemRect().right(), 40) << name.toStdString();
        }
        if (c.autoHeight) {
            EXPECT_EQ(item.Height(), h) << name.toStdString();
            EXPECT_EQ(keepsTop ? item.Top() : item.Bottom(), keepsTop ? Mm(10) : Mm(30)) << name.toStdString();
        } else {
            EXPECT_EQ(item.ItemRect().top(), 10) << name.toStdString();
            EXPECT_EQ(item.ItemRect().bottom(), 30) << name.toStdString();
        }
    }
    // For a turned text with only AutoWidth on, the width is the box's own page width, back
    // from whole pixels.
    TLabelText turned(&doc);
    turned.SetCharFace(1);
    turned.SetAutoHeight(false);
    turned.SetRight(Mm(40));
    turned.SetBottom(Mm(30));
    turned.ChangeSizeByFontSize();
    EXPECT_EQ(turned.Width(), TFixed::FromDouble(std::nearbyint(30 * p) / p));
}

// A text is measured again only when something the measurement reads has changed: after
// every change, also back to an earlier state, the box has the size the layout gives for it.
TEST(TextItem, BoxFollowsEveryChangeOfWhatItIsMeasuredFrom)
{
    TLabelPrint doc;
    const double p = doc.FDPI / 25.4;
    using TStep = std::function<void(TLabelText &)>;
    const std::pair<const char *, TStep> steps[] = {
        {"the same again", [](TLabelText &) {}},
        {"a longer text", [](TLabelText &t) { t.SetText(QStringLiteral("LOT-00000001 and more")); }},
        {"back to the first text", [](TLabelText &t) { t.SetText(QStringLiteral("LOT-1")); }},
        {"a larger font", [](TLabelText &t) { t.SetFontHeight(Mm(7)); }},
        {"bold", [](TLabelText &t) { t.SetFontWeight(800); }},
        {"another face", [](TLabelText &t) { t.SetFontName(QStringLiteral("Liberation Serif")); }},
        {"two lines", [](TLabelText &t) { t.SetText(QStringLiteral("LOT-1\nsecond line")); }},
        {"turned", [](TLabelText &t) { t.SetCharFace(1); }},
        {"moved", [](TLabelText &t) { t.SetLeft(Mm(3)); }},
    };
    TLabelText item(&doc);
    item.SetText(QStringLiteral("LOT-1"));
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        step(item);
        item.UpdateTextValue();
        const TPixelRect block = Measured(item, p);
        item.ChangeSizeByFontSize();
        EXPECT_EQ(item.Width(), TFixed::FromDouble(block.Width() / p));
        EXPECT_EQ(item.Height(), TFixed::FromDouble(block.Height() / p));
    }
}

// A code from a file outside 0 to 3 is laid out upright everywhere, never left undrawn on the
// screen while the printer turns it.
TEST(TextItem, UnknownDirectionCountsAsUpright)
{
    TLabelPrint doc;
    TLabelText odd(&doc), upright(&doc);
    odd.SetCharFace(7);
    EXPECT_EQ(odd.Direction(), 0);
    odd.ChangeSizeByFontSize();
    upright.ChangeSizeByFontSize();
    EXPECT_EQ(odd.ItemRect(), upright.ItemRect());
    EXPECT_EQ(RenderScreen(odd, 600, 200), RenderScreen(upright, 600, 200));
    EXPECT_EQ(RenderPrint(odd, doc, 1), RenderPrint(upright, doc, 1));
}

TEST(TextItem, DraggingAnEdgeScalesTheFontWithTheBox)
{
    TLabelPrint doc;
    TLabelText item(&doc);
    item.SetLeft(Mm(10));
    item.SetRight(Mm(30));
    item.SetFontHeight(Mm(4));
    item.SetFontWidth(Mm(1.5));
    item.SetCharSpace(Mm(0.3));
    item.SetLineSpace(Mm(0.7));
    item.StartSizing(Mm(30), Mm(12));
    item.SizingRight(Mm(40), Mm(12));
    item.WidthChange();
    EXPECT_EQ(item.FontHeight(), Mm(6));
    EXPECT_EQ(item.FontWidth(), Mm(2.25));
    EXPECT_EQ(item.CharSpace(), Mm(0.45));
    EXPECT_EQ(item.LineSpace(), Mm(1.05));
    // Every step scales from where the drag began, so going back restores the font exactly.
    item.SizingRight(Mm(30), Mm(12));
    item.WidthChange();
    EXPECT_EQ(item.FontHeight(), Mm(4));
    // The release sizes the box to the scaled text, as a new item of that font would be.
    item.SizingRight(Mm(40), Mm(12));
    item.StopSizing();
    EXPECT_FALSE(item.IsSizing);
    TLabelText same(&doc);
    same.SetLeft(Mm(10));
    same.SetFontHeight(Mm(6));
    same.SetFontWidth(Mm(2.25));
    same.SetCharSpace(Mm(0.45));
    same.SetLineSpace(Mm(1.05));
    same.ChangeSizeByFontSize();
    EXPECT_EQ(item.ItemRect(), same.ItemRect());
    EXPECT_EQ(item.FontHeight(), Mm(6));

    // Results round to the ten-thousandth with halves to even: 1.5 × 4.0001 = 6.00015 and
    // 1.5 × 4.0003 = 6.00045.
    for (const auto &[start, scaled] : {std::pair{40001, 60002}, std::pair{40003, 60004}}) {
        TLabelText odd(&doc);
        odd.SetLeft(Mm(10));
        odd.SetRight(Mm(30));
        odd.SetFontHeight(TFixed::FromRaw(start));
        odd.StartSizing(Mm(30), Mm(12));
        odd.SizingRight(Mm(40), Mm(12));
        odd.WidthChange();
        EXPECT_EQ(odd.FontHeight(), TFixed::FromRaw(scaled)) << start;
    }
}

TEST(TextItem, FontFollowsTheBoxAlongTheLines)
{
    TLabelPrint doc;
    struct TCase {
        int face;
        bool autoWidth;
        double right, bottom; // the box after sizing from (10, 10, 30, 20)
        double fontHeight;
    };
    const TCase cases[] = {
        {0, true, 40, 20, 6},  // wider: along the lines
        {0, true, 30, 40, 4},  // only higher: across, no change
        {1, true, 30, 30, 8},  // turned: the lines run along the height (10 → 20)
        {3, true, 60, 20, 4},  // turned and only wider: no change
        {2, true, 20, 20, 2},  // upside down: the width again (20 → 10)
        {0, false, 40, 20, 4}, // without AutoWidth the font keeps its size
    };
    for (const TCase &c : cases) {
        TLabelText item(&doc);
        item.SetCharFace(c.face);
        item.SetAutoWidth(c.autoWidth);
        item.SetLeft(Mm(10));
        item.SetTop(Mm(10));
        item.SetRight(Mm(30));
        item.SetBottom(Mm(20));
        item.SetFontHeight(Mm(4));
        item.StartSizing(Mm(0), Mm(0));
        item.SetRight(Mm(c.right));
        item.SetBottom(Mm(c.bottom));
        item.WidthChange();
        EXPECT_EQ(item.FontHeight(), Mm(c.fontHeight)) << "face " << c.face << " right " << c.right;
    }
    // A box that was empty when sizing began gives no factor: nothing changes.
    TLabelText empty(&doc);
    empty.SetRight(empty.Left());
    empty.StartSizing(Mm(0), Mm(0));
    empty.SetRight(Mm(50));
    empty.ChangeFontSizeBySize();
    EXPECT_EQ(empty.FontHeight(), Mm(4.92));
}

TEST(TextItem, KeyboardFontSizing)
{
    struct TCase {
        const char *name;
        bool height;
        double before, step, after;
    };
    const TCase cases[] = {
        {"height down to the floor", true, 1.2, -0.5, 1},
        {"height up", true, 4.92, 0.5, 5.42},
        // No text holds a height of 0: a file reads it as the default height, and so does the item.
        {"height of 0 is the default height", true, 0, 0.5, 5.42},
        {"width of 0 stays the font's own", false, 0, 0.3, 0},
        {"width down to the floor", false, 1, -0.7, 0.5},
        {"width up", false, 1, 0.25, 1.25},
        // A large step does not push a set width past 0, where no key could bring it back.
        {"width never below the floor", false, 0.6, -2, 0.5},
    };
    for (const TCase &c : cases) {
        TLabelText item(nullptr);
        if (c.height) {
            item.SetFontHeight(Mm(c.before));
            item.SizingBottomFont_d(Mm(99), Mm(c.step));
            EXPECT_EQ(item.FontHeight(), Mm(c.after)) << c.name;
        } else {
            item.SetFontWidth(Mm(c.before));
            item.SizingRightFont_d(Mm(c.step), Mm(99));
            EXPECT_EQ(item.FontWidth(), Mm(c.after)) << c.name;
        }
    }
}

TEST(TextItem, HitPolygon)
{
    struct TCase {
        const char *name;
        int escapement;
        bool rightAlign;
        double x, y;
        bool hit;
    };
    // The item: (10, 10) with a box 20 × 5 mm.
    const TCase cases[] = {
        {"inside", 0, false, 20, 12, true},
        {"right of the box", 0, false, 31, 12, false},
        {"above", 0, false, 20, 9.9, false},
        {"right-aligned: 1 mm left of Left", 0, true, 9, 12, true},
        {"right-aligned: 1 mm right of Left", 0, true, 11, 12, false},
        {"right-aligned: far left end", 0, true, -9.9, 14.9, true},
        // Escapement 90: the box stands on (Left, Top) and runs upwards, H to the right.
        {"turned: above Top", 90, false, 12, 1, true},
        {"turned: below Top", 90, false, 12, 11, false},
        {"turned: right of the height", 90, false, 16, 1, false},
        {"turned right-aligned: below Top", 90, true, 12, 20, true},
        {"turned right-aligned: above Top", 90, true, 12, 5, false},
        // 180: the box lies to the left of (Left, Top) and above it.
        {"upside down: left and above", 180, false, 5, 7, true},
        {"upside down: the plain box", 180, false, 20, 12, false},
    };
    for (const TCase &c : cases) {
        TLabelText item(nullptr);
        item.SetLeft(Mm(10));
        item.SetTop(Mm(10));
        item.SetRight(Mm(30));
        item.SetBottom(Mm(15));
        item.SetEscapement(c.escapement);
        item.SetRightAlign(c.rightAlign);
        EXPECT_EQ(item.IsMatch(Mm(c.x), Mm(c.y)), c.hit) << c.name;
    }
    // Points closer than a hundredth of a millimetre count as that hundredth.
    TLabelText item(nullptr);
    item.SetRight(Mm(30));
    item.SetBottom(Mm(15));
    EXPECT_EQ(item.IsMatch(TFixed::FromRaw(200049), Mm(12)), item.IsMatch(Mm(20), Mm(12)));
}

// The hit region has the edges a polygon region has: the left and top edges belong to the
// item, the right and bottom ones do not.
TEST(TextItem, HitPolygonEdges)
{
    TLabelText item(nullptr);
    item.SetRight(Mm(30));
    item.SetBottom(Mm(15));
    EXPECT_TRUE(item.IsMatch(Mm(10), Mm(12)));
    EXPECT_TRUE(item.IsMatch(Mm(20), Mm(10)));
    EXPECT_FALSE(item.IsMatch(Mm(30), Mm(12)));
    EXPECT_FALSE(item.IsMatch(Mm(20), Mm(15)));
    EXPECT_TRUE(item.IsMatch(Mm(29.99), Mm(14.99)));
}

TEST(TextItem, CopyKeepsEverySettingAndShifts)
{
    TLabelPrint doc;
    TLabelText item(&doc);
    item.SetName("Text3");
    item.SetOrder(4);
    item.SetSelected(true);
    item.SetFontName("Arial");
    item.SetFontHeight(Mm(3.3));
    item.SetFontWidth(Mm(1.1));
    item.SetFontSizeIndex(7);
    item.SetFontWeight(800);
    item.SetEscapement(30);
    item.SetItalic(true);
    item.SetUnderLine(true);
    item.SetRightAlign(true);
    item.SetHAlign(2);
    item.SetVAlign(1);
    item.SetCharSpace(Mm(0.2));
    item.SetLineSpace(Mm(0.4));
    item.SetWordWrap(true);
    item.SetAutoWidth(true);
    item.SetAutoHeight(false);
    item.SetAutoSmall(true);
    item.SetCharFace(3);
    item.SetText("line 1\r\nline 2");
    item.StartSizing(Mm(1), Mm(1));

    const auto copy = item.Copy();
    auto *text = dynamic_cast<TLabelText *>(copy.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Owner(), &doc);
    EXPECT_EQ(text->Name(), "Text3");
    EXPECT_EQ(text->Order(), 4);
    EXPECT_FALSE(text->Selected());
    EXPECT_EQ(text->ItemRect(), item.ItemRect().translated(5, 5));
    EXPECT_EQ(text->Text(), "line 1\r\nline 2");
    EXPECT_EQ(text->TextValue(), "line 1\r\nline 2");
    EXPECT_EQ(text->FontName(), "Arial");
    EXPECT_EQ(text->FontHeight(), Mm(3.3));
    EXPECT_EQ(text->FontWidth(), Mm(1.1));
    EXPECT_EQ(text->FontSizeIndex(), 7);
    EXPECT_EQ(text->FontWeight(), 800);
    EXPECT_EQ(text->Escapement(), 30);
    EXPECT_TRUE(text->Italic() && text->UnderLine() && text->RightAlign() && text->WordWrap());
    EXPECT_EQ(text->HAlign(), 2);
    EXPECT_EQ(text->VAlign(), 1);
    EXPECT_EQ(text->CharSpace(), Mm(0.2));
    EXPECT_EQ(text->LineSpace(), Mm(0.4));
    EXPECT_TRUE(text->AutoWidth());
    EXPECT_FALSE(text->AutoHeight());
    EXPECT_TRUE(text->AutoSmall());
    EXPECT_EQ(text->CharFace(), 3);
    // The drag of the source is none of the copy's business.
    EXPECT_EQ(text->startFontHeight, TFixed());
    EXPECT_EQ(item.ItemRect(), text->ItemRect().translated(-5, -5));
}

TEST(TextItem, ShrinkingStepsAndStopsAtOnePixel)
{
    // 5 % steps, each size truncated.
    TTextPixelSizes sizes{20, 58, 10, 6};
    int calls = 0;
    EXPECT_EQ(ShrinkTextToFit(sizes, [&calls](const TTextPixelSizes &s) { return ++calls, s.FontHeight <= 52; }), 2);
    EXPECT_EQ(sizes, (TTextPixelSizes{18, 52, 8, 4}));
    EXPECT_EQ(calls, 3);
    // Nothing fits: the shrinking still ends, at a font height of 1 pixel.
    for (int start : {58, 2, 1, 0, -40}) {
        TTextPixelSizes never{0, start, 3, 3};
        const int steps = ShrinkTextToFit(never, [](const TTextPixelSizes &) { return false; });
        EXPECT_LE(std::abs(never.FontHeight), 1) << start;
        EXPECT_LT(steps, 100) << start;
    }
    TTextPixelSizes fits{0, 30, 0, 0};
    EXPECT_EQ(ShrinkTextToFit(fits, [](const TTextPixelSizes &) { return true; }), 0);
    EXPECT_EQ(fits.FontHeight, 30);
}

} // namespace
