#pragma once
// What the PDF417 tests check our symbols with: zxing-cpp reading a rendered image, and
// libzint building the same symbol for a module-by-module comparison.
#include "barcode/pdf417/BarcodePDF417.h"

#include <QByteArray>
#include <QImage>
#include <string>
#include <vector>

namespace pdf417test {

// The packed module image as pixels (moduleWidth x rowHeight per module) inside a white
// quiet zone of `quiet` modules.
QImage RenderModules(const TbcBarcode2DBase &symbol, int moduleWidth = 2, int rowHeight = 6, int quiet = 2);
// The encoder's own drawing (at its rotation) on a white image with a quiet zone.
QImage RenderDrawn(const TbcBarcode2DBase &symbol, int quietPixels = 8);

struct TDecoded {
    bool Valid = false;
    QByteArray Bytes; // the data bytes as read (ECI not applied)
    std::string Text; // the text after the reader applied ECI / its default charset
    std::string EcLevel;
};
TDecoded Decode(const QImage &image);

// The module matrix as rows of '1' and '0'.
std::vector<std::string> ModuleRows(const TbcBarcode2DBase &symbol);

struct TZintSymbol {
    bool Ok = false;
    std::string Error;
    std::vector<std::string> Rows; // rows of '1' and '0'
};
// libzint's PDF417 of `data` (binary input mode) with the security level, data columns
// and rows forced (0 leaves one to zint).
TZintSymbol ZintPDF417(const QByteArray &data, int securityLevel, int columns, int rows);

} // namespace pdf417test
