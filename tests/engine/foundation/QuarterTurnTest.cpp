// Quarter turns of rectangles and points inside an area, and the combining of turn codes.
#include <gtest/gtest.h>

#include "engine/foundation/QuarterTurn.h"

#include <climits>

namespace {

TEST(QuarterTurn, AddQuarterTurnsCombinesModuloFour)
{
    struct TCase {
        int a, b, expected;
    };
    const TCase cases[] = {{0, 0, 0},
                           {3, 2, 1},
                           {1, 1, 2},
                           {3, 3, 2},
                           {2, 2, 0},
                           {0, 3, 3},
                           // a sum that would overflow 32 bits stays well defined
                           {INT_MAX, INT_MAX, static_cast<int>((2LL * INT_MAX) % 4)}};
    for (const TCase &c : cases)
        EXPECT_EQ(AddQuarterTurns(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

TEST(QuarterTurn, RectangleInAreaByTurn)
{
    // A 100 × 50 area; turn 1 gives an area 50 wide and 100 high.
    struct TCase {
        int turn;
        TPixelRect expected;
    };
    const TCase cases[] = {
        {0, {10, 20, 30, 40}}, {1, {20, 70, 40, 90}}, {2, {70, 10, 90, 30}},
        {3, {10, 10, 30, 30}}, {4, {10, 20, 30, 40}}, {-1, {10, 20, 30, 40}},
    };
    for (const TCase &c : cases) {
        TPixelRect r{10, 20, 30, 40};
        RotateRectInArea(r, 100, 50, c.turn);
        EXPECT_EQ(r, c.expected) << "turn " << c.turn;

        TPixelRectF f{10, 20, 30, 40};
        RotateRectFInArea(f, c.turn, 100, 50);
        EXPECT_EQ(f, (TPixelRectF{float(c.expected.Left), float(c.expected.Top), float(c.expected.Right),
                                  float(c.expected.Bottom)}))
            << "float, turn " << c.turn;
    }
}

TEST(QuarterTurn, PointInAreaByTurn)
{
    struct TCase {
        int turn;
        QPoint expected;
    };
    const TCase cases[] = {{0, {10, 20}}, {1, {20, 90}}, {2, {90, 30}}, {3, {30, 10}}, {7, {10, 20}}};
    for (const TCase &c : cases) {
        QPoint p(10, 20);
        RotatePointInArea(p, 100, 50, c.turn);
        EXPECT_EQ(p, c.expected) << "turn " << c.turn;
    }
}

// Turning a rectangle and turning its corners must agree, four quarter turns must give the
// rectangle back, and an ordered rectangle must stay ordered: the print loop relies on all three.
TEST(QuarterTurn, TurnsAreConsistentAndCloseAfterFour)
{
    const TPixelRect rects[] = {{0, 0, 100, 50}, {10, 20, 30, 40}, {-5, 3, 7, 60}, {99, 1, 100, 2}};
    for (const TPixelRect &start : rects) {
        for (int turn = 1; turn <= 3; ++turn) {
            TPixelRect r = start;
            RotateRectInArea(r, 100, 50, turn);
            EXPECT_LT(r.Left, r.Right);
            EXPECT_LT(r.Top, r.Bottom);
            QPoint a(start.Left, start.Top), b(start.Right, start.Bottom);
            RotatePointInArea(a, 100, 50, turn);
            RotatePointInArea(b, 100, 50, turn);
            EXPECT_EQ(r.Left, std::min(a.x(), b.x()));
            EXPECT_EQ(r.Right, std::max(a.x(), b.x()));
            EXPECT_EQ(r.Top, std::min(a.y(), b.y()));
            EXPECT_EQ(r.Bottom, std::max(a.y(), b.y()));
        }
        // Each quarter turn swaps the area's sides.
        TPixelRect r = start;
        int W = 100, H = 50;
        for (int i = 0; i < 4; ++i) {
            RotateRectInArea(r, W, H, 1);
            std::swap(W, H);
        }
        EXPECT_EQ(r, start);
        TPixelRect half = start;
        RotateRectInArea(half, 100, 50, 2);
        RotateRectInArea(half, 100, 50, 2);
        EXPECT_EQ(half, start);
        TPixelRect there = start;
        RotateRectInArea(there, 100, 50, 1);
        RotateRectInArea(there, 50, 100, 3);
        EXPECT_EQ(there, start);
    }
}

} // namespace
