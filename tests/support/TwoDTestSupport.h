#pragma once
// Helpers of the two-dimensional barcode tests: a symbol with a hand-made module image,
// rendering onto a white image with a quiet zone, and decoding with zxing-cpp and zbarimg.
#include "barcode/twod/Barcode2DBase.h"

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>
#include <vector>

namespace twodtest {

// A base object whose module image the test sets directly.
class TFixedSymbol : public TbcBarcode2DBase {
public:
    TFixedSymbol(int width, int height, const std::vector<std::uint8_t> &modules, int pixelSize = 4);
    using TbcBarcode2DBase::PackModules;
};

// The symbol drawn at `rotation` degrees and `scale` onto a white image with `margin`
// pixels around it, as 8-bit grey.
QImage Render(TbcBarcode2DBase &symbol, int rotation, double scale = 1.0, int margin = 16);

struct TDecoded {
    QByteArray Bytes;   // the data bytes as stored in the symbol
    std::string Utf8;   // the reader's text
    std::string Format; // e.g. "QRCode"
};
// What zxing-cpp reads from the image (formats: all); empty when it finds nothing.
std::optional<TDecoded> DecodeZxing(const QImage &image);
// What zbarimg reads from the image, as raw bytes; empty when it finds nothing.
std::optional<QByteArray> DecodeZbar(const QImage &image);

} // namespace twodtest
