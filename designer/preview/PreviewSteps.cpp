/*
 * Computes the preview's page count, its fixed zoom ladder and the fit percentage from paper size,
 * rotation and resolution.
 */
#include "designer/preview/PreviewSteps.h"

#include <algorithm>
#include <utility>

qint64 PreviewPageCount(qint64 copies, qint64 records, int rows, int columns)
{
    if (copies <= 0 || records <= 0)
        return 0;
    // Rows or columns of 0 would divide by zero. A 2 by 2 layout with 3 copies of 5 records gives
    // (15 + 3) / 4 = 4 pages.
    const qint64 perPage = std::max<qint64>(qint64(rows) * columns, 1);
    // Both counts come from 32-bit edits, so the product stays far below the 64-bit limit.
    return (copies * records + perPage - 1) / perPage;
}

int PreviewZoomIn(int scale)
{
    // Scale 190 steps to 200, 200 steps to 220, and 390 would reach 410 but is capped at 400.
    scale += scale < 200 ? 10 : 20;
    return std::min(scale, 400);
}

int PreviewZoomOut(int scale)
{
    scale -= scale < 200 ? 10 : 20;
    scale = std::max(scale, 20);
    // The snap applies only on the way out: 106 steps to 96 and snaps to 100, while 105 stays at
    // 95.
    if (scale >= 96 && scale <= 104)
        scale = 100;
    return scale;
}

std::optional<int> PreviewFitScale(TFixed paperWidth, TFixed paperHeight, int rotateAngle, int printerDpi,
                                   int documentDpi, int areaWidth, int areaHeight)
{
    const int dpi = printerDpi > 0 ? printerDpi : documentDpi;
    if (dpi <= 0)
        return std::nullopt;
    const double q = dpi / 25.4;
    int pw = MmToPixelsF(paperWidth, q);
    int ph = MmToPixelsF(paperHeight, q);
    if (rotateAngle == 1 || rotateAngle == 3)
        std::swap(pw, ph);
    if (pw <= 0 || ph <= 0)
        return std::nullopt;
    const double fit = std::min(double(areaHeight - 20) / ph, double(areaWidth - 20) / pw);
    // Rounded half to even, then held at 1 so that a tiny fit, or a negative one from an area
    // under 20 pixels, still shows.
    return std::max(static_cast<int>(RoundHalfEven(100 * fit)), 1);
}
