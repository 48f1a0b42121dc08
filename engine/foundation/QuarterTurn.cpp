#include "engine/foundation/QuarterTurn.h"

#include <QtGlobal>

namespace {

// One formula for both rectangle types, so the integer and float turns can never drift apart.
template <typename TRectType, typename TValue> void TurnRect(TRectType &r, TValue W, TValue H, int turn)
{
    const TRectType in = r;
    switch (turn) {
    case 1:
        r = {in.Top, W - in.Right, in.Bottom, W - in.Left};
        break;
    case 2:
        r = {W - in.Right, H - in.Bottom, W - in.Left, H - in.Top};
        break;
    case 3:
        r = {H - in.Bottom, in.Left, H - in.Top, in.Right};
        break;
    default:
        break;
    }
}

} // namespace

int AddQuarterTurns(int a, int b)
{
    // Summed in 64 bits: codes read from a file may be anything, and the sum must not overflow.
    return static_cast<int>((static_cast<qint64>(a) + b) % 4);
}

void RotateRectInArea(TPixelRect &rect, int W, int H, int turn)
{
    TurnRect(rect, W, H, turn);
}

void RotateRectFInArea(TPixelRectF &rect, int turn, float W, float H)
{
    TurnRect(rect, W, H, turn);
}

void RotatePointInArea(QPoint &point, int W, int H, int turn)
{
    const int x = point.x();
    const int y = point.y();
    switch (turn) {
    case 1:
        point = QPoint(y, W - x);
        break;
    case 2:
        point = QPoint(W - x, H - y);
        break;
    case 3:
        point = QPoint(H - y, x);
        break;
    default:
        break;
    }
}
