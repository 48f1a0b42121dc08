#pragma once
// Helpers for the linear barcode item tests: blank pages to draw on, the item drawn on the
// screen or on a printer page, and zxing-cpp reading what was drawn.
#include <QImage>
#include <ostream>
#include <string>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar1D.h"

// Printer pixels per millimetre of a 300 dpi page.
constexpr double kPrinterDotsPerMm = 300 / 25.4;

// A white page of the document's paper at `dotsPerMm`, turned by `angle` quarter turns as the
// print loop turns it (width and height exchanged for odd turns).
QImage BlankPage(const TLabelPrint &document, double dotsPerMm, int angle);
// The item drawn on a white screen canvas of the paper size at the document's DPI.
QImage DrawOnScreen(TLabelBar1D &item);
// The item printed on a 300 dpi page with the label turned by `angle` quarter turns.
QImage PrintOnPage(TLabelBar1D &item, int angle);

struct TZxingRead {
    bool Found = false;
    std::string Format;
    std::string Text;
    int Orientation = 0;
};
TZxingRead ZxingRead(const QImage &image);

// Dark pixels (grey below 128) inside the rectangle, clipped to the image.
int DarkPixels(const QImage &image, const QRect &rect);

// Rectangles in failure messages as (Left, Top, Right, Bottom).
inline std::ostream &operator<<(std::ostream &out, const TPixelRect &r)
{
    return out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// Millimetres in failure messages.
inline void PrintTo(TFixed value, std::ostream *out)
{
    *out << FixedToStr(value).toStdString() << " mm";
}
