/*
 * Checks TLabelLine by drawing it and reading back pixels. Each test sets up a line in a document
 * fixed at ten pixels per millimetre, then draws it with Screen or Printed and checks the bounds,
 * counts or run lengths of the black pixels. Other tests cover handle dragging, hit testing, Copy,
 * and XML written by Save2Node and read back by Load4Node, including the values used when a child
 * is missing or unreadable. Every pixel coordinate assumes SetUp has already fixed the resolution.
 */
#include <gtest/gtest.h>

#include "engine/items/LabelLine.h"
#include "engine/items/ShapePainting.h"
#include "tests/engine/items/shapes/ShapeTestSupport.h"

using namespace shapetest;

namespace {

class LabelLine : public ::testing::Test {
protected:
    void SetUp() override { TenPixelsPerMm(doc); }

    // A horizontal line at y = 2 mm from x = 2 mm to x = 4 mm: pixels (20, 20) to (40, 20).
    TLabelLine &Horizontal(double width)
    {
        // Horizontal always reuses the one fixture line, so calling it in a loop resets only the
        // geometry and width; pen style and caps keep whatever was last set.
        line.SetLeft(Mm(2));
        line.SetTop(Mm(2));
        line.SetRight(Mm(4));
        line.SetBottom(Mm(2));
        line.SetLineWidth(Mm(width));
        return line;
    }

    TLabelPrint doc;
    TLabelLine line{&doc};
};

// Lengths of the alternating black and white runs along a row, starting with the first black.
QList<int> Runs(const QImage &image, int y)
{
    // Skips the leading white, then records alternating black and white run lengths; for a row
    // ..###..##... the runs are 3, 2, 2, 3, and the trailing 3 is dropped below. A row with no
    // black gives an empty list.
    QList<int> runs;
    int x = 0;
    while (x < image.width() && !IsBlack(image, x, y))
        ++x;
    while (x < image.width()) {
        const bool black = IsBlack(image, x, y);
        int n = 0;
        while (x < image.width() && IsBlack(image, x, y) == black) {
            ++n;
            ++x;
        }
        runs.append(n);
    }
    if (!runs.isEmpty() && runs.size() % 2 == 0)
        runs.removeLast(); // the white after the last dash
    return runs;
}

} // namespace

TEST_F(LabelLine, NewLineIsADiagonalHalfMillimetreSolidLineWithEndHandlesOnly)
{
    EXPECT_EQ(line.ClassName(), QStringLiteral("TLabelLine"));
    // ItemRect is in millimetres; only the two end handles are sizable, since a line has no other
    // corners.
    EXPECT_EQ(line.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 20)));
    EXPECT_EQ(line.LineWidth(), Mm(0.5));
    EXPECT_EQ(line.PenStyle(), 0);
    EXPECT_EQ(line.CapStart(), 0);
    EXPECT_EQ(line.CapEnd(), 0);
    EXPECT_EQ(line.CapDash(), 0);
    EXPECT_FALSE(line.IsRegularRect);
    EXPECT_TRUE(line.CanSizingLeftTop);
    EXPECT_TRUE(line.CanSizingRightBottom);
    EXPECT_FALSE(line.CanSizingLeftBottom);
    EXPECT_FALSE(line.CanSizingRightTop);

    // On the screen: from (100, 100) to (200, 200) pixels, 0.5 mm = 5 pixels across.
    const QImage image = Screen(line);
    // The ends reach past 100 and 200 because of the 2.5-pixel half width, so a slack of 2 is
    // allowed.
    EXPECT_TRUE(NearRect(BlackBounds(image), QRect(QPoint(98, 98), QPoint(201, 201)), 2)) << BlackBounds(image).x();
    EXPECT_TRUE(IsBlack(image, 150, 150));
    // (160, 140) lies |160 - 140| / √2 ≈ 14 pixels from the diagonal, well beyond the half width.
    EXPECT_FALSE(IsBlack(image, 160, 140));
}

TEST_F(LabelLine, DraggingTheStartHandlePastTheEndReversesTheLine)
{
    // Grabbing the start point at (10, 10) and dragging it to (35, 28) moves only Left and Top;
    // the rectangle is not normalised, so Left ends up greater than Right.
    line.StartSizing(Mm(10), Mm(10));
    line.SizingLeftTop(Mm(35), Mm(28));
    line.StopSizing();
    EXPECT_EQ(line.ItemRect(), QRectF(QPointF(35, 28), QPointF(20, 20)));
}

TEST_F(LabelLine, HitTestIsTheBoundingBoxGrownByOneMillimetre)
{
    struct {
        const char *what;
        double x, y;
        bool hit;
    } cases[] = {
        {"0.5 mm above a horizontal line", 3, 1.5, true},
        {"exactly 1 mm above", 3, 1, false},
        {"0.9999 mm before the start", 1.0001, 2, true},
        {"exactly 1 mm past the end", 5, 2, false},
        {"far below", 3, 4, false},
    };
    // The box is x 2..4 and y 2..2 grown by 1 mm. The cases show the boundary is exclusive: 0.9999
    // mm outside still hits, exactly 1 mm misses.
    Horizontal(0.5);
    for (const auto &c : cases)
        EXPECT_EQ(line.IsMatch(Mm(c.x), Mm(c.y)), c.hit) << c.what;

    TLabelLine diagonal(&doc); // (10, 10) to (20, 20): anywhere in the box counts
    // (19, 11) is far from the diagonal but inside its box, so the test is on the box, not on
    // distance to the line.
    EXPECT_TRUE(diagonal.IsMatch(Mm(19), Mm(11)));
    diagonal.SetLeft(Mm(20)); // reversed edges: the same box
    diagonal.SetRight(Mm(10));
    // With Left and Right swapped the box is still 10..20; 9.5 is 0.5 mm outside it.
    EXPECT_TRUE(diagonal.IsMatch(Mm(9.5), Mm(15)));
}

TEST_F(LabelLine, WidthsBelowOnePixelDrawOnePixel)
{
    for (double width : {0.0, 0.04, -2.0}) {
        Horizontal(width);
        const QImage image = Screen(line);
        // Zero, 0.4-pixel and negative widths all give one row covering columns 20..39; the end
        // pixel 40 is not drawn.
        EXPECT_EQ(BlackBounds(image), QRect(20, 20, 20, 1)) << width << qPrintable(Picture(image, {15, 15, 30, 10}));
    }
}

TEST_F(LabelLine, EachCapShapesItsEnd)
{
    // A 4-pixel line from pixel 20 to pixel 40; `beyond` is how far the cap reaches past the
    // end point, `across` the height of the ends.
    struct {
        int code;
        const char *name;
        int beyond;
        int across;
    } cases[] = {
        {0, "flat", 0, 4},         {1, "square", 2, 4},         {2, "round", 2, 4},
        {3, "triangle", 2, 4},     {4, "no anchor", 0, 4},      {5, "square anchor", 4, 8},
        {6, "round anchor", 4, 8}, {7, "diamond anchor", 4, 8}, {8, "arrow anchor", 0, 8},
    };
    // At 0.4 mm the pen is 4 pixels. Square-type caps reach half the width (2) past each end.
    // Anchors are 8 high, twice the width, and reach 4.
    for (const auto &c : cases) {
        Horizontal(0.4);
        line.SetCapStart(c.code);
        line.SetCapEnd(c.code);
        const QImage image = Screen(line);
        const QRect bounds = BlackBounds(image);
        const QString look = Picture(image, {12, 12, 36, 16});
        EXPECT_NEAR(bounds.right(), 39 + c.beyond, 1) << c.name << qPrintable(look);
        EXPECT_NEAR(bounds.left(), 20 - c.beyond, 1) << c.name << qPrintable(look);
        EXPECT_NEAR(bounds.height(), c.across, 1) << c.name << qPrintable(look);
    }
    // Each end has its own cap: an arrow at the end, nothing at the start.
    Horizontal(0.4);
    line.SetCapEnd(8);
    const QImage arrow = Screen(line);
    // This area lies beside the start, where an 8-pixel-high anchor would show. The second area,
    // just before the end, is where the arrow head spreads.
    EXPECT_EQ(CountBlack(arrow, {20, 14, 4, 4}), 0) << qPrintable(Picture(arrow, {12, 12, 36, 16}));
    EXPECT_GT(CountBlack(arrow, {34, 16, 6, 2}), 0);
}

// The pen is 2 pixels wide, so each pattern unit is 2 pixels. Style 1 is 3 units on and 1 off (6,
// 2), style 2 is 1 and 1, and styles 3 and 4 add one or two dots after each dash. The line spans
// pixels 10 to 410, so the solid case is a single run of 400.
TEST_F(LabelLine, DashesFollowThePatternInPenWidths)
{
    struct {
        int style;
        QList<int> runs; // on, off, on ... for a 2-pixel pen
    } cases[] = {
        {0, {400}}, {1, {6, 2, 6, 2, 6}}, {2, {2, 2, 2, 2, 2}}, {3, {6, 2, 2, 2, 6}}, {4, {6, 2, 2, 2, 2, 2, 6}},
    };
    for (const auto &c : cases) {
        line.SetLeft(Mm(1));
        line.SetTop(Mm(1));
        line.SetRight(Mm(41));
        line.SetBottom(Mm(1));
        line.SetLineWidth(Mm(0.2));
        line.SetPenStyle(c.style);
        const QList<int> runs = Runs(Screen(line), 10);
        // An ASSERT here returns from the whole test, so the remaining styles are skipped once one
        // falls short.
        ASSERT_GE(runs.size(), c.runs.size()) << c.style;
        EXPECT_EQ(runs.mid(0, c.runs.size()), c.runs) << "style " << c.style;
    }
}

TEST_F(LabelLine, ShapedDashEndsKeepTheGapsOfADottedLine)
{
    line.SetLeft(Mm(1));
    line.SetTop(Mm(2));
    line.SetRight(Mm(21));
    line.SetBottom(Mm(2));
    line.SetLineWidth(Mm(0.4));
    line.SetPenStyle(2);
    const QImage flat = Screen(line);
    for (int cap : {1, 2}) {
        line.SetCapDash(cap);
        const QImage image = Screen(line);
        // Equal run counts show that shaped dash ends never close the one-pen-width gaps between
        // dots.
        EXPECT_EQ(Runs(image, 20).size(), Runs(flat, 20).size()) << cap << qPrintable(Picture(image, {8, 16, 40, 8}));
        // The shaped ends stay inside each dot and take pixels off its corners.
        EXPECT_LT(CountBlack(image), CountBlack(flat)) << cap;
        EXPECT_EQ(BlackBounds(image).united(BlackBounds(flat)), BlackBounds(flat)) << cap;
    }
}

TEST_F(LabelLine, DashesOfALineFarLongerThanThePageKeepTheirPlace)
{
    // 200 m of dots, one pixel each: only what the page shows is drawn, in step with the start.
    line.SetLeft(Mm(-100000));
    line.SetTop(Mm(1));
    line.SetRight(Mm(100000));
    line.SetBottom(Mm(1));
    // A zero width draws one pixel, so the dots are 1 on and 1 off. The start is at -1,000,000
    // pixels, an even distance from x = 0, so column 0 falls on a dot and exactly 500 / 2 = 250
    // pixels are black.
    line.SetLineWidth(TFixed());
    line.SetPenStyle(2);
    const QImage image = Screen(line);
    for (int x = 0; x < image.width(); ++x)
        ASSERT_EQ(IsBlack(image, x, 10), x % 2 == 0) << x;
    EXPECT_EQ(CountBlack(image), image.width() / 2);
}

TEST_F(LabelLine, CodesOutsideTheTablesDrawAPlainLine)
{
    Horizontal(0.4);
    const QImage plain = Screen(line);
    line.SetPenStyle(9);
    line.SetCapStart(-1);
    line.SetCapEnd(1000);
    line.SetCapDash(3);
    // Out-of-table pen style and cap codes are kept as set but draw exactly like the plain line.
    EXPECT_EQ(Screen(line), plain);
}

TEST_F(LabelLine, PrintedLinesTurnWithTheLabel)
{
    line.SetLeft(Mm(2));
    line.SetTop(Mm(3));
    line.SetRight(Mm(12));
    line.SetBottom(Mm(8));
    line.SetLineWidth(Mm(0.3));
    // At 10 dots per millimetre the line runs from pixel (20, 30) to (120, 80); the 3-pixel pen
    // adds about one pixel on every side.
    const QRect unturned = BlackBounds(Printed(line, 0));
    EXPECT_TRUE(NearRect(unturned, QRect(QPoint(19, 29), QPoint(121, 81)), 2));
    for (int turn = 1; turn <= 3; ++turn) {
        const QImage image = Printed(line, turn);
        EXPECT_TRUE(NearRect(BlackBounds(image), TurnedPixels(unturned, turn))) << turn;
        // The start point goes where the paper takes it, so the line is not mirrored.
        QPoint start(20, 30);
        // Tracking the start pixel separately matters because a mirrored line would have the same
        // bounds.
        RotatePointInArea(start, kPaperW, kPaperH, turn);
        EXPECT_GT(CountBlack(image, QRect(start - QPoint(2, 2), QSize(4, 4))), 0) << turn;
    }
    // The label's offset on the paper moves the line.
    EXPECT_TRUE(NearRect(BlackBounds(Printed(line, 0, Mm(10), Mm(1))), unturned.translated(100, 10)));
}

TEST_F(LabelLine, CopyTakesEveryFieldAndMovesFiveMillimetres)
{
    line.SetName(QStringLiteral("Line2"));
    line.SetOrder(4);
    line.SetSelected(true);
    line.SetLineWidth(Mm(1.25));
    line.SetPenStyle(3);
    line.SetCapStart(2);
    line.SetCapEnd(8);
    line.SetCapDash(1);
    const auto copied = line.Copy();
    const auto &copy = dynamic_cast<const TLabelLine &>(*copied);
    // The copy is shifted 5 mm on both axes while the original stays put. Selection is not copied,
    // and the owner is the same document.
    EXPECT_EQ(copy.ItemRect(), QRectF(QPointF(15, 15), QPointF(25, 25)));
    EXPECT_EQ(line.ItemRect(), QRectF(QPointF(10, 10), QPointF(20, 20)));
    EXPECT_EQ(copy.Name(), QStringLiteral("Line2"));
    EXPECT_EQ(copy.Order(), 4);
    EXPECT_FALSE(copy.Selected());
    EXPECT_EQ(copy.Owner(), &doc);
    EXPECT_EQ(copy.LineWidth(), Mm(1.25));
    EXPECT_EQ(copy.PenStyle(), 3);
    EXPECT_EQ(copy.CapStart(), 2);
    EXPECT_EQ(copy.CapEnd(), 8);
    EXPECT_EQ(copy.CapDash(), 1);
    EXPECT_FALSE(copy.IsRegularRect);
    EXPECT_FALSE(copy.CanSizingRightTop);
}

TEST_F(LabelLine, FileRoundTripKeepsTheDirection)
{
    line.SetName(QStringLiteral("Line1"));
    line.SetOrder(2);
    line.SetLeft(Mm(20)); // runs right to left and downwards
    line.SetTop(Mm(5));
    line.SetRight(Mm(10));
    line.SetBottom(Mm(15.5));
    line.SetLineWidth(Mm(0.75));
    line.SetPenStyle(4);
    line.SetCapStart(6);
    line.SetCapEnd(8);
    line.SetCapDash(2);
    const QString xml = Xml(line);
    // Width and Height are written as Right - Left and Bottom - Top, here 10 - 20 = -10 and 15.5 -
    // 5 = 10.5, so a negative width keeps the right-to-left direction. Children come in a fixed
    // order, with tabs and CRLF line ends.
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TLabelLine>\r\n"
                                  "\t<Name>Line1</Name>\r\n\t<Left>20</Left>\r\n\t<Top>5</Top>\r\n"
                                  "\t<Width>-10</Width>\r\n\t<Height>10.5</Height>\r\n\t<Order>2</Order>\r\n"
                                  "\t<Selected>0</Selected>\r\n\t<LineWidth>0.75</LineWidth>\r\n"
                                  "\t<PenStyle>4</PenStyle>\r\n\t<CapStart>6</CapStart>\r\n\t<CapEnd>8</CapEnd>\r\n"
                                  "\t<CapDash>2</CapDash>\r\n</TLabelLine>\r\n"));
    TXmlDocument doc2;
    ASSERT_TRUE(doc2.LoadFromBytes(xml.toUtf8()));
    TLabelLine back(&doc);
    back.Load4Node(doc2.Root());
    // Saving the reloaded line gives identical text, so every field survives the trip.
    EXPECT_EQ(Xml(back), xml);
    EXPECT_EQ(back.ItemRect(), line.ItemRect());
}

TEST_F(LabelLine, ReadDefaults)
{
    struct {
        const char *what;
        const char *children;
        double width;
        int style, capStart, capEnd, capDash;
    } cases[] = {
        {"nothing of its own", "<Left>1</Left>", 0.5, 0, 0, 0, 0},
        {"unreadable values", "<LineWidth>thick</LineWidth><PenStyle>dash</PenStyle><CapEnd>2.5</CapEnd>", 0.5, 0, 0, 0,
         0},
        {"decimal comma and hex", "<LineWidth>1,5</LineWidth><CapStart>$3</CapStart><CapDash>0x1</CapDash>", 1.5, 0, 3,
         0, 1},
        {"raw codes out of range kept", "<PenStyle>7</PenStyle><CapEnd>12</CapEnd>", 0.5, 7, 0, 12, 0},
    };
    for (const auto &c : cases) {
        TXmlDocument xml;
        ASSERT_TRUE(xml.LoadFromBytes(Element(QStringLiteral("TLabelLine"), QString::fromUtf8(c.children))));
        TLabelLine loaded(&doc);
        // Setting a non-default value first shows that a missing child is reset to its default,
        // not left unchanged.
        loaded.SetCapStart(5); // loading replaces every field
        loaded.Load4Node(xml.Root());
        EXPECT_EQ(loaded.LineWidth(), Mm(c.width)) << c.what;
        EXPECT_EQ(loaded.PenStyle(), c.style) << c.what;
        EXPECT_EQ(loaded.CapStart(), c.capStart) << c.what;
        EXPECT_EQ(loaded.CapEnd(), c.capEnd) << c.what;
        EXPECT_EQ(loaded.CapDash(), c.capDash) << c.what;
    }
}
