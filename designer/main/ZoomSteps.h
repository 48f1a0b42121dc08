#pragma once
// The zoom arithmetic of the main window as pure functions: fitting the label into the
// visible design area, one step in or out, the presets of the status bar's menu. A result
// that the surface could not use (no positive zoom) comes back empty, and the caller keeps
// the zoom it has.
//
// The steps count in whole percent, the unit the status bar shows and the label file keeps:
// a hundredth added in floating point over and over drifts past the limits (300 steps from
// 500 % land just under 800 % and one more shows 801 %).
#include <QString>
#include <optional>

#include "engine/foundation/Fixed.h"

constexpr int kZoomMinPercent = 20;
constexpr int kZoomMaxPercent = 800;
constexpr double kFitZoomMax = 1.5;

// The zoom at which the label with its offsets fills a box of that many pixels less 50 on
// each side, at most 1.5. Computed in single precision, as the stored percentages of
// existing label files were. Empty when the box is 50 pixels or less, or the label has no
// extent.
std::optional<double> FitZoom(TFixed width, TFixed left, TFixed height, TFixed top, int dpi, int boxWidth,
                              int boxHeight);
// One step in or out as the whole percentage it leads to: one more (or one less) than the
// percentage shown, never past 800 % in nor below 20 % out, so a fitted zoom between two
// whole percentages lands on one. Empty when the zoom is already at that limit or beyond it
// (a fitted label below 20 % only zooms in).
std::optional<int> ZoomInStep(double zoom);
std::optional<int> ZoomOutStep(double zoom);
// The percentage a document's stored zoom is shown at: at most 800 %; empty (fit the label)
// for 0 and for a value that is no zoom at all.
std::optional<int> StoredZoomPercent(int zoomRate);
// A preset caption ("80%") as a percentage; 200 for a caption that is not a number.
int PresetZoomPercent(const QString &caption);
// The whole percentage a document keeps for a zoom factor.
int ZoomPercent(double zoom);
