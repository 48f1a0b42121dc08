/*
 * Drives one label item through TTestItem in millimetres. It covers sizing by mouse and keyboard,
 * moving, the strict hit test, saving and loading the shared XML elements, and copying. Edges are
 * given as left, top, right, bottom, and ItemRect is compared as a QRectF in the same units.
 */
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "tests/engine/document/TestItem.h"

TEST(LabelItem, MouseSizingKeepsOneMillimetreOnRegularItems)
{
    // Each case calls one sizing method through a member pointer, with a mouse delta from (50,
    // 50). For "right past left", right becomes 30 − 50 = −20; on a regular item it is held at
    // left + 1 = 11, while the line keeps −20. For "left past right", 10 + 40 = 50 is held at 30 −
    // 1 = 29.
    struct {
        const char *name;
        bool regular;
        void (TLabelItem::*sizing)(TFixed, TFixed);
        double dx, dy;
        double left, top, right, bottom;
    } cases[] = {
        {"right past left, regular", true, &TLabelItem::SizingRight, -50, 0, 10, 10, 11, 20},
        {"right past left, line", false, &TLabelItem::SizingRight, -50, 0, 10, 10, -20, 20},
        {"left past right", true, &TLabelItem::SizingLeft, 40, 0, 29, 10, 30, 20},
        {"top past bottom", true, &TLabelItem::SizingTop, 0, 30, 10, 19, 30, 20},
        {"bottom past top", true, &TLabelItem::SizingBottom, 0, -30, 10, 10, 30, 11},
        {"left-top corner", true, &TLabelItem::SizingLeftTop, -2, -3, 8, 7, 30, 20},
        {"right-bottom corner", true, &TLabelItem::SizingRightBottom, 2.5, 3, 10, 10, 32.5, 23},
        {"left-bottom corner", true, &TLabelItem::SizingLeftBottom, 1, 1, 11, 10, 30, 21},
        {"right-top corner", true, &TLabelItem::SizingRightTop, 1, 1, 10, 11, 31, 20},
    };
    for (const auto &c : cases) {
        TTestItem item(10, 10, 30, 20, c.regular);
        // The sizing calls measure their delta from this start point, so each case's position
        // minus (50, 50) is the change applied.
        item.StartSizing(Mm(50), Mm(50));
        EXPECT_TRUE(item.IsSizing);
        (item.*c.sizing)(Mm(50 + c.dx), Mm(50 + c.dy));
        item.StopSizing();
        EXPECT_FALSE(item.IsSizing);
        EXPECT_EQ(item.ItemRect(), QRectF(QPointF(c.left, c.top), QPointF(c.right, c.bottom))) << c.name;
    }
}

TEST(LabelItem, KeyboardSizingAndMoving)
{
    TTestItem item(10, 10, 20, 20);
    // The width 10 − 12 = −2 is held at 1 mm. The y argument plays no part in right-edge sizing:
    // the height stays 10, and the next step makes it 12.5.
    item.SizingRight_d(Mm(-12), Mm(99));
    EXPECT_EQ(item.Width(), Mm(1));
    item.SizingBottom_d(Mm(99), Mm(2.5));
    EXPECT_EQ(item.Height(), Mm(12.5));

    TTestItem moved(10, 10, 20, 20);
    moved.StartMoving(Mm(15), Mm(15));
    // The move is the pointer's offset from the StartMoving point, so left = 10 + (25.1234 − 15) =
    // 20.1234.
    moved.DoingMoving(Mm(25.1234), Mm(5.0001));
    EXPECT_EQ(moved.Left(), Mm(20.1234));
    moved.DoingMoving(Mm(15), Mm(15)); // back to the start: exactly where it was
    EXPECT_EQ(moved.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 20)));
    moved.Offset(Mm(-1), Mm(2));
    EXPECT_EQ(moved.ItemRect(), QRectF(QPointF(9, 12), QPointF(19, 22)));
}

TEST(LabelItem, HitTestIsStrictlyInside)
{
    const TTestItem item(10, 10, 20, 20);
    // A point on the left edge does not match, and neither does one on the bottom edge, while
    // FromRaw(100001) is expected inside.
    EXPECT_FALSE(item.IsMatch(Mm(10), Mm(15)));
    EXPECT_TRUE(item.IsMatch(TFixed::FromRaw(100001), Mm(15)));
    EXPECT_FALSE(item.IsMatch(Mm(15), Mm(20)));
    const TTestItem line(20, 20, 10, 10, false); // edges crossed: still the same area
    EXPECT_TRUE(line.IsMatch(Mm(15), Mm(15)));
}

TEST(LabelItem, CommonElementsRoundTrip)
{
    TTestItem item(10, 12.5, 40.25, 20);
    item.SetName(QStringLiteral("Shape3"));
    item.SetOrder(7);
    item.SetSelected(true);
    TXmlDocument xml(QStringLiteral("TLabelRect"));
    item.Save2Node(xml.Root());
    // Width and Height are written as right − left and bottom − top: 40.25 − 10 = 30.25 and 20 −
    // 12.5 = 7.5. Lines end in CRLF and are indented with tabs.
    EXPECT_EQ(xml.SaveToBytes(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TLabelRect>\r\n"
                                            "\t<Name>Shape3</Name>\r\n\t<Left>10</Left>\r\n\t<Top>12.5</Top>\r\n"
                                            "\t<Width>30.25</Width>\r\n\t<Height>7.5</Height>\r\n\t<Order>7</Order>\r\n"
                                            "\t<Selected>1</Selected>\r\n</TLabelRect>\r\n"));
    TTestItem back(nullptr);
    back.Load4Node(xml.Root());
    EXPECT_EQ(back.ItemRect(), item.ItemRect());
    EXPECT_EQ(back.Name(), QStringLiteral("Shape3"));
    EXPECT_EQ(back.Order(), 7);
    EXPECT_TRUE(back.Selected());
}

TEST(LabelItem, MissingOrOddElementsReadAsDefaults)
{
    TXmlDocument xml;
    ASSERT_TRUE(xml.LoadFromBytes("<I><Left>3</Left><Top>4,5</Top><Order>x</Order><Selected>true</Selected></I>"));
    TTestItem item(nullptr);
    item.Load4Node(xml.Root());
    // With no Width or Height the rect collapses to its corner. "4,5" reads as 4.5, "x" gives
    // order 0, and "true" does not select, since the saved form is "1".
    EXPECT_EQ(item.ItemRect(), QRectF(QPointF(3, 4.5), QPointF(3, 4.5)));
    EXPECT_EQ(item.Order(), 0);
    EXPECT_FALSE(item.Selected());
}

TEST(LabelItem, CopyShiftsAllFourEdges)
{
    TTestItem item(10, 10, 20, 15);
    item.SetSelected(true);
    item.SetName(QStringLiteral("Shape1"));
    const std::unique_ptr<TLabelItem> copy = item.Copy();
    // The copy moves 5 mm right and down on every edge and starts unselected; the original stays
    // where it was.
    EXPECT_EQ(copy->ItemRect(), QRectF(QPointF(15, 15), QPointF(25, 20)));
    EXPECT_FALSE(copy->Selected());
    EXPECT_EQ(item.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 15)));
}
