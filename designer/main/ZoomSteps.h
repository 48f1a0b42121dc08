#pragma once
// The zoom arithmetic of the main window as pure functions: fitting the label into the
// visible design area, one step in or out, the presets of the status bar's menu. A result
// that the surface could not use (no positive zoom) comes back empty, and the caller keeps
// the zoom it has.
#include <QString>
#include <optional>

#include "engine/foundation/Fixed.h"

constexpr double kZoomMin = 0.2;
constexpr double kZoomMax = 8;
constexpr double kZoomStep = 0.01;
constexpr double kFitZoomMax = 1.5;

// The zoom at which the label with its offsets fills a box of that many pixels less 50 on
// each side, at most 1.5. Computed in single precision, as the stored percentages of
// existing label files were. Empty when the box is 50 pixels or less, or the label has no
// extent.
std::optional<double> FitZoom(TFixed width, TFixed left, TFixed height, TFixed top, int dpi, int boxWidth,
                              int boxHeight);
// One step in (below 8) or out (above 0.2); empty when the limit is reached.
std::optional<double> ZoomInStep(double zoom);
std::optional<double> ZoomOutStep(double zoom);
// A preset caption ("80%") as a percentage; 200 for a caption that is not a number.
int PresetZoomPercent(const QString &caption);
// The whole percentage a document keeps for a zoom factor.
int ZoomPercent(double zoom);
