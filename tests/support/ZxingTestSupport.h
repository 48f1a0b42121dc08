// Reading rendered symbols back with zxing-cpp, the outside checker of the barcode tests.
// Programs that include this link zxing (pkg-config zxing).
#pragma once

#include <QImage>
#include <ZXing/ReadBarcode.h>

namespace brxtest {

// Hints that look hard and in every direction; callers add their own.
inline ZXing::DecodeHints ZxingHardHints()
{
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    return hints;
}

// zxing-cpp's reading of the image, as grey levels.
inline ZXing::Result ZxingReadImage(const QImage &image, const ZXing::DecodeHints &hints = {})
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    return ZXing::ReadBarcode(view, hints);
}

} // namespace brxtest
