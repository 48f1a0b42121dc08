#pragma once
// The preview window's arithmetic as pure functions: how many pages a run fills, the
// display scale's steps and the scale that fits a page into the page area.
#include <QtGlobal>
#include <optional>

#include "engine/foundation/Fixed.h"

// Pages of a run: ceil(copies x records / labels per page), in 64 bits. Counts below 0
// give no pages; a layout without labels counts as one label a page.
qint64 PreviewPageCount(qint64 copies, qint64 records, int rows, int columns);

// +10 below 200, else +20; at most 400.
int PreviewZoomIn(int scale);
// -10 below 200, else -20; at least 20; 96 to 104 snap to 100.
int PreviewZoomOut(int scale);

// The percentage at which the paper (turned for rotation 1 and 3), rendered at the
// printer's horizontal resolution, fits the page area less 20 pixels. A printer without a
// resolution counts at the document's DPI. Empty for a paper without extent; at least 1.
std::optional<int> PreviewFitScale(TFixed paperWidth, TFixed paperHeight, int rotateAngle, int printerDpi,
                                   int documentDpi, int areaWidth, int areaHeight);
