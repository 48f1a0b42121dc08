// The preview's arithmetic: page counts, the scale's steps and the fit.
#include <gtest/gtest.h>

#include "designer/preview/PreviewSteps.h"

// Each case pins a page count; e.g. 7 records on a 2 x 2 grid fill two pages, and a grid with 0
// rows counts as one label a page, so 2 copies of 2 records give 4.
TEST(PreviewSteps, PageCounts)
{
    struct {
        const char *id;
        // These are 64-bit, as the last case needs 9999 x 100000000 pages.
        qint64 copies, records;
        int rows, columns;
        qint64 expected;
    } cases[] = {
        {"7 records on 2 x 2", 1, 7, 2, 2, 2},
        {"one label a page", 3, 5, 1, 1, 15},
        {"copies fill pages too", 3, 3, 2, 2, 3},
        {"nothing left to print", 1, 0, 2, 2, 0},
        {"no labels on the page counts as one", 2, 2, 0, 3, 4},
        {"past 32 bits", 9999, 100000000, 1, 1, 999900000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PreviewPageCount(c.copies, c.records, c.rows, c.columns), c.expected) << c.id;
}

// Steps are 10 below 200 and 20 from 200, capped at 400. Zooming out from 114 lands on 104, which
// is expected snapped to 100, and from 10 both directions expect 20.
TEST(PreviewSteps, ScaleSteps)
{
    struct {
        const char *id;
        int from;
        int in, out;
    } cases[] = {
        {"below 200 by ten", 190, 200, 180}, {"from 200 by twenty", 200, 220, 180},
        {"at the top", 400, 400, 380},       {"a preset above the top", 500, 400, 480},
        {"104 snaps to 100", 114, 124, 100}, {"96 snaps to 100", 106, 116, 100},
        {"the bottom", 10, 20, 20},          {"at 180", 180, 190, 170},
    };
    // Both directions start from the same scale, so each expectation is one step from `from`.
    for (const auto &c : cases) {
        EXPECT_EQ(PreviewZoomIn(c.from), c.in) << c.id;
        EXPECT_EQ(PreviewZoomOut(c.from), c.out) << c.id;
    }
}

TEST(PreviewSteps, FitScale)
{
    // Paper sizes are written as millimetre doubles and passed on as TFixed.
    const auto mm = [](double v) { return TFixed::FromDouble(v); };
    struct {
        const char *id;
        double paperWidth, paperHeight;
        int rotate, printerDpi, documentDpi, areaWidth, areaHeight;
        // Empty when the paper has no extent; otherwise a percentage, at least 1 even for a 10 x
        // 10 area.
        std::optional<int> expected;
    } cases[] = {
        // 100 x 50 mm at 254 DPI: 1000 x 500 px; min(480/500, 980/1000) = 0.96.
        {"landscape paper", 100, 50, 0, 254, 300, 1000, 500, 96},
        // turned: 500 x 1000 px; min(480/1000, 980/500) = 0.48.
        {"turned by 90 degrees", 100, 50, 1, 254, 300, 1000, 500, 48},
        {"turned by 270 degrees", 100, 50, 3, 254, 300, 1000, 500, 48},
        {"printer without resolution: the document DPI", 100, 50, 0, 0, 254, 1000, 500, 96},
        {"paper without extent", 0, 50, 0, 254, 300, 1000, 500, std::nullopt},
        {"a tiny area still shows something", 100, 50, 0, 254, 300, 10, 10, 1},
    };
    // A printer DPI of 0 falls back to the document DPI, as the fourth case expects.
    for (const auto &c : cases)
        EXPECT_EQ(PreviewFitScale(mm(c.paperWidth), mm(c.paperHeight), c.rotate, c.printerDpi, c.documentDpi,
                                  c.areaWidth, c.areaHeight),
                  c.expected)
            << c.id;
}
