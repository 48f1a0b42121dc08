// Renders a linear barcode item onto a white RGB32 page sized from the document's paper and reads
// the result back with zxing-cpp. DrawOnScreen uses the document's DPI, while PrintOnPage uses the
// fixed printer resolution and picks the print routine by quarter turn. ZxingRead turns a decode
// into plain fields, and DarkPixels counts ink in a region.
#define ZX_USE_UTF8 1
#include "Bar1DTestSupport.h"

#include <QPainter>
#include <ZXing/ReadBarcode.h>

#include "tests/support/ZxingTestSupport.h"

QImage BlankPage(const TLabelPrint &document, double dotsPerMm, int angle)
{
    const int width = MmToPixelsF(document.FPaperWidth, dotsPerMm);
    const int height = MmToPixelsF(document.FPaperHeight, dotsPerMm);
    // For odd quarter turns the page's width and height swap: 70 × 50 mm paper at angle 1 gives a
    // page 50 mm wide and 70 mm tall.
    QImage page =
        angle % 2 == 0 ? QImage(width, height, QImage::Format_RGB32) : QImage(height, width, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

QImage DrawOnScreen(TLabelBar1D &item)
{
    QImage page = BlankPage(*item.Owner(), item.Owner()->FDPI / 25.4, 0);
    QPainter painter(&page);
    // The item is drawn from the page origin at scale 1.0, so its own position alone places it.
    item.DrawSelf(painter, TFixed(), TFixed(), 1.0, false);
    return page;
}

QImage PrintOnPage(TLabelBar1D &item, int angle)
{
    QImage page = BlankPage(*item.Owner(), kPrinterDotsPerMm, angle);
    QPainter painter(&page);
    const double d = kPrinterDotsPerMm;
    switch (angle) {
    case 0:
        item.PrintSelf(painter, TFixed(), TFixed(), d, d);
        break;
    case 1:
        item.PrintSelf90(painter, TFixed(), TFixed(), d, d);
        break;
    case 2:
        item.PrintSelf180(painter, TFixed(), TFixed(), d, d);
        break;
    // Angle 3, and any value outside 0 to 2, prints turned by 270 degrees.
    default:
        item.PrintSelf270(painter, TFixed(), TFixed(), d, d);
        break;
    }
    return page;
}

TZxingRead ZxingRead(const QImage &image)
{
    const ZXing::Result result = brxtest::ZxingReadImage(image, brxtest::ZxingHardHints());
    TZxingRead read;
    // Nothing read leaves Found false, both strings empty and Orientation 0.
    if (!result.isValid())
        return read;
    read.Found = true;
    read.Format = ZXing::ToString(result.format());
    read.Text = result.text();
    read.Orientation = result.orientation();
    return read;
}

int DarkPixels(const QImage &image, const QRect &rect)
{
    // Clipping first keeps every pixel() call inside the image; a rectangle wholly outside gives
    // an empty area and a count of 0.
    const QRect area = rect.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
    return count;
}
