/*
 * Renders a label's two-dimensional barcode item onto white images and inspects the result. The
 * item is drawn either at the document's screen DPI or on a 300 DPI printer page turned by quarter
 * turns. Decode crops the image to its dark pixels plus a margin and reads it with zxing-cpp.
 * Modules and Sample build the same '1'/'0' grid, one from the encoder and one from the pixels, so
 * a test can compare them after TurnCounterClockwise turns the encoder's grid into place.
 */
#include "tests/engine/items/barcode2d/Bar2DTestSupport.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QPainter>

#include "barcode/twod/Barcode2DBase.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar2D.h"
#include "tests/support/ItemPrintSupport.h"
#include "tests/support/ZxingTestSupport.h"

namespace bar2dtest {

QImage DrawOnScreen(TLabelPrint &doc, TLabelBar2D &item, TFixed xOff, TFixed yOff)
{
    // The image covers the whole paper rather than the item, so DarkBounds gives the item's
    // position in pixels at the document's DPI.
    QImage image(MmToPixels(doc.FPaperWidth, doc.FDPI), MmToPixels(doc.FPaperHeight, doc.FDPI), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    item.DrawSelf(painter, xOff, yOff, 1.0, false);
    return image;
}

QImage PrintOnPage(TLabelPrint &doc, TLabelBar2D &item, int turns, TFixed xOff, TFixed yOff)
{
    int w = MmToPixelsF(doc.FPaperWidth, kPrinterDx);
    int h = MmToPixelsF(doc.FPaperHeight, kPrinterDx);
    // An odd number of quarter turns lays the paper on its side, so the page's width and height
    // trade places.
    if (turns % 2 == 1)
        std::swap(w, h);
    QImage page(w, h, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    brxtest::PrintTurned(item, painter, turns, xOff, yOff, kPrinterDx, kPrinterDx);
    return page;
}

TRead Decode(const QImage &image)
{
    // zxing-cpp's Data Matrix detector looks outwards from the middle of the image and
    // misses a symbol in the corner of a large page: read the symbol with a margin only.
    const QRect dark = DarkBounds(image);
    // For a 118 x 118 pixel symbol the margin is 29 pixels. The area is clipped to the image, so a
    // symbol at the edge gets less, and a blank image is read whole.
    const int margin = std::max(dark.width(), dark.height()) / 4;
    const QRect area = dark.isEmpty() ? image.rect() : dark.adjusted(-margin, -margin, margin, margin) & image.rect();
    ZXing::DecodeHints hints = brxtest::ZxingHardHints();
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::DataMatrix | ZXing::BarcodeFormat::PDF417);
    const ZXing::Result result = brxtest::ZxingReadImage(image.copy(area), hints);
    TRead read;
    read.valid = result.isValid();
    if (read.valid) {
        read.text = QString::fromStdString(result.text());
        read.format = ZXing::ToString(result.format());
        read.ecLevel = result.ecLevel();
    }
    return read;
}

namespace {

bool IsDarkPixel(QRgb p)
{
    // Grey below the midpoint counts as dark, and Sample uses the same test, so DarkBounds and the
    // sampled grid agree.
    return qGray(p) < 128;
}

} // namespace

QRect DarkBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsDarkPixel(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool HasRedPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Strong red with little green and blue; black and grey fail this test, so a red
            // message is told apart from a symbol.
            if (qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100)
                return true;
        }
    return false;
}

bool HasBlackPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60)
                return true;
        }
    return false;
}

TGrid Modules(const TbcBarcode2DBase &symbol)
{
    TGrid grid;
    for (int r = 0; r < symbol.ModuleRows(); ++r) {
        std::string row;
        for (int c = 0; c < symbol.ModuleColumns(); ++c)
            row += symbol.IsDark(r, c) ? '1' : '0';
        grid.push_back(row);
    }
    return grid;
}

TGrid Sample(const QImage &image, const QRect &area, int rows, int columns)
{
    TGrid grid;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            // This is the centre of module c. For an area 100 pixels wide with 21 columns, column
            // 0 reads left + 2 and column 20 reads left + 97, away from module edges.
            const int x = area.left() + int((c + 0.5) * area.width() / columns);
            const int y = area.top() + int((r + 0.5) * area.height() / rows);
            row += IsDarkPixel(image.pixel(x, y)) ? '1' : '0';
        }
        grid.push_back(row);
    }
    return grid;
}

TGrid TurnCounterClockwise(TGrid grid, int turns)
{
    for (int t = 0; t < turns; ++t) {
        const int rows = int(grid.size());
        // An empty grid has no columns and stays empty. Zero or negative turns return the grid
        // unchanged.
        const int columns = rows ? int(grid[0].size()) : 0;
        // The top row becomes the left column, read from the bottom up.
        TGrid turned(columns, std::string(rows, '0'));
        for (int i = 0; i < columns; ++i)
            for (int j = 0; j < rows; ++j)
                turned[i][j] = grid[j][columns - 1 - i];
        grid = std::move(turned);
    }
    return grid;
}

} // namespace bar2dtest
