/*
 * Works out the main window's zoom numbers: the fit factor from millimetres and DPI, whole-percent
 * steps held to 20 through 800, and stored and preset percentages.
 */
#include "designer/main/ZoomSteps.h"

#include <algorithm>

#include "engine/foundation/Utils.h"

namespace {

// A factor made from a whole percentage (0.2 from 20) reads back a hair off it; that is
// still the limit.
constexpr double kPercentTolerance = 1e-6;

} // namespace

std::optional<double> FitZoom(TFixed width, TFixed left, TFixed height, TFixed top, int dpi, int boxWidth,
                              int boxHeight)
{
    const int wpx = MmToPixels(width + left, dpi);
    const int hpx = MmToPixels(height + top, dpi);
    // The 50 pixels are a margin taken off the box, so a box of 50 or less leaves no room.
    if (wpx <= 0 || hpx <= 0 || boxWidth <= 50 || boxHeight <= 50)
        return std::nullopt;
    // A box of 850 by 650 and a label of 400 by 300 pixels give 2.0 both ways, so 2.0, which the
    // cap turns into 1.5.
    const float zx = static_cast<float>(boxWidth - 50) / static_cast<float>(wpx);
    const float zy = static_cast<float>(boxHeight - 50) / static_cast<float>(hpx);
    const float z = std::min(zx, zy);
    return std::min(static_cast<double>(z), kFitZoomMax);
}

std::optional<int> ZoomInStep(double zoom)
{
    // The test is written negated so that a NaN zoom, which fails every comparison, also gives no
    // step.
    if (!(zoom * 100 < kZoomMaxPercent - kPercentTolerance))
        return std::nullopt;
    // A zoom of 0.4567 shows as 46 and steps in to 47.
    return std::min(ZoomPercent(zoom) + 1, kZoomMaxPercent);
}

std::optional<int> ZoomOutStep(double zoom)
{
    if (!(zoom * 100 > kZoomMinPercent + kPercentTolerance))
        return std::nullopt;
    return std::max(ZoomPercent(zoom) - 1, kZoomMinPercent);
}

std::optional<int> StoredZoomPercent(int zoomRate)
{
    if (zoomRate <= 0)
        return std::nullopt;
    return std::min(zoomRate, kZoomMaxPercent);
}

int PresetZoomPercent(const QString &caption)
{
    QString digits = caption;
    digits.remove(QLatin1Char('%'));
    return StrToIntDef(digits, 200);
}

int ZoomPercent(double zoom)
{
    // Rounds half to even: 0.125 gives 12.5, kept as 12.
    return static_cast<int>(RoundHalfEven(zoom * 100));
}
