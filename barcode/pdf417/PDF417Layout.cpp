#include "barcode/pdf417/PDF417Layout.h"

#include "barcode/pdf417/PDF417ReedSolomon.h"

#include <algorithm>
#include <cmath>

namespace PDF417 {

namespace {

int HighestLevelFitting(int room)
{
    int level = kMaxErrorLevel;
    while (level > 0 && ErrorCodewordCount(level) > room)
        --level;
    return level;
}

void RowsFromColumns(int e, TLayout &l)
{
    l.Rows = std::max((e - 1) / l.Columns + 1, kMinRows);
    if (l.Rows > kMaxRows) {
        l.Rows = kMaxRows;
        l.Columns = (e - 1) / kMaxRows + 1;
    }
}

void ColumnsFromRows(int e, TLayout &l)
{
    l.Columns = (e - 1) / l.Rows + 1;
    if (l.Columns > kMaxColumns) {
        l.Columns = kMaxColumns;
        l.Rows = (e - 1) / kMaxColumns + 1;
    }
}

// Columns for a symbol whose height / width comes near the aspect ratio, with rows drawn
// `y` times as high as a module is wide; 17 modules per codeword and 69 for the start,
// stop and row-indicator columns.
int ColumnsForAspect(double ratio, int codewords, double y)
{
    const double b = 73.0 * ratio - 4.0;
    const double v = (-b + std::sqrt(b * b + 68.0 * ratio * codewords * y)) / (34.0 * ratio) + 0.5;
    if (!(v >= kMinColumns)) // also a NaN from odd pixel sizes
        return kMinColumns;
    if (v >= kMaxColumns)
        return kMaxColumns;
    return int(v);
}

} // namespace

int RequestedErrorLevel(PDF417ErrorCorrection correction, int dataCount)
{
    int level;
    if (correction == PDF417ErrorCorrection::AutoCorr) {
        level = dataCount <= 40 ? 2 : dataCount <= 160 ? 3 : dataCount <= 320 ? 4 : 5;
    } else {
        level = std::clamp(int(correction) - int(PDF417ErrorCorrection::Level0), 0, kMaxErrorLevel);
    }
    return std::min(level, HighestLevelFitting(kMaxCodewords - dataCount));
}

TLayout ChooseLayout(int dataCount, const TLayoutRequest &request)
{
    TLayout l;
    l.AspectRatio = request.AspectRatio;
    const int level = RequestedErrorLevel(request.ErrorCorrection, dataCount);
    const int needed = dataCount + ErrorCodewordCount(level);
    l.Columns = std::clamp(request.Columns, kMinColumns, kMaxColumns);
    l.Rows = std::clamp(request.Rows, kMinRows, kMaxRows);

    int e;
    if (request.Columns != 0 && request.Rows != 0) {
        e = l.Columns * l.Rows;
        if (e <= kMaxCodewords && e < needed) {
            ColumnsFromRows(needed, l);
            e = l.Columns * l.Rows;
        }
    } else {
        if (!(l.AspectRatio >= kMinAspectRatio))
            l.AspectRatio = kMinAspectRatio;
        else if (l.AspectRatio > kMaxAspectRatio)
            l.AspectRatio = kMaxAspectRatio;
        const double y = request.PixelWidth == 0 ? 3.0 : double(request.PixelHeight) / request.PixelWidth;
        l.Columns = ColumnsForAspect(l.AspectRatio, needed, y);
        RowsFromColumns(needed, l);
        e = l.Columns * l.Rows;
    }
    if (e > kMaxCodewords) {
        // The largest grids of 928 places, the narrower one for symbols that were narrow.
        if (l.Columns < 22) {
            l.Columns = 16;
            l.Rows = 58;
        } else {
            l.Columns = 29;
            l.Rows = 32;
        }
        e = kMaxCodewords;
    }
    l.ErrorLevel = HighestLevelFitting(e - dataCount);
    return l;
}

} // namespace PDF417
