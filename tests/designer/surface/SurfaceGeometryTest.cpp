// The surface's arithmetic: mapping, drawing size, ruler ticks and marks, the band in
// millimetres, and when a drag scrolls.
#include <gtest/gtest.h>

#include "designer/surface/SurfaceGeometry.h"

namespace {

// Converts millimetres to the fixed-point type that the geometry functions take for offsets and
// sizes.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

} // namespace

// Raw units are ten-thousandths of a millimetre. At 300 DPI and zoom 1 there are 300 / 25.4 =
// 11.811 px per mm, so 118 px is 9.9907 mm, and 9.9907 mm less the 4 mm offset is 59907 raw.
// Doubling both the pixel and the zoom gives the same point. A scale of 0 from either input must
// give 0 rather than divide.
TEST(SurfaceGeometry, PixelsMapToDocumentUnits)
{
    struct {
        const char *id;
        double pixel;
        int dpi;
        double zoom;
        double offsetMm;
        qint64 expectedRaw;
    } cases[] = {
        {"118 px at 300 DPI, label 4 mm in", 118, 300, 1, 4, 59907},
        {"the same point at 200 %", 236, 300, 2, 4, 59907},
        {"left of the label is negative", 0, 300, 1, 4, -40000},
        {"zoom not set yet: no division by zero", 118, 300, 0, 4, 0},
        {"DPI 0 likewise", 118, 0, 1, 4, 0},
    };
    // Each row sets its own scale, so nothing carries over between rows.
    for (const auto &c : cases)
        EXPECT_EQ(PixelToModel(c.pixel, PixelsPerMm(c.dpi, c.zoom), Mm(c.offsetMm)).raw, c.expectedRaw) << c.id;
}

// At 11.811 px per mm the expected 1181 x 874 is 100 x 74 mm, the 50 x 24 mm label with 50 mm
// added each way. When the surface divided by the zoom is larger, that side wins: 3000 / 2 = 1500
// wide, and 1000 / 0.5 = 2000 tall. An unset zoom gives an empty size.
TEST(SurfaceGeometry, DrawingCoversTheLabelAndTheVisibleSurface)
{
    struct {
        const char *id;
        double zoom;
        QSize surface;
        QSize expected;
    } cases[] = {
        {"label plus margin when the surface is smaller", 1, QSize(800, 600), QSize(1181, 874)},
        {"wider surface at 200 %: half its width", 2, QSize(3000, 600), QSize(1500, 874)},
        {"taller surface at 50 %", 0.5, QSize(100, 1000), QSize(1181, 2000)},
        {"zoom not set", 0, QSize(800, 600), QSize()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DrawingBitmapSize(Mm(50), Mm(24), 300, c.zoom, c.surface), c.expected) << c.id;
    // A stretch factor of 2 doubles each side.
    EXPECT_EQ(StretchedSize(QSize(1181, 874), 2), QSize(2362, 1748));
    // The 100 x 74 mm drawing plus the 4 mm and 2 mm offsets is 104 x 76 mm. At 11.811 px per mm
    // that is 1228.3 and 897.6, which come out as 1228 and 898.
    EXPECT_EQ(SurfaceSizeRequest(Mm(4), Mm(50), Mm(2), Mm(24), 300, 1), QSize(1228, 898));
    // A 4 mm offset at 300 DPI is 47.24 px, and zoom 2 doubles it.
    EXPECT_EQ(RulerOffset(2, Mm(4), 300), 94); // 94.488 px
}

TEST(SurfaceGeometry, RenderingStaysWithinItsCap)
{
    // A size under the cap renders at full scale.
    EXPECT_EQ(RenderScale(QSize(2000, 1000)), 1.0);
    const QSize huge(40000, 30000); // a large label at a high DPI
    const double s = RenderScale(huge);
    EXPECT_LT(s, 1.0);
    // The scale applies to both sides, so the area shrinks by its square. The 1.0001 factor leaves
    // room for floating-point error at the cap.
    EXPECT_LE(huge.width() * s * huge.height() * s, static_cast<double>(kMaxRenderPixels) * 1.0001);
}

// The box is 20 x 5 mm. At 90 degrees the sides swap and the vertical extent goes negative. Right
// alignment negates the horizontal extent when unturned, but only the vertical one at 90. The -90
// row must match the 270 row even though -90 % 360 stays negative in C++. At 45 degrees, 20·cos45°
// + 5·sin45° = 17.6777 and -20·sin45° = -14.1421.
TEST(SurfaceGeometry, TextItemsMarkTheirTurnedBox)
{
    struct {
        const char *id;
        int escapement;
        bool rightAlign;
        double ex, ey;
    } cases[] = {
        {"plain text: its rectangle", 0, false, 20, 5},
        {"turned 90: mark above its top", 90, false, 5, -20},
        {"right aligned: mark left of its left", 0, true, -20, 5},
        {"turned 180", 180, false, -20, -5},
        {"turned -90 keeps the dividend's sign", -90, false, -5, 20},
        {"turned 90 and right aligned: only the vertical flips", 90, true, 5, 20},
        {"turned 270", 270, false, -5, 20},
        {"turned 45", 45, false, 17.6777, -14.1421},
    };
    // Each row is checked to 1e-4 mm, which absorbs the rounding of sin and cos.
    for (const auto &c : cases) {
        const TTextExtent extent = TextRulerExtent(Mm(20), Mm(5), c.escapement, c.rightAlign);
        EXPECT_NEAR(extent.horizontal.ToDouble(), c.ex, 1e-4) << c.id;
        EXPECT_NEAR(extent.vertical.ToDouble(), c.ey, 1e-4) << c.id;
    }
}

TEST(SurfaceGeometry, RulerTicksThinOutAtSmallScales)
{
    // Collects the tick lengths from 0 to 20 mm at x px per mm. The end pixel is 20·x.
    auto lengths = [](double x) {
        std::vector<int> seen;
        for (const TRulerTick &tick : RulerTicks(x, 0, 0, static_cast<int>(20 * x)))
            seen.push_back(tick.length);
        return seen;
    };
    // At 2 px per mm only the 10 mm ticks appear, with length 6. At 3 px per mm the 5 mm ticks,
    // with length 4, join them. From 4.1 px per mm every millimetre gets a tick.
    EXPECT_EQ(lengths(2.0), (std::vector<int>{6, 6, 6}));       // 0, 10, 20 mm
    EXPECT_EQ(lengths(3.0), (std::vector<int>{6, 4, 6, 4, 6})); // with 5 and 15
    EXPECT_EQ(lengths(4.1).size(), 21u);                        // every millimetre
    EXPECT_EQ(lengths(0), std::vector<int>{});                  // no scale, no ticks
    // The start offset grows by one for every two pixels the tick is shorter: 6 → 6, 4 → 7, 2 → 8.
    EXPECT_EQ(TickStart(6), 6);
    EXPECT_EQ(TickStart(4), 7);
    EXPECT_EQ(TickStart(2), 8);

    // Scrolled 12.5 mm in with the origin 32 px along: positions and numbers.
    const std::vector<TRulerTick> ticks = RulerTicks(10, -12.5, 32, 32 + 250);
    // The origin pixel 32 stands for -12.5 mm at 10 px per mm. The -12 mm tick therefore lies at
    // 32 + 0.5·10 = 37 and the -10 mm tick at 32 + 2.5·10 = 57. Only the -10 mm tick is long and
    // numbered.
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.front(), (TRulerTick{-12, 37, 2, false, -1}));
    const auto minusTen = std::find_if(ticks.begin(), ticks.end(), [](const TRulerTick &t) { return t.mm == -10; });
    ASSERT_NE(minusTen, ticks.end());
    EXPECT_EQ(*minusTen, (TRulerTick{-10, 57, 6, true, -1}));
    // 250 px cover 25 mm, reaching 12.5 mm, yet the list ends at the 13 mm tick.
    EXPECT_EQ(ticks.back().mm, 13);
}

// The calls use 5 px per mm and origin 7. A start of 4 mm lies at 4·5 + 7 = 27 px. A length of
// 0.05 mm is 0.25 px but still takes 1 px. A start of 24 mm with length -20 mm spans 4 to 24 mm,
// which is 27 px wide 100.
TEST(SurfaceGeometry, BlackMarkIsAtLeastOnePixelAndLiesOnTheSideOfItsLength)
{
    struct {
        const char *id;
        double start, length;
        TPixelSpan expected;
    } cases[] = {
        {"0.05 mm at 5 px/mm still shows", 4, 0.05, {20 + 7, 1}},
        {"plain extent", 4, 10, {27, 50}},
        {"negative extent lies before its start", 24, -20, {27, 100}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BlackBarSpan(5, 0, 7, c.start, c.length), c.expected) << c.id;
}

TEST(SurfaceGeometry, BandGrowsByAMillimetre)
{
    // A zero-size click at (100, 50) px is 10 and 5 mm, or 6 and 3 mm after the 4 and 2 mm
    // offsets. Growing that point by 1 mm on each side gives 5..7 by 2..4.
    const double p = PixelsPerMm(254, 1); // 10 px per mm
    const QRectF click = BandToModel(QRect(100, 50, 0, 0), p, Mm(4), Mm(2));
    EXPECT_NEAR(click.left(), 5, 1e-9);
    EXPECT_NEAR(click.top(), 2, 1e-9);
    EXPECT_NEAR(click.right(), 7, 1e-9);
    EXPECT_NEAR(click.bottom(), 4, 1e-9);
    // The corners come in either order. 10.5 and 20.6 become left 10 and top 21. The far corner
    // becomes 30 and 40, which gives width 20 and height 19.
    EXPECT_EQ(NormalisedBand(QPointF(30.4, 20.6), QPointF(10.5, 40.5)), QRect(10, 21, 20, 19));
}

TEST(SurfaceGeometry, DragScrollsWhereTheSelectionLeavesTheViewInTheDragsDirection)
{
    // At 10 px per mm the view spans 100..500 horizontally and 50..350 vertically.
    const double p = 10;
    const QSize client(400, 300);
    const QPoint scroll(100, 50);
    struct {
        const char *id;
        QRectF selection;
        QPointF pos, last;
        TScrollLines expected;
    } cases[] = {
        {"bottom past the view, moving down", QRectF(20, 20, 5, 20), {200, 300}, {200, 290}, {0, 1}},
        {"bottom past the view, moving up", QRectF(20, 20, 5, 20), {200, 280}, {200, 290}, {0, 0}},
        {"top above the view, moving up", QRectF(20, 3, 5, 5), {200, 40}, {200, 60}, {0, -1}},
        {"left of the view, moving left", QRectF(5, 20, 5, 5), {80, 200}, {90, 200}, {-1, 0}},
        {"right past the view, moving right", QRectF(45, 20, 10, 5), {500, 200}, {490, 200}, {1, 0}},
        {"inside the view", QRectF(20, 20, 5, 5), {300, 300}, {200, 200}, {0, 0}},
        {"empty selection", QRectF(), {300, 300}, {200, 200}, {0, 0}},
    };
    // Example: a bottom at 40 mm is 400 px, past 350, so a move down from 290 to 300 scrolls one
    // line. The same bottom during a move up scrolls nothing. A right edge at 55 mm is 550 px,
    // past 500. A left edge at 5 mm is 50 px, short of 100.
    for (const auto &c : cases)
        EXPECT_EQ(AutoScrollLines(c.selection, p, client, scroll, c.pos, c.last), c.expected) << c.id;
}

// Where the view scrolls for a zoom step (its anchor stays under the same view pixel) and to
// show the label (whole where the view holds it, from its start where it does not).
TEST(SurfaceGeometry, TheViewKeepsItsAnchorOrShowsTheLabel)
{
    // Each row gives the scroll, the anchor's offset in the view, and the zoom before and after.
    const struct {
        const char *id;
        int scroll;
        double anchor, before, after;
        int expected;
    } anchored[] = {
        {"twice the zoom: the centre's point doubles", 1000, 200, 1, 2, 2200},
        {"half the zoom, the pointer near the left", 1000, 50, 2, 1, 475},
        {"the same zoom: the view stays", 1234, 300, 1.5, 1.5, 1234},
        {"no zoom before: the view stays", 700, 300, 0, 1.5, 700},
        {"from the start, anchored at the left edge: still the start", 0, 0, 1, 3, 0},
    };
    // The point under the anchor is scaled by after / before and the anchor taken off again: (1000
    // + 200) · 2 - 200 = 2200, and (1000 + 50) / 2 - 50 = 475. A previous zoom of 0 leaves the
    // scroll alone.
    for (const auto &c : anchored)
        EXPECT_EQ(AnchoredScroll(c.scroll, c.anchor, c.before, c.after), c.expected) << c.id;

    // Each row gives the label's start and end pixels and the view's length.
    const struct {
        const char *id;
        int start, end, view;
        int expected;
    } label[] = {
        {"the label and its offset fit: from the surface's start", 47, 600, 800, 0},
        {"the label fits, its offset does not: its far edge at the view's", 500, 1200, 800, 400},
        {"the label fits exactly", 500, 1300, 800, 500},
        {"a label longer than the view: from its start", 47, 3000, 800, 47},
        {"a label left of the surface's start that fits: from the start", -30, 500, 800, -30},
    };
    // When the end fits the view the result is 0, or the start when the start is negative. A 700
    // px label ending at 1200 scrolls to 1200 - 800 = 400. A label longer than the view scrolls to
    // its start.
    for (const auto &c : label)
        EXPECT_EQ(LabelScroll(c.start, c.end, c.view), c.expected) << c.id;

    // Each row gives the current scroll, the label's start and end, and the view's length.
    const struct {
        const char *id;
        int scroll, start, end, view;
        int expected;
    } whole[] = {
        {"the label whole where the view is: it stays", 100, 150, 700, 800, 100},
        {"its start cut: back to its start", 200, 150, 700, 800, 150},
        {"its end cut: on to its end", 0, 300, 1000, 800, 200},
        {"the label as long as the view: at its start", 40, 100, 900, 800, 100},
        {"a label longer than the view: the scroll as it was", 400, 100, 1200, 800, 400},
    };
    // A label already inside [scroll, scroll + view] keeps the scroll. A cut start scrolls to the
    // start, and a cut end scrolls to end - view, so 1000 - 800 = 200. A label as long as the view
    // or longer keeps the scroll as it was.
    for (const auto &c : whole)
        EXPECT_EQ(ScrollShowingWhole(c.scroll, c.start, c.end, c.view), c.expected) << c.id;

    // The pixels that cover a 50 x 24 mm label 4 mm, 2 mm in, at 300 DPI: 47.2 px to 637.8 px.
    EXPECT_EQ(LabelPixels(Mm(4), Mm(2), Mm(50), Mm(24), PixelsPerMm(300, 1)), QRect(QPoint(47, 23), QPoint(637, 307)));
    // A scale of 0 covers no pixels, so the rectangle is empty.
    EXPECT_EQ(LabelPixels(Mm(4), Mm(2), Mm(50), Mm(24), 0), QRect());
}

// A step by key or command is anchored at the view's centre while the label covers it; from a
// view where the label lies beside the centre, at the label's point nearest to the centre.
TEST(SurfaceGeometry, AKeyZoomIsAnchoredAtTheCentreOrTheLabelNearestToIt)
{
    // The view's centre is (400, 300).
    const QRect view(0, 0, 800, 600);
    const struct {
        const char *id;
        QRect label;
        QPointF expected;
    } cases[] = {
        {"the label covers the view", QRect(-500, -400, 3000, 2000), QPointF(400, 300)},
        {"a long label fitted at the top: its bottom edge under the centre", QRect(20, 20, 760, 120),
         QPointF(400, 140)},
        {"a small label at the top left: its bottom right corner", QRect(20, 20, 200, 100), QPointF(220, 120)},
        {"the label out of view: the centre", QRect(900, 700, 100, 100), QPointF(400, 300)},
        {"the label partly in view at the right: the part in view", QRect(700, 250, 400, 100), QPointF(700, 300)},
    };
    // The expectations fit the centre pulled to the nearest point of the label's part in view,
    // using x + width and y + height for the far edges. For example, 220, 120 and 140 come from 20
    // + 200, 20 + 100 and 20 + 120. A label entirely outside the view leaves the centre.
    for (const auto &c : cases)
        EXPECT_EQ(ViewZoomAnchor(view, c.label), c.expected) << c.id;
}
