#include "designer/main/ZoomSteps.h"

#include <algorithm>

#include "engine/foundation/Utils.h"

std::optional<double> FitZoom(TFixed width, TFixed left, TFixed height, TFixed top, int dpi, int boxWidth,
                              int boxHeight)
{
    const int wpx = MmToPixels(width + left, dpi);
    const int hpx = MmToPixels(height + top, dpi);
    if (wpx <= 0 || hpx <= 0 || boxWidth <= 50 || boxHeight <= 50)
        return std::nullopt;
    const float zx = static_cast<float>(boxWidth - 50) / static_cast<float>(wpx);
    const float zy = static_cast<float>(boxHeight - 50) / static_cast<float>(hpx);
    const float z = std::min(zx, zy);
    return std::min(static_cast<double>(z), kFitZoomMax);
}

std::optional<double> ZoomInStep(double zoom)
{
    if (zoom >= kZoomMax)
        return std::nullopt;
    return zoom + kZoomStep;
}

std::optional<double> ZoomOutStep(double zoom)
{
    if (zoom <= kZoomMin)
        return std::nullopt;
    return zoom - kZoomStep;
}

int PresetZoomPercent(const QString &caption)
{
    QString digits = caption;
    digits.remove(QLatin1Char('%'));
    return StrToIntDef(digits, 200);
}

int ZoomPercent(double zoom)
{
    return static_cast<int>(RoundHalfEven(zoom * 100));
}
