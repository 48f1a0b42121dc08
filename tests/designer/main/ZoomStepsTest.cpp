// The main window's zoom arithmetic: the fit, the steps and their limits, the presets.
#include <algorithm>
#include <gtest/gtest.h>

#include "designer/main/ZoomSteps.h"
#include "designer/surface/SurfaceGeometry.h"

namespace {

// Turns the cases' millimetre figures into the fixed-point values the zoom functions take.
TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

} // namespace

TEST(ZoomSteps, FitTakesTheSmallerSideCappedAndNeverUnusable)
{
    struct {
        const char *id;
        double width, left, height, top;
        int dpi, boxWidth, boxHeight;
        std::optional<double> expected;
    } cases[] = {
        // wpx 638, hpx 307: 775 / 638 against 538 / 307, in single precision.
        {"50 x 24 mm, offsets 4 and 2, 300 DPI", 50, 4, 24, 2, 300, 825, 588, double(775.0f / 638.0f)},
        {"a tiny label stops at 1.5", 10, 0, 10, 0, 300, 825, 588, 1.5},
        {"a huge label has no lower bound", 5000, 0, 100, 0, 300, 825, 588, double(775.0f / 59055.0f)},
        {"box of 50 px: keep the zoom", 50, 0, 24, 0, 300, 50, 588, std::nullopt},
        {"box narrower than 50 px", 50, 0, 24, 0, 300, 20, 588, std::nullopt},
        {"label without width", 0, 0, 24, 0, 300, 825, 588, std::nullopt},
        {"DPI 0", 50, 0, 24, 0, 0, 825, 588, std::nullopt},
    };
    // A case expecting no zoom (a box of 50 px or less, no width, no DPI) must get nullopt; the
    // others must match in value. The huge label's 5000 mm at 300 DPI is 59055 px, so 775 / 59055
    // comes out near 0.013.
    for (const auto &c : cases) {
        const auto z = FitZoom(Mm(c.width), Mm(c.left), Mm(c.height), Mm(c.top), c.dpi, c.boxWidth, c.boxHeight);
        ASSERT_EQ(z.has_value(), c.expected.has_value()) << c.id;
        if (z) {
            EXPECT_DOUBLE_EQ(*z, *c.expected) << c.id;
        }
    }
}

TEST(ZoomSteps, TheWorkedFitGivesItsPercentAndSurface)
{
    // The first fit case again: 775 / 638 is the smaller ratio, about 1.2147, so the width
    // decides.
    const double z = *FitZoom(Mm(50), Mm(4), Mm(24), Mm(2), 300, 825, 588);
    EXPECT_NEAR(z, 1.2147, 1e-4);
    // 1.2147 shows as 121 %.
    EXPECT_EQ(ZoomPercent(z), 121);
    EXPECT_EQ(SurfaceSizeRequest(Mm(4), Mm(50), Mm(2), Mm(24), 300, z), QSize(1492, 1090));
}

TEST(ZoomSteps, StepsStayWithinTheirLimits)
{
    struct {
        const char *id;
        double zoom;
        std::optional<int> in, out;
    } cases[] = {
        {"from 100 %", 1.0, 101, 99},
        {"at 20 % only in", 0.2, 21, std::nullopt},
        {"below 20 % after a fit", 0.1, 11, std::nullopt},
        {"at 800 % only out", 8.0, std::nullopt, 799},
        {"a fit between two percentages lands on one", 0.7234, 73, 71},
        {"a hair above 20 % steps out to it", 0.2049, 21, 20},
        {"a hair under 800 % steps in to it", 7.9951, 800, 799},
        {"20 % as floating-point steps left it", 0.1999999999999993, 21, std::nullopt},
        {"801 % as floating-point steps left it", 8.0099999999999, std::nullopt, 800},
    };
    // As the cases show, a step moves one whole percent from the zoom's rounded percentage and
    // stops at 20 % and 800 %. 0.2049 rounds to 20, so out stays at 20. Below 20 % only zooming in
    // is offered.
    for (const auto &c : cases) {
        EXPECT_EQ(ZoomInStep(c.zoom), c.in) << c.id;
        EXPECT_EQ(ZoomOutStep(c.zoom), c.out) << c.id;
    }
}

// Held down from every preset of the menu and from fitted zooms, the steps end exactly at
// 800 % and at 20 % (a fit below 20 % does not zoom out), one whole percent a step.
TEST(ZoomSteps, HeldStepsEndExactlyAtTheLimits)
{
    const double starts[] = {5.0, 4.0,   3.0, 2.0, 1.5, 1.2, 1.0, 0.8, 0.6, 0.5, 0.7234, double(775.0f / 638.0f),
                             0.1, 0.0123};
    for (const double start : starts) {
        SCOPED_TRACE(start);
        double zoom = start;
        int steps = 0;
        // Repeats each step until it returns nullopt; the bound of 1000 stops a loop that would
        // never end.
        while (const auto percent = ZoomInStep(zoom)) {
            zoom = *percent / 100.0;
            ASSERT_LT(++steps, 1000);
        }
        EXPECT_EQ(zoom, 8.0);
        // From 100 %, 700 steps in; from 0.0123, which rounds to 1 %, none out, and the zoom stays
        // where it was.
        EXPECT_EQ(steps, 800 - ZoomPercent(start));

        zoom = start;
        steps = 0;
        while (const auto percent = ZoomOutStep(zoom)) {
            zoom = *percent / 100.0;
            ASSERT_LT(++steps, 1000);
        }
        EXPECT_EQ(zoom, start < 0.2 ? start : 0.2);
        EXPECT_EQ(steps, std::max(ZoomPercent(start) - 20, 0));
    }
}

TEST(ZoomSteps, AStoredZoomIsShownWithinTheLimit)
{
    struct {
        int zoomRate;
        std::optional<int> shown;
    } cases[] = {{100, 100}, {800, 800}, {801, 800}, {2000, 800}, {7, 7}, {0, std::nullopt}, {-5, std::nullopt}};
    // Above 800 the zoom is cut to 800, while 7 stays as it is. Zero and negative values show
    // nothing.
    for (const auto &c : cases)
        EXPECT_EQ(StoredZoomPercent(c.zoomRate), c.shown) << c.zoomRate;
}

TEST(ZoomSteps, PresetCaptionsReadAsPercentages)
{
    struct {
        const char *caption;
        int expected;
    } cases[] = {{"80%", 80}, {"500%", 500}, {"%50%", 50}, {"abc", 200}, {"", 200}};
    // A leading percent sign is ignored, and a caption that reads as no number gives 200.
    for (const auto &c : cases)
        EXPECT_EQ(PresetZoomPercent(QString::fromUtf8(c.caption)), c.expected) << c.caption;
}
