/*
 * Turns a symbol into forms an outside checker can read. RenderModules paints the packed module
 * matrix straight from IsDark, while RenderDrawn goes through the encoder's own Draw2DBarcode,
 * rotation included. Decode hands either image to zxing-cpp, limited to PDF417. ModuleRows and
 * ZintPDF417 give the same rows of '1' and '0', one from our encoder and one from libzint, so two
 * symbols can be compared line by line. The functions share no state and can be called in any
 * order.
 */
#define ZX_USE_UTF8
#include "PDF417Checkers.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>
#include <memory>
#include <zint.h>

namespace pdf417test {

QImage RenderModules(const TbcBarcode2DBase &symbol, int moduleWidth, int rowHeight, int quiet)
{
    const int w = symbol.ModuleColumns();
    const int h = symbol.ModuleRows();
    // The width is (w + 2 * quiet) * moduleWidth, but the height uses moduleWidth only for the top
    // and bottom quiet bands and rowHeight for each module row. With the defaults 2, 6, 2 and an
    // 86 x 13 symbol, that gives 180 x 86 pixels.
    QImage image((w + 2 * quiet) * moduleWidth, 2 * quiet * moduleWidth + h * rowHeight, QImage::Format_Grayscale8);
    // Starting all white means only dark modules are written; light modules and the quiet zone
    // stay at 255.
    image.fill(255);
    const int top = quiet * moduleWidth;
    for (int r = 0; r < h; ++r) {
        for (int y = 0; y < rowHeight; ++y) {
            // Each module row is repeated rowHeight times as pixel lines, below the top quiet
            // band.
            uchar *line = image.scanLine(top + r * rowHeight + y);
            for (int c = 0; c < w; ++c) {
                if (symbol.IsDark(r, c)) {
                    for (int x = 0; x < moduleWidth; ++x)
                        line[(quiet + c) * moduleWidth + x] = 0;
                }
            }
        }
    }
    return image;
}

QImage RenderDrawn(const TbcBarcode2DBase &symbol, int quietPixels)
{
    int w = symbol.GetWidth();
    int h = symbol.GetHeight();
    // A quarter turn swaps the drawn footprint, so the canvas takes the rotated extent.
    if (symbol.Rotation() == 90 || symbol.Rotation() == 270)
        std::swap(w, h);
    QImage image(w + 2 * quietPixels, h + 2 * quietPixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own scope so that painting ends before the image is converted.
        QPainter painter(&image);
        symbol.Draw2DBarcode(painter, 1.0, 1.0, quietPixels, quietPixels);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

TDecoded Decode(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    // Rotation is tried because RenderDrawn images may show the symbol turned.
    hints.setTryRotate(true);
    // bytesPerLine is passed as the row stride because Qt scan lines can be padded beyond the
    // width.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    TDecoded d;
    d.Valid = result.isValid();
    if (d.Valid) {
        const ZXing::ByteArray &b = result.bytes();
        d.Bytes = QByteArray(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
        d.Text = result.text();
        d.EcLevel = result.ecLevel();
    }
    return d;
}

std::vector<std::string> ModuleRows(const TbcBarcode2DBase &symbol)
{
    std::vector<std::string> rows;
    for (int r = 0; r < symbol.ModuleRows(); ++r) {
        std::string line;
        for (int c = 0; c < symbol.ModuleColumns(); ++c)
            line += symbol.IsDark(r, c) ? '1' : '0';
        rows.push_back(line);
    }
    return rows;
}

TZintSymbol ZintPDF417(const QByteArray &data, int securityLevel, int columns, int rows)
{
    // The deleter frees the zint symbol on every return, the error return included.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = securityLevel;
    s->option_2 = columns;
    s->option_3 = rows;
    TZintSymbol out;
    const int rc =
        ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()));
    // Codes below ZINT_ERROR are warnings and still give a symbol; only the others are failures.
    if (rc >= ZINT_ERROR) {
        out.Error = s->errtxt;
        return out;
    }
    out.Ok = true;
    for (int r = 0; r < s->rows; ++r) {
        std::string line;
        for (int c = 0; c < s->width; ++c)
            line += ((s->encoded_data[r][c >> 3] >> (c & 7)) & 1) ? '1' : '0';
        out.Rows.push_back(line);
    }
    return out;
}

} // namespace pdf417test
