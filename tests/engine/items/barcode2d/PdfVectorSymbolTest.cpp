// Symbols printed into a PDF: the printer gets bars and modules as filled rectangles, not
// as images Qt would have to compress into every label. The page, rasterised by poppler's
// pdftoppm, must still read back and keep every module where the encoder put it.
// zxing-cpp hands text back as UTF-8.
#define ZX_USE_UTF8 1
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

#include "barcode/linear/Barcode.h"
#include "barcode/twod/Barcode2DBase.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/items/LabelBar2D.h"
#include "tests/engine/items/barcode2d/Bar2DTestSupport.h"
#include "tests/support/ItemPrintSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZxingTestSupport.h"

using namespace bar2dtest;

namespace {

// The PDF resolution and the pdftoppm render share this value, so one dot of the page is one pixel
// of the image.
constexpr int kDpi = 300;

TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// A PDF page of width x height mm at 300 dots per inch, painted by `paint`; the file's
// bytes and the page as pdftoppm renders it without smoothing.
struct TPdfPage {
    QByteArray bytes;
    QImage image;
};

// The writer and painter sit in an inner scope, so the PDF is finished before it is read and
// rendered. Zero margins put the painter's origin at the page corner. Antialiasing is off for text
// and vectors, so modules come out dark or light with no grey edges.
template <class TPaint> TPdfPage PaintPdf(const QString &name, double widthMm, double heightMm, TPaint paint)
{
    const QString dir = brxtest::FreshDir(name);
    const QString pdf = dir + QStringLiteral("/page.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // The same hint the print device sets: without vectors every symbol is a lossless
        // image in the file.
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        paint(painter);
    }
    TPdfPage page;
    page.bytes = brxtest::ReadAll(pdf);
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-aa"), QStringLiteral("no"),
               QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
               pdf, dir + QStringLiteral("/page")});
    // A render that does not finish within 30 seconds, or that exits nonzero, is recorded as a
    // failure, and the image may then be null.
    EXPECT_TRUE(ppm.waitForFinished(30000));
    EXPECT_EQ(ppm.exitCode(), 0) << ppm.readAllStandardError().toStdString();
    page.image = QImage(dir + QStringLiteral("/page.png"));
    return page;
}

struct TSymbolCase {
    const char *name;
    TbcBarcode2DType type;
    QString text;
    double width;
    std::string format;
    // Stays 0 for symbols that are not Data Matrix.
    int dmSymbolSize = 0;
};

// PDF417 gets 60 mm because its rows are wider than they are high.
const TSymbolCase kSymbols[] = {
    {"QR", bcCodeQR, QStringLiteral("Brindomex QR in a PDF"), 30, "QRCode"},
    {"DataMatrix", bcCodeDataMatrix, QStringLiteral("Brindomex DM PDF"), 30, "DataMatrix",
     int(DatamatrixSymbolSize::Size22x22)},
    {"PDF417", bcCodePDF417, QStringLiteral("Brindomex PDF417 in a PDF"), 60, "PDF417"},
};

} // namespace

TEST(PdfVectorSymbol, TwoDimensionalSymbolsAreRectanglesThatReadBackInEveryTurn)
{
    // 300 / 25.4 is about 11.81 dots per millimetre.
    const double dots = kDpi / 25.4;
    for (const TSymbolCase &c : kSymbols) {
        TLabelPrint doc;
        doc.FPaperWidth = doc.FWidth = Mm(100);
        doc.FPaperHeight = doc.FHeight = Mm(80);
        TLabelBar2D item(&doc);
        item.FBarcodeType = c.type;
        item.FDMSymbolSize = c.dmSymbolSize;
        item.SetText(c.text);
        item.SetWidth(Mm(c.width));
        // Drawing first fills the barcode object from the item's settings, so AdjustHeight can
        // take the symbol's proportions.
        DrawOnScreen(doc, item);
        item.AdjustHeight();
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(std::string(c.name) + " turns " + std::to_string(turns));
            // At odd turns the page's sides are exchanged: 80 x 100 mm instead of 100 x 80.
            const bool across = turns % 2 == 1;
            const TPdfPage page = PaintPdf(QStringLiteral("pdfvec-%1-%2").arg(QLatin1String(c.name)).arg(turns),
                                           across ? 80 : 100, across ? 100 : 80, [&](QPainter &painter) {
                                               brxtest::PrintTurned(item, painter, turns, {}, {}, dots, dots);
                                           });
            // Any image object in the file would fail this check, so the symbol must be drawn from
            // filled shapes.
            EXPECT_FALSE(page.bytes.contains("/Subtype /Image"));
            ASSERT_FALSE(page.image.isNull());
            // The item's rectangle in pixels is turned with the paper, giving where the symbol
            // lands on the rendered page.
            TPixelRect rect{MmToPixelsF(item.Left(), dots), MmToPixelsF(item.Top(), dots),
                            MmToPixelsF(item.Right(), dots), MmToPixelsF(item.Bottom(), dots)};
            RotateRectInArea(rect, MmToPixelsF(doc.FPaperWidth, dots), MmToPixelsF(doc.FPaperHeight, dots), turns);
            // The encoder's own module grid, turned like the page, must match the sampled page
            // module for module, not only decode.
            const TGrid expected = TurnCounterClockwise(Modules(*item.ObjBarcode->Barcode2DBaseObj()), turns % 4);
            EXPECT_EQ(Sample(page.image, rect.ToQRect(), int(expected.size()), int(expected[0].size())), expected);
            const TRead read = Decode(page.image);
            ASSERT_TRUE(read.valid);
            EXPECT_EQ(read.format, c.format);
            EXPECT_EQ(read.text, c.text);
        }
    }
}

TEST(PdfVectorSymbol, Code128AtQuarterTurnsIsBarsThatReadBack)
{
    for (const int angle : {0, 90, 180, 270}) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        TbcBarcode barcode;
        barcode.SetTyp(bcCode128);
        barcode.SetText("BRX-128-pdf");
        barcode.SetModul(2);
        barcode.SetAngle(angle);
        // At 90 and 270 degrees the target's width and height are exchanged, so the bars run along
        // the long side.
        const bool upright = angle % 180 == 0;
        const QRect target = upright ? QRect(120, 150, 700, 240) : QRect(150, 120, 240, 700);
        const TPdfPage page = PaintPdf(QStringLiteral("pdfvec-128-%1").arg(angle), 90, 90,
                                       [&](QPainter &painter) { barcode.DrawBarcode(painter, target); });
        EXPECT_FALSE(page.bytes.contains("/Subtype /Image"));
        ASSERT_FALSE(page.image.isNull());
        // The bars fill the target as the stretched work image would.
        EXPECT_EQ(DarkBounds(page.image), target);
        // Limiting the reader to Code 128 means a read cannot succeed as another format.
        ZXing::DecodeHints hints = brxtest::ZxingHardHints();
        hints.setFormats(ZXing::BarcodeFormat::Code128);
        const ZXing::Result result = brxtest::ZxingReadImage(page.image, hints);
        ASSERT_TRUE(result.isValid());
        EXPECT_EQ(QString::fromStdString(result.text()), QStringLiteral("BRX-128-pdf"));
    }
}
