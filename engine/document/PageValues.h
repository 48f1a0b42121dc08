#pragma once
// The page values of a label document that every drawing divides or multiplies by: dots
// per inch, paper and label sizes, offsets, gaps, rows and columns. A label file or a
// request with values outside these ranges is refused before it changes a document, so
// no print, preview or text fitting divides by zero or overflows.
#include "engine/foundation/Fixed.h"

class TXmlNode;

// Finer than any label printer or screen; a label at this resolution still fits pixel
// coordinates in an int.
constexpr int kMaxPageDpi = 2400;
// Ten metres: longer than any label roll or sheet a printer feeds.
constexpr TFixed kMaxPageLength = TFixed::FromInt(10000);
// Labels across or down one page.
constexpr int kMaxPageLabels = 1000;
// Characters a serial number is padded to, as the serial number editor allows.
constexpr int kMaxSerialLength = 999;

struct TPageValues {
    int DPI = 300;
    TFixed PaperWidth, PaperHeight, Width, Height; // 0 to kMaxPageLength
    TFixed Left, Top, ColumnMargin, RowMargin;     // either sign, up to kMaxPageLength
    int RowCount = 1, ColumnCount = 1;             // 0 to kMaxPageLabels (0 prints nothing)
};

// Raises EAppError naming the first value outside its range, with the range.
void CheckPageValues(const TPageValues &values);

// The values of a label file's items and serial numbers that size what a load builds: an
// item's place and size within the paper's bound either way (items may be drawn from
// right to left), a serial number's length within the editor's range. Raises EAppError
// naming the first value outside its range; `root` is the file's root element.
void CheckItemAndSerialValues(const TXmlNode &root);
