// The main window's zoom arithmetic: the fit, the steps and their limits, the presets.
#include <gtest/gtest.h>

#include "designer/main/ZoomSteps.h"
#include "designer/surface/SurfaceGeometry.h"

namespace {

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
    const double z = *FitZoom(Mm(50), Mm(4), Mm(24), Mm(2), 300, 825, 588);
    EXPECT_NEAR(z, 1.2147, 1e-4);
    EXPECT_EQ(ZoomPercent(z), 121);
    EXPECT_EQ(SurfaceSizeRequest(Mm(4), Mm(50), Mm(2), Mm(24), 300, z), QSize(1492, 1090));
}

TEST(ZoomSteps, StepsStayWithinTheirLimits)
{
    struct {
        const char *id;
        double zoom;
        std::optional<double> in, out;
    } cases[] = {
        {"from 100 %", 1.0, 1.01, 0.99},
        {"at 20 % only in", 0.2, 0.21, std::nullopt},
        {"below 20 % after a fit", 0.1, 0.11, std::nullopt},
        {"at 800 % only out", 8.0, std::nullopt, 7.99},
    };
    for (const auto &c : cases) {
        const auto in = ZoomInStep(c.zoom);
        const auto out = ZoomOutStep(c.zoom);
        ASSERT_EQ(in.has_value(), c.in.has_value()) << c.id;
        ASSERT_EQ(out.has_value(), c.out.has_value()) << c.id;
        if (in) {
            EXPECT_DOUBLE_EQ(*in, *c.in) << c.id;
        }
        if (out) {
            EXPECT_DOUBLE_EQ(*out, *c.out) << c.id;
        }
    }
    EXPECT_EQ(ZoomPercent(*ZoomInStep(1.0)), 101);
}

TEST(ZoomSteps, PresetCaptionsReadAsPercentages)
{
    struct {
        const char *caption;
        int expected;
    } cases[] = {{"80%", 80}, {"500%", 500}, {"%50%", 50}, {"abc", 200}, {"", 200}};
    for (const auto &c : cases)
        EXPECT_EQ(PresetZoomPercent(QString::fromUtf8(c.caption)), c.expected) << c.caption;
}
