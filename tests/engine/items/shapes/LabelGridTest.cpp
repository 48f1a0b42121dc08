/*
 * Tests the grid item, a table of lines whose row heights and column widths are comma-separated
 * lists of millimetres. The row and column counts and the item's height and width are kept in step
 * with these lists. Cases cover the setters and rescaling, the bounds on counts and values, lists
 * that ignore the locale, the pixels of borders and inner lines on screen and in turned prints,
 * copying, and the XML written. Other cases show lists read from files being repaired rather than
 * refused. The fixture sets 10 pixels per mm. Loaded builds a grid from XML child elements, and
 * the two scanning helpers list the black pixels along one column or row.
 */
#include <gtest/gtest.h>

#include "engine/items/GridLengthList.h"
#include "engine/items/LabelGrid.h"
#include "tests/engine/items/shapes/ShapeTestSupport.h"

using namespace shapetest;

namespace {

class LabelGrid : public ::testing::Test {
protected:
    void SetUp() override { TenPixelsPerMm(doc); }

    static std::unique_ptr<TLabelGrid> Loaded(TLabelPrint *owner, const QString &children)
    {
        TXmlDocument xml;
        // EXPECT rather than ASSERT, so a parse failure marks the test failed and still returns a
        // grid.
        EXPECT_TRUE(xml.LoadFromBytes(Element(QStringLiteral("TLabelGrid"), children)));
        auto grid = std::make_unique<TLabelGrid>(owner);
        grid->Load4Node(xml.Root());
        return grid;
    }

    TLabelPrint doc;
    TLabelGrid grid{&doc};
};

// Rows of the image whose pixel in column x is black.
QList<int> BlackRowsAt(const QImage &image, int x)
{
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (IsBlack(image, x, y))
            rows.append(y);
    return rows;
}

QList<int> BlackColumnsAt(const QImage &image, int y)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (IsBlack(image, x, y))
            columns.append(x);
    return columns;
}

} // namespace

TEST_F(LabelGrid, NewGridIsThreeByThreeTenMillimetreCells)
{
    EXPECT_EQ(grid.ClassName(), QStringLiteral("TLabelGrid"));
    // Three rows and three columns of 10 mm give 30 by 30 mm.
    EXPECT_EQ(grid.ItemRect(), QRectF(QPointF(10, 10), QPointF(40, 40)));
    EXPECT_EQ(grid.RowCnt(), 3);
    EXPECT_EQ(grid.ColumnCnt(), 3);
    EXPECT_EQ(grid.RowHeights(), QStringLiteral("10,10,10"));
    EXPECT_EQ(grid.ColumnWidths(), QStringLiteral("10,10,10"));
    EXPECT_EQ(grid.LineWidthBorder(), Mm(0.5));
    EXPECT_EQ(grid.LineWidthInner(), Mm(0.2));
    EXPECT_TRUE(grid.HasTopLine() && grid.HasBottomLine() && grid.HasLeftLine() && grid.HasRightLine());
    EXPECT_TRUE(grid.IsRegularRect);
}

TEST_F(LabelGrid, SettersKeepCountsListsAndExtentTogether)
{
    // Each case changes a new grid and gives the lists, height and width in mm it should end with.
    struct {
        const char *what;
        void (*change)(TLabelGrid &);
        QString rows, columns;
        double height, width;
    } cases[] = {
        {"five rows from two: copies of the last",
         [](TLabelGrid &g) {
             // Growing from two entries repeats the last one, 12, so the height is 10 + 4 * 12 =
             // 58 mm.
             g.SetRowHeights(QStringLiteral("10,12"));
             g.SetRowCnt(5);
         },
         "10,12,12,12,12", "10,10,10", 58, 30},
        {"then one row",
         [](TLabelGrid &g) {
             g.SetRowHeights(QStringLiteral("10,12"));
             g.SetRowCnt(5);
             // Shrinking keeps only the first entries, here the single 10.
             g.SetRowCnt(1);
         },
         "10", "10,10,10", 10, 30},
        {"four widths of 5", [](TLabelGrid &g) { g.SetColumnWidths(QStringLiteral("5,5,5,5")); }, "10,10,10", "5,5,5,5",
         30, 20},
        {"blanks and decimals in a typed list", [](TLabelGrid &g) { g.SetColumnWidths(QStringLiteral(" 2.50, 7 ")); },
         "10,10,10", "2.5,7", 30, 9.5},
        {"equal columns of a 10 mm grid: the width stays, the last column takes the rounding",
         [](TLabelGrid &g) {
             g.SetWidth(Mm(10));
             // 10 / 3 is rounded to 3.3333, and the last column takes 10 - 2 * 3.3333 = 3.3334, so
             // the sum stays exactly 10.
             g.EqualCols();
         },
         "10,10,10", "3.3333,3.3333,3.3334", 30, 10},
        {"equal rows",
         [](TLabelGrid &g) {
             g.SetRowCnt(4);
             g.SetHeight(Mm(25));
             // 25 / 4 = 6.25 divides exactly, so every row is the same.
             g.EqualRows();
         },
         "6.25,6.25,6.25,6.25", "10,10,10", 25, 30},
        {"height 30 to 45 with rows 10 and 20",
         [](TLabelGrid &g) {
             g.SetRowHeights(QStringLiteral("10,20"));
             g.SetHeight(Mm(45));
             // The rows sum to 30 and the new height is 45, a factor of 1.5: 10 becomes 15 and 20
             // becomes 30.
             g.HeightChange();
         },
         "15,30", "10,10,10", 45, 30},
        {"width scaled by a factor rounded to four decimals, the last column adding up to it",
         [](TLabelGrid &g) {
             // 10 / 30 rounds to 0.3333, so each column is 3.333, and the last takes 10 - 6.666 =
             // 3.334.
             g.SetWidth(Mm(10)); // factor 0.3333
             g.WidthChange();
         },
         "10,10,10", "3.333,3.333,3.334", 30, 10},
        {"counts below 1 keep one row", [](TLabelGrid &g) { g.SetRowCnt(0); }, "10", "10,10,10", 10, 30},
        {"negative counts too", [](TLabelGrid &g) { g.SetColumnCnt(-4); }, "10,10,10", "10", 30, 10},
        {"a list with a bad entry changes nothing",
         [](TLabelGrid &g) { EXPECT_FALSE(g.SetRowHeights(QStringLiteral("10,x,5"))); }, "10,10,10", "10,10,10", 30,
         30},
        {"an empty list changes nothing", [](TLabelGrid &g) { EXPECT_FALSE(g.SetColumnWidths(QString())); }, "10,10,10",
         "10,10,10", 30, 30},
        {"rows summing to nothing share the height",
         [](TLabelGrid &g) {
             g.SetRowHeights(QStringLiteral("0,0"));
             g.SetHeight(Mm(20));
             // With a zero sum there is nothing to scale, so the 20 mm is split evenly into 10 and
             // 10.
             g.HeightChange();
         },
         "10,10", "10,10,10", 20, 30},
        {"no height for the rows to take: it goes back to theirs",
         [](TLabelGrid &g) {
             g.SetHeight(Mm(-5));
             // A negative height leaves the rows as they were, and the height goes back to their
             // sum of 30.
             g.HeightChange();
         },
         "10,10,10", "10,10,10", 30, 30},
    };
    for (const auto &c : cases) {
        TLabelGrid g(&doc);
        c.change(g);
        EXPECT_EQ(g.RowHeights(), c.rows) << c.what;
        EXPECT_EQ(g.ColumnWidths(), c.columns) << c.what;
        // Each count must equal the number of list entries, the commas plus one.
        EXPECT_EQ(g.RowCnt(), c.rows.count(QLatin1Char(',')) + 1) << c.what;
        EXPECT_EQ(g.ColumnCnt(), c.columns.count(QLatin1Char(',')) + 1) << c.what;
        EXPECT_EQ(g.Height(), Mm(c.height)) << c.what;
        EXPECT_EQ(g.Width(), Mm(c.width)) << c.what;
    }
}

TEST_F(LabelGrid, CountsAreBounded)
{
    // An absurd count is clamped to kMaxGridLines, and the new rows copy the last height of 10 mm.
    grid.SetRowCnt(2000000000);
    EXPECT_EQ(grid.RowCnt(), kMaxGridLines);
    EXPECT_EQ(grid.Height(), TFixed::FromInt(10 * kMaxGridLines));
    // One entry more than kMaxGridLines: "1" followed by kMaxGridLines copies of ",1".
    EXPECT_FALSE(grid.SetColumnWidths(QStringLiteral("1") + QStringLiteral(",1").repeated(kMaxGridLines)));
    EXPECT_FALSE(grid.SetColumnWidths(QStringLiteral("1,99999999")));
}

TEST_F(LabelGrid, ListsUseAPointUnderADecimalCommaLocale)
{
    const QLocale saved;
    // Portuguese writes decimals with a comma, which would make "3,3333" ambiguous inside a
    // comma-separated list.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Portugal));
    TLabelGrid g(&doc);
    g.SetWidth(Mm(10));
    g.EqualCols();
    g.SetLineWidthInner(Mm(0.25));
    const QString xml = Xml(g);
    // The default locale is restored right after the XML is written, so the remaining checks and
    // later tests run under the usual locale.
    QLocale::setDefault(saved);
    EXPECT_EQ(g.ColumnWidths(), QStringLiteral("3.3333,3.3333,3.3334"));
    EXPECT_EQ(g.ColumnCnt(), 3);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ColumnWidths>3.3333,3.3333,3.3334</ColumnWidths>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<LineWidthInner>0,25</LineWidthInner>"))); // single values: the locale's
}

TEST_F(LabelGrid, DrawsBordersAndInnerLinesAtTheRoundedSizes)
{
    // At 10 px/mm: the top at row 10, two rows of 1.5 pixels rounded to even (2 each), so the
    // bottom border lies at 10 + 2 + 2 + 20 = 34, one row below the item's bottom edge (33).
    grid.SetLeft(Mm(1));
    grid.SetTop(Mm(1));
    // 0.15 mm is 1.5 pixels. The rows add up to 2.3 mm, so the item ends at 1 + 2.3 = 3.3 mm.
    grid.SetRowHeights(QStringLiteral("0.15,0.15,2"));
    ASSERT_EQ(grid.Bottom(), Mm(3.3));
    grid.SetColumnWidths(QStringLiteral("3,2"));
    grid.SetLineWidthBorder(Mm(0.3));
    grid.SetLineWidthInner(Mm(0.1));
    // The 0.3 mm border is 3 pixels centred on its line (rows 9 to 11), and an inner line of 0.1
    // mm is one pixel.
    const QImage image = Screen(grid);
    // Horizontal lines: border of 3 rows at 10, inner lines at 12 and 14, border at 34.
    EXPECT_EQ(BlackRowsAt(image, 30), (QList<int>{9, 10, 11, 12, 14, 33, 34, 35}))
        << qPrintable(Picture(image, {5, 5, 60, 35}));
    // Vertical lines: border at 10, inner at 40, border at 60.
    EXPECT_EQ(BlackColumnsAt(image, 25), (QList<int>{9, 10, 11, 40, 59, 60, 61}));

    grid.SetHasTopLine(false);
    grid.SetHasRightLine(false);
    const QImage open = Screen(grid);
    // Without the top and right borders only those pixels go; the inner lines and the other
    // borders stay.
    EXPECT_EQ(BlackRowsAt(open, 30), (QList<int>{12, 14, 33, 34, 35}));
    EXPECT_EQ(BlackColumnsAt(open, 25), (QList<int>{9, 10, 11, 40}));
}

TEST_F(LabelGrid, ZeroWidthLinesAreOnePixel)
{
    grid.SetLineWidthBorder(TFixed());
    grid.SetLineWidthInner(TFixed());
    const QImage image = Screen(grid, 500, 500);
    // A zero width still draws one pixel. The default grid runs from 10 to 40 mm, so the lines
    // fall at 100, 200, 300 and 400.
    EXPECT_EQ(BlackRowsAt(image, 150), (QList<int>{100, 200, 300, 400}));
    EXPECT_EQ(BlackColumnsAt(image, 150), (QList<int>{100, 200, 300, 400}));
}

TEST_F(LabelGrid, PrintedGridTurnsWithTheLabel)
{
    // The grid spans pixels 20 to 320 across and 30 to 130 down. Its 0.5 mm (5-pixel) border
    // reaches 2 pixels beyond that, which gives the bounds (18, 28) to (322, 132).
    grid.SetLeft(Mm(2));
    grid.SetTop(Mm(3));
    grid.SetRowHeights(QStringLiteral("4,6"));
    grid.SetColumnWidths(QStringLiteral("10,5,15"));
    grid.SetHasLeftLine(false); // so that a mirror image would show
    const QImage unturned = Printed(grid, 0);
    const QRect bounds = BlackBounds(unturned);
    EXPECT_TRUE(NearRect(bounds, QRect(QPoint(18, 28), QPoint(322, 132)), 1)) << bounds.right() << " " << bounds.left();
    for (int turn = 1; turn <= 3; ++turn) {
        const QImage image = Printed(grid, turn);
        EXPECT_TRUE(NearRect(BlackBounds(image), TurnedPixels(bounds, turn))) << turn;
        // Each inner line lands where the turn takes it: the line between the first two
        // columns, at x = 120, and the missing left side at x = 20.
        QPoint inner(120, 80);
        QPoint left(20, 80);
        RotatePointInArea(inner, kPaperW, kPaperH, turn);
        RotatePointInArea(left, kPaperW, kPaperH, turn);
        EXPECT_GT(CountBlack(image, QRect(inner - QPoint(1, 1), QSize(3, 3))), 0) << turn;
        EXPECT_EQ(CountBlack(image, QRect(left - QPoint(1, 1), QSize(3, 3))), 0) << turn;
    }
}

TEST_F(LabelGrid, CopyTakesTheListsAndMovesFiveMillimetres)
{
    grid.SetName(QStringLiteral("Grid1"));
    grid.SetRowHeights(QStringLiteral("4,6"));
    // The copy ignores this width of 31 and takes the 30 mm sum of its columns.
    grid.SetWidth(Mm(31)); // the copy's width is the sum of its columns again
    grid.SetLineWidthInner(Mm(0.3));
    grid.SetHasBottomLine(false);
    const auto copied = grid.Copy();
    const auto &copy = dynamic_cast<const TLabelGrid &>(*copied);
    // The copy is moved 5 mm from (10, 10), 30 mm wide and 4 + 6 = 10 mm high.
    EXPECT_EQ(copy.ItemRect(), QRectF(QPointF(15, 15), QPointF(45, 25)));
    EXPECT_EQ(copy.Name(), QStringLiteral("Grid1"));
    EXPECT_EQ(copy.RowHeights(), QStringLiteral("4,6"));
    EXPECT_EQ(copy.RowCnt(), 2);
    EXPECT_EQ(copy.ColumnWidths(), QStringLiteral("10,10,10"));
    EXPECT_EQ(copy.LineWidthInner(), Mm(0.3));
    EXPECT_EQ(copy.LineWidthBorder(), Mm(0.5));
    EXPECT_FALSE(copy.HasBottomLine());
    EXPECT_TRUE(copy.HasTopLine());
}

TEST_F(LabelGrid, FileRoundTrip)
{
    grid.SetName(QStringLiteral("Grid2"));
    grid.SetRowHeights(QStringLiteral("4,6.5"));
    grid.SetColumnWidths(QStringLiteral("12.25,8"));
    grid.SetLineWidthBorder(Mm(0.75));
    grid.SetHasLeftLine(false);
    const QString xml = Xml(grid);
    // The width 20.25 is 12.25 + 8 and the height 10.5 is 4 + 6.5, both written from the lists.
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TLabelGrid>\r\n"
                                  "\t<Name>Grid2</Name>\r\n\t<Left>10</Left>\r\n\t<Top>10</Top>\r\n"
                                  "\t<Width>20.25</Width>\r\n\t<Height>10.5</Height>\r\n\t<Order>0</Order>\r\n"
                                  "\t<Selected>0</Selected>\r\n\t<LineWidthBorder>0.75</LineWidthBorder>\r\n"
                                  "\t<LineWidthInner>0.2</LineWidthInner>\r\n\t<RowCnt>2</RowCnt>\r\n"
                                  "\t<ColumnCnt>2</ColumnCnt>\r\n\t<RowHeights>4,6.5</RowHeights>\r\n"
                                  "\t<ColumnWidths>12.25,8</ColumnWidths>\r\n\t<HasTopLine>1</HasTopLine>\r\n"
                                  "\t<HasLeftLine>0</HasLeftLine>\r\n\t<HasRightLine>1</HasRightLine>\r\n"
                                  "\t<HasBottomLine>1</HasBottomLine>\r\n</TLabelGrid>\r\n"));
    TXmlDocument parsed;
    ASSERT_TRUE(parsed.LoadFromBytes(xml.toUtf8()));
    TLabelGrid back(&doc);
    back.Load4Node(parsed.Root());
    EXPECT_EQ(Xml(back), xml);
}

TEST_F(LabelGrid, ReadDefaultsDifferFromANewGrid)
{
    // A grid read from a file has different defaults: lists of 10, 8 and 8 summing to 26 mm, all
    // four borders off, and an inner line of 0.5 mm. The lists override the stored Width and
    // Height of 30.
    const auto loaded = Loaded(&doc, QStringLiteral("<Left>1</Left><Top>2</Top><Width>30</Width><Height>30</Height>"));
    EXPECT_EQ(loaded->LineWidthBorder(), Mm(0.5));
    EXPECT_EQ(loaded->LineWidthInner(), Mm(0.5)); // a new grid has 0.2 mm
    EXPECT_EQ(loaded->RowHeights(), QStringLiteral("10,8,8"));
    EXPECT_EQ(loaded->ColumnWidths(), QStringLiteral("10,8,8"));
    EXPECT_EQ(loaded->ItemRect(), QRectF(QPointF(1, 2), QPointF(27, 28))); // the lists decide
    EXPECT_FALSE(loaded->HasTopLine() || loaded->HasLeftLine() || loaded->HasRightLine() || loaded->HasBottomLine());
}

TEST_F(LabelGrid, AnUnrecoverableLongListIsReadAsItStandsAndCut)
{
    // Many pieces, a stored count that asks for regrouping and a height no grouping reaches:
    // the search gives up within its bounds and the list is read as it stands, cut to the
    // largest grid.
    const QString pieces = QStringLiteral("1") + QStringLiteral(",1").repeated(1998);
    // 1999 entries of 1 mm, a stored count of 1000 and a 5 mm height that no grouping reaches: the
    // list is read as it stands and cut to kMaxGridLines rows of 1 mm.
    const auto loaded =
        Loaded(&doc, QStringLiteral("<RowCnt>1000</RowCnt><Height>5</Height><RowHeights>%1</RowHeights>").arg(pieces));
    EXPECT_EQ(loaded->RowCnt(), kMaxGridLines);
    EXPECT_EQ(loaded->Height(), TFixed::FromInt(kMaxGridLines));
}

TEST_F(LabelGrid, ListsFromFilesNeverFailToLoad)
{
    struct {
        const char *what;
        const char *children;
        QString rows;
        double height;
    } cases[] = {
        {"an entry that is not a number counts 0",
         "<RowCnt>3</RowCnt><Height>9</Height><RowHeights>4,abc,5</RowHeights>", "4,0,5", 9},
        {"an empty list is one empty row", "<RowCnt>1</RowCnt><RowHeights></RowHeights>", "0", 0},
        {"the list decides the count", "<RowCnt>7</RowCnt><Height>3</Height><RowHeights>1,2</RowHeights>", "1,2", 3},
        {"decimal commas of another locale, by the stored count and height",
         "<RowCnt>3</RowCnt><Height>10</Height><RowHeights>3,3333,3,3333,3,3333</RowHeights>", "3.3333,3.3333,3.3333",
         9.9999},
        {"decimal commas where only the height tells the grouping",
         "<RowCnt>2</RowCnt><Height>20,5</Height><RowHeights>12,5,8</RowHeights>", "12.5,8", 20.5},
        {"  ... the other grouping", "<RowCnt>2</RowCnt><Height>17,8</Height><RowHeights>12,5,8</RowHeights>", "12,5.8",
         17.8},
        {"no grouping fits: read as it stands", "<RowCnt>2</RowCnt><Height>99</Height><RowHeights>12,5,8</RowHeights>",
         "12,5,8", 25},
        {"hostile count", "<RowCnt>2147483647</RowCnt><RowHeights>1</RowHeights>", "1", 1},
    };
    for (const auto &c : cases) {
        const auto loaded = Loaded(&doc, QString::fromUtf8(c.children));
        EXPECT_EQ(loaded->RowHeights(), c.rows) << c.what;
        EXPECT_EQ(loaded->RowCnt(), c.rows.count(QLatin1Char(',')) + 1) << c.what;
        EXPECT_EQ(loaded->Height(), Mm(c.height)) << c.what;
        // Every case leaves the columns at the read default, since no column elements were given.
        EXPECT_EQ(loaded->ColumnWidths(), QStringLiteral("10,8,8")) << c.what;
        // Drawing each repaired grid must run to the end.
        Screen(*loaded); // draws without trouble
    }
}
