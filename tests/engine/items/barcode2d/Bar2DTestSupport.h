#pragma once
// Rendering and reading helpers for the two-dimensional barcode item's tests: the item
// drawn on a screen image or printed on an image that stands for a printer page, the
// symbol read back by zxing-cpp, and the module grid sampled from the pixels.
#include <QImage>
#include <QRect>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "engine/foundation/Fixed.h"

// Millimetres in test failures.
inline void PrintTo(const TFixed &value, std::ostream *os)
{
    *os << value.ToDouble() << " mm";
}

class TLabelBar2D;
class TLabelPrint;
class TbcBarcode2DBase;

namespace bar2dtest {

// Printer pixels per millimetre of the test "printer": 300 dots per inch.
constexpr double kPrinterDx = 300 / 25.4;

using TGrid = std::vector<std::string>; // one string of '1' (dark) and '0' per row

// The document's label area at its DPI, white, with the item drawn at offset (xOff, yOff).
QImage DrawOnScreen(TLabelPrint &doc, TLabelBar2D &item, TFixed xOff = {}, TFixed yOff = {});
// The paper, turned by `turns` quarter turns, with the item printed at dx = dy = 300 / 25.4.
QImage PrintOnPage(TLabelPrint &doc, TLabelBar2D &item, int turns, TFixed xOff = {}, TFixed yOff = {});

struct TRead {
    bool valid = false;
    QString text;
    std::string format;
    std::string ecLevel;
};
// Reads the one barcode of the image (with a quarter of its size around it), any 2D
// format, any direction.
TRead Decode(const QImage &image);

// The smallest rectangle holding every dark pixel (empty when there is none).
QRect DarkBounds(const QImage &image);
// Whether any pixel is mostly red (an error message) or black-ish.
bool HasRedPixels(const QImage &image);
bool HasBlackPixels(const QImage &image);

// The symbol's modules from the encoder, and as sampled at module centres of `area`.
TGrid Modules(const TbcBarcode2DBase &symbol);
TGrid Sample(const QImage &image, const QRect &area, int rows, int columns);
// The grid turned counter-clockwise by `turns` quarter turns.
TGrid TurnCounterClockwise(TGrid grid, int turns);

} // namespace bar2dtest
