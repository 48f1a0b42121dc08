/*
 * Checks TLabelRect the same way. The fixture rectangle spans pixels (10, 10) to (30, 25) with a
 * 1-pixel outline, and each shape kind is judged by sampling a corner, an edge and a centre pixel.
 * Further tests measure a filled ellipse against its equation, outline width and dash styles,
 * printing under each quarter turn, Copy, and the XML round trip. The last test shows that load
 * defaults differ from those of a new shape.
 */
#include <gtest/gtest.h>

#include "engine/items/LabelRect.h"
#include "tests/engine/items/shapes/ShapeTestSupport.h"

using namespace shapetest;

namespace {

class LabelRect : public ::testing::Test {
protected:
    void SetUp() override
    {
        TenPixelsPerMm(doc);
        // Pixels (10, 10) to (30, 25): the outline runs through columns 10 and 29, rows 10 and 24.
        shape.SetLeft(Mm(1));
        shape.SetTop(Mm(1));
        shape.SetRight(Mm(3));
        shape.SetBottom(Mm(2.5));
        shape.SetLineWidth(Mm(0.1));
    }

    TLabelPrint doc;
    TLabelRect shape{&doc};
};

} // namespace

TEST_F(LabelRect, NewShapeIsARegularSquareWithHalfMillimetreOutline)
{
    // A separate object is used because SetUp has already changed the fixture shape.
    const TLabelRect fresh(&doc);
    EXPECT_EQ(fresh.ClassName(), QStringLiteral("TLabelRect"));
    EXPECT_EQ(fresh.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 20)));
    EXPECT_EQ(fresh.LineWidth(), Mm(0.5));
    EXPECT_EQ(fresh.PenStyle(), 0);
    EXPECT_EQ(fresh.RectShape(), 0);
    EXPECT_EQ(fresh.Radius(), Mm(2));
    EXPECT_FALSE(fresh.IsFill());
    EXPECT_TRUE(fresh.IsRegularRect);
    // Unlike a line, a rectangle can be sized from all four corners.
    EXPECT_TRUE(fresh.CanSizingLeftBottom && fresh.CanSizingRightTop && fresh.CanSizingLeftTop &&
                fresh.CanSizingRightBottom);
}

TEST_F(LabelRect, ShapesOnTheScreen)
{
    struct {
        const char *what;
        int rectShape;
        double radius;
        bool fill;
        // Row 17 is the middle of rows 10..24, where the ellipse touches the left side of its box.
        bool corner; // pixel (10, 10)
        bool edge;   // pixel (10, 17), on the left side
        bool centre; // pixel (20, 17)
    } cases[] = {
        {"rectangle", 0, 2, false, true, true, false},
        {"filled rectangle", 0, 2, true, true, true, true},
        {"rounded rectangle", 1, 0.8, false, false, true, false},
        {"rounded, corner rounds to 0 pixels", 1, 0.04, false, true, true, false},
        {"rounded, corner exactly half a pixel: to even, 0", 1, 0.05, false, true, true, false},
        {"ellipse", 2, 2, false, false, true, false},
        {"filled ellipse", 2, 2, true, false, true, true},
        {"unknown shape draws a rectangle", 7, 2, false, true, true, false},
        {"negative shape draws a rectangle", -1, 2, false, true, true, false},
    };
    // The rectangle cases set a 2 mm radius yet keep a black corner, so the radius only affects
    // the rounded shape. A 0.8 mm radius is 8 pixels, enough to clear pixel (10, 10).
    for (const auto &c : cases) {
        shape.SetRectShape(c.rectShape);
        shape.SetRadius(Mm(c.radius));
        shape.SetIsFill(c.fill);
        const QImage image = Screen(shape);
        const QString look = Picture(image, {8, 8, 24, 19});
        EXPECT_EQ(IsBlack(image, 10, 10), c.corner) << c.what << qPrintable(look);
        EXPECT_EQ(IsBlack(image, 10, 17), c.edge) << c.what << qPrintable(look);
        EXPECT_EQ(IsBlack(image, 20, 17), c.centre) << c.what << qPrintable(look);
        // The right and bottom edges of the box lie outside the shape.
        EXPECT_TRUE(NearRect(BlackBounds(image), QRect(QPoint(10, 10), QPoint(29, 24)), 0)) << c.what;
    }
}

TEST_F(LabelRect, FilledEllipseIsSolidInsideItsOutline)
{
    shape.SetRight(Mm(11));
    shape.SetBottom(Mm(9));
    shape.SetRectShape(2);
    shape.SetIsFill(true);
    // The box is pixels 10..110 by 10..90, so the centre is (60, 50) with radii 50 and 40; u and v
    // measure from pixel centres, hence the + 0.5.
    const QImage image = Screen(shape);
    // Every pixel within 95 % of the radii is black; the area is that of the ellipse.
    for (int y = 10; y < 90; ++y) {
        for (int x = 10; x < 110; ++x) {
            const double u = (x + 0.5 - 60) / 50.0;
            const double v = (y + 0.5 - 50) / 40.0;
            // Pixels in the band between 0.9 and 1.1 are not checked, since the outline may fall
            // either way there.
            if (u * u + v * v < 0.9) {
                ASSERT_TRUE(IsBlack(image, x, y)) << x << "," << y;
            } else if (u * u + v * v > 1.1) {
                ASSERT_FALSE(IsBlack(image, x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(LabelRect, OutlineWidthAndStyle)
{
    shape.SetLineWidth(Mm(0.3)); // 3 pixels centred on the outline
    // A 3-pixel pen grows the 1-pixel outline by one pixel on every side.
    EXPECT_EQ(BlackBounds(Screen(shape)), QRect(QPoint(9, 9), QPoint(30, 25)));
    // Columns 14..23 by rows 9..11 give 10 × 3 = 30 pixels, so the top edge is solid and 3 rows
    // deep.
    EXPECT_EQ(CountBlack(Screen(shape), {14, 9, 10, 3}), 30);

    // Right at 20 mm puts the top edge at columns 10..199; the 160 sampled columns 20..179 avoid
    // the corners. Any dash style must leave some but not all of them black.
    shape.SetRight(Mm(20));
    shape.SetLineWidth(Mm(0.2));
    for (int style = 1; style <= 4; ++style) {
        shape.SetPenStyle(style);
        const QImage image = Screen(shape);
        const int onTop = CountBlack(image, {20, 10, 160, 1});
        EXPECT_GT(onTop, 40) << style;
        EXPECT_LT(onTop, 140) << style << qPrintable(Picture(image, {8, 8, 60, 6}));
    }
    shape.SetPenStyle(12); // from a hand-edited file: solid
    EXPECT_EQ(CountBlack(Screen(shape), {20, 10, 160, 1}), 160);
}

TEST_F(LabelRect, PrintedShapesTurnWithTheLabel)
{
    shape.SetLeft(Mm(2));
    shape.SetTop(Mm(3));
    shape.SetRight(Mm(12));
    shape.SetBottom(Mm(8));
    shape.SetRectShape(1);
    shape.SetRadius(Mm(2));
    shape.SetLineWidth(Mm(0.3));
    const QImage unturned = Printed(shape, 0);
    // The rounded rectangle's bounds end at column 120 and row 80, one pixel inside what the
    // 3-pixel pen around (120, 80) might suggest.
    EXPECT_EQ(BlackBounds(unturned), QRect(QPoint(19, 29), QPoint(120, 80)));
    EXPECT_FALSE(IsBlack(unturned, 20, 30)); // rounded corner
    for (int turn = 1; turn <= 3; ++turn) {
        const QImage image = Printed(shape, turn);
        EXPECT_TRUE(NearRect(BlackBounds(image), TurnedPixels(BlackBounds(unturned), turn))) << turn;
        // Equal counts show a turn moves pixels without losing or adding any.
        EXPECT_EQ(CountBlack(image), CountBlack(unturned)) << turn;
    }
}

TEST_F(LabelRect, CopyTakesEveryFieldAndMovesFiveMillimetres)
{
    shape.SetName(QStringLiteral("Rect1"));
    shape.SetOrder(3);
    shape.SetRectShape(1);
    shape.SetPenStyle(2);
    shape.SetRadius(Mm(1.5));
    shape.SetIsFill(true);
    const auto copied = shape.Copy();
    const auto &copy = dynamic_cast<const TLabelRect &>(*copied);
    // The fixture's 1..3 by 1..2.5 mm box moves 5 mm to 6..8 by 6..7.5.
    EXPECT_EQ(copy.ItemRect(), QRectF(QPointF(6, 6), QPointF(8, 7.5)));
    EXPECT_EQ(copy.Name(), QStringLiteral("Rect1"));
    EXPECT_EQ(copy.Order(), 3);
    EXPECT_EQ(copy.LineWidth(), Mm(0.1));
    EXPECT_EQ(copy.PenStyle(), 2);
    EXPECT_EQ(copy.RectShape(), 1);
    EXPECT_EQ(copy.Radius(), Mm(1.5));
    EXPECT_TRUE(copy.IsFill());
    EXPECT_TRUE(copy.IsRegularRect);
}

TEST_F(LabelRect, FileRoundTrip)
{
    shape.SetName(QStringLiteral("Rect2"));
    shape.SetRectShape(2);
    shape.SetPenStyle(1);
    shape.SetRadius(Mm(2.25));
    shape.SetIsFill(true);
    const QString xml = Xml(shape);
    // Width and Height are derived from the edges: 3 - 1 = 2 and 2.5 - 1 = 1.5. IsFill is written
    // as 1, and the shape fields follow PenStyle.
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TLabelRect>\r\n"
                                  "\t<Name>Rect2</Name>\r\n\t<Left>1</Left>\r\n\t<Top>1</Top>\r\n"
                                  "\t<Width>2</Width>\r\n\t<Height>1.5</Height>\r\n\t<Order>0</Order>\r\n"
                                  "\t<Selected>0</Selected>\r\n\t<LineWidth>0.1</LineWidth>\r\n"
                                  "\t<PenStyle>1</PenStyle>\r\n\t<RectShape>2</RectShape>\r\n"
                                  "\t<Radius>2.25</Radius>\r\n\t<IsFill>1</IsFill>\r\n</TLabelRect>\r\n"));
    TXmlDocument parsed;
    ASSERT_TRUE(parsed.LoadFromBytes(xml.toUtf8()));
    TLabelRect back(&doc);
    back.Load4Node(parsed.Root());
    EXPECT_EQ(Xml(back), xml);
}

TEST_F(LabelRect, ReadDefaultsDifferFromANewShape)
{
    TXmlDocument xml;
    ASSERT_TRUE(xml.LoadFromBytes(Element(QStringLiteral("TLabelRect"), QStringLiteral("<Left>3</Left>"))));
    TLabelRect loaded(&doc);
    // Fill and shape are set first to show that loading resets them when their children are
    // missing.
    loaded.SetIsFill(true);
    loaded.SetRectShape(2);
    loaded.Load4Node(xml.Root());
    EXPECT_EQ(loaded.Radius(), TFixed()); // a new shape has 2 mm
    EXPECT_EQ(loaded.LineWidth(), Mm(0.5));
    EXPECT_EQ(loaded.PenStyle(), 0);
    EXPECT_EQ(loaded.RectShape(), 0);
    EXPECT_FALSE(loaded.IsFill());

    // Loading a second time into the same object replaces its values again. An unreadable width
    // falls back to 0.5 mm, a decimal comma is accepted for the radius, and neither "one" nor
    // "true" is read as a number, so shape and fill stay off.
    ASSERT_TRUE(xml.LoadFromBytes(
        Element(QStringLiteral("TLabelRect"), QStringLiteral("<LineWidth>x</LineWidth><Radius>1,5</Radius>"
                                                             "<RectShape>one</RectShape><IsFill>true</IsFill>"))));
    loaded.Load4Node(xml.Root());
    EXPECT_EQ(loaded.LineWidth(), Mm(0.5));
    EXPECT_EQ(loaded.Radius(), Mm(1.5));
    EXPECT_EQ(loaded.RectShape(), 0);
    EXPECT_FALSE(loaded.IsFill());
}
