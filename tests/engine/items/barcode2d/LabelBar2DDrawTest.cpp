// The item on the screen and on the printer page: the symbol must read back as the item's
// text in every direction, sit exactly on the item's rectangle (turned with the label on
// the page), and keep its modules in the right orientation.
#include <QPainter>
#include <gtest/gtest.h>

#include "barcode/twod/Barcode2DBase.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/items/LabelBar2D.h"
#include "platform/AppError.h"
#include "tests/engine/items/barcode2d/Bar2DTestSupport.h"

using namespace bar2dtest;

namespace {

TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

struct TSymbolCase {
    const char *name;
    TbcBarcode2DType type;
    QString text;
    double width; // mm; the height follows the symbol
    std::string format;
    int dmSymbolSize = 0;
};

const TSymbolCase kSymbols[] = {
    {"QR", bcCodeQR, QStringLiteral("Brindomex QR 2D"), 30, "QRCode"},
    // A square size of the item's own setting: zxing-cpp 1.4 misses some rectangular
    // symbols that libdmtx reads.
    {"DataMatrix", bcCodeDataMatrix, QStringLiteral("Brindomex DM 2D"), 30, "DataMatrix",
     int(DatamatrixSymbolSize::Size20x20)},
    {"PDF417", bcCodePDF417, QStringLiteral("Brindomex PDF417 2D"), 60, "PDF417"},
};

// A page large enough for every case, the item at (10, 10) mm.
struct TPage {
    TPage()
    {
        doc.FPaperWidth = doc.FWidth = Mm(100);
        doc.FPaperHeight = doc.FHeight = Mm(80);
    }
    // An item of the case, its height fitted to the symbol.
    std::unique_ptr<TLabelBar2D> MakeItem(const TSymbolCase &c)
    {
        auto item = std::make_unique<TLabelBar2D>(&doc);
        item->FBarcodeType = c.type;
        item->FDMSymbolSize = c.dmSymbolSize;
        item->SetText(c.text);
        item->SetWidth(Mm(c.width));
        DrawOnScreen(doc, *item); // brings the view up to date for the fitting
        item->AdjustHeight();
        return item;
    }
    TLabelPrint doc;
};

TPixelRect ScreenRect(const TLabelBar2D &item, double dpi)
{
    return {MmToPixels(item.Left(), dpi), MmToPixels(item.Top(), dpi), MmToPixels(item.Right(), dpi),
            MmToPixels(item.Bottom(), dpi)};
}

} // namespace

TEST(LabelBar2DDraw, NewItemShowsQrOfItsDefaultTextInATenMillimetreSquare)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    const QImage screen = DrawOnScreen(doc, item);
    const TRead read = Decode(screen);
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.format, "QRCode");
    EXPECT_EQ(read.text, QStringLiteral("1234567890"));
    // 10 mm and 20 mm at 300 DPI: 118.11 and 236.22 pixels.
    EXPECT_EQ(DarkBounds(screen), QRect(118, 118, 118, 118));
}

TEST(LabelBar2DDraw, ScreenReadsBackInEveryItemRotation)
{
    for (const TSymbolCase &c : kSymbols) {
        TPage page;
        auto item = page.MakeItem(c);
        const TFixed width = item->Width(), height = item->Height();
        for (int rotation = 0; rotation < 4; ++rotation) {
            SCOPED_TRACE(std::string(c.name) + " rotation " + std::to_string(rotation));
            item->FRotation = rotation;
            // The turned symbol keeps its proportions.
            item->SetWidth(rotation % 2 ? height : width);
            item->SetHeight(rotation % 2 ? width : height);
            const QImage screen = DrawOnScreen(page.doc, *item);
            const TRead read = Decode(screen);
            ASSERT_TRUE(read.valid);
            EXPECT_EQ(read.format, c.format);
            EXPECT_EQ(read.text, c.text);
            const QRect area = ScreenRect(*item, page.doc.FDPI).ToQRect();
            EXPECT_EQ(DarkBounds(screen), area);
            const TGrid expected = TurnCounterClockwise(Modules(*item->ObjBarcode->Barcode2DBaseObj()), rotation);
            EXPECT_EQ(Sample(screen, area, int(expected.size()), int(expected[0].size())), expected);
        }
    }
}

// The printer page is the paper turned with the label; the item's rectangle turns inside
// it and the symbol turns once more for each quarter turn of the label.
TEST(LabelBar2DDraw, PrintedSymbolFillsTheTurnedRectangleAndReadsBack)
{
    const TFixed xOff = Mm(2), yOff = Mm(3);
    for (const TSymbolCase &c : kSymbols) {
        TPage page;
        auto item = page.MakeItem(c);
        for (int rotation = 0; rotation < 4; ++rotation) {
            item->FRotation = rotation;
            for (int turns = 0; turns < 4; ++turns) {
                SCOPED_TRACE(std::string(c.name) + " rotation " + std::to_string(rotation) + " turns " +
                             std::to_string(turns));
                const QImage page0 = PrintOnPage(page.doc, *item, turns, xOff, yOff);
                TPixelRect rect{
                    MmToPixelsF(item->Left() + xOff, kPrinterDx), MmToPixelsF(item->Top() + yOff, kPrinterDx),
                    MmToPixelsF(item->Right() + xOff, kPrinterDx), MmToPixelsF(item->Bottom() + yOff, kPrinterDx)};
                RotateRectInArea(rect, MmToPixelsF(page.doc.FPaperWidth, kPrinterDx),
                                 MmToPixelsF(page.doc.FPaperHeight, kPrinterDx), turns);
                EXPECT_EQ(DarkBounds(page0), rect.ToQRect());
                const TGrid expected =
                    TurnCounterClockwise(Modules(*item->ObjBarcode->Barcode2DBaseObj()), (rotation + turns) % 4);
                EXPECT_EQ(Sample(page0, rect.ToQRect(), int(expected.size()), int(expected[0].size())), expected);
                if (rotation == 0 || rotation == 3) {
                    const TRead read = Decode(page0);
                    ASSERT_TRUE(read.valid);
                    EXPECT_EQ(read.format, c.format);
                    EXPECT_EQ(read.text, c.text);
                }
            }
        }
    }
}

TEST(LabelBar2DDraw, PrintUsesDxForBothDirectionsAndDyForThePaperHeight)
{
    TLabelPrint doc;
    doc.FPaperWidth = Mm(40);
    doc.FPaperHeight = Mm(30);
    TLabelBar2D item(&doc);
    // Unequal factors: the rectangle scales by dx alone; only the paper height, which the
    // half turn mirrors against, takes dy.
    const double dx = 10, dy = 20;
    QImage page(800, 800, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        item.PrintSelf180(painter, TFixed(), TFixed(), dx, dy);
    }
    // Paper 400 x 600 pixels; the item 100..200 both ways, mirrored.
    EXPECT_EQ(DarkBounds(page), QRect(400 - 200, 600 - 200, 100, 100));
}

TEST(LabelBar2DDraw, SwitchingSymbologyKeepsTheSettingsOfEach)
{
    TLabelPrint doc;
    doc.FPaperWidth = Mm(100);
    doc.FPaperHeight = Mm(80);
    TLabelBar2D item(&doc);
    item.SetText(QStringLiteral("settings survive"));
    item.SetRight(Mm(50));
    item.SetBottom(Mm(50));
    item.FQRErrorLevels = ecH;
    item.FQRQuietZone = 2;
    item.FQRPixelSize = 6;
    item.FPDFColumns = 3;
    item.FPDFErrorCorrection = int(PDF417ErrorCorrection::Level4);

    EXPECT_EQ(Decode(DrawOnScreen(doc, item)).ecLevel, "H");
    item.FBarcodeType = bcCodePDF417;
    item.SetRight(Mm(90));
    const TRead pdf = Decode(DrawOnScreen(doc, item));
    EXPECT_EQ(pdf.format, "PDF417");
    EXPECT_EQ(pdf.text, QStringLiteral("settings survive"));
    EXPECT_EQ(item.ObjBarcode->Barcode2DBaseObj()->ModuleColumns(), 17 * (3 + 4) + 1);

    item.FBarcodeType = bcCodeQR;
    item.SetRight(Mm(50));
    const TRead qr = Decode(DrawOnScreen(doc, item));
    EXPECT_EQ(qr.format, "QRCode");
    EXPECT_EQ(qr.ecLevel, "H");
    const auto &holder = dynamic_cast<const TbcQRProperties &>(*item.ObjBarcode->BarProperties());
    EXPECT_EQ(holder.ErrorLevels(), ecH);
    EXPECT_EQ(holder.QuietZone(), 2);
    EXPECT_EQ(holder.PixelSize(), 6);
    EXPECT_EQ(item.FPDFColumns, 3);
}

// A Data Matrix text its code page lacks shows the encoder's message in red; the work
// image is reused, and the symbol drawn before must not show through the message.
TEST(LabelBar2DDraw, DataMatrixErrorReplacesTheSymbolOnScreen)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    item.FBarcodeType = bcCodeDataMatrix;
    item.SetText(QStringLiteral("ABC"));
    EXPECT_TRUE(HasBlackPixels(DrawOnScreen(doc, item)));

    item.SetText(QStringLiteral("标签"));
    const QImage screen = DrawOnScreen(doc, item);
    EXPECT_TRUE(HasRedPixels(screen));
    EXPECT_FALSE(HasBlackPixels(screen));
}

TEST(LabelBar2DDraw, QrTextNoVersionHoldsShowsItsMessageInsteadOfNothing)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    item.SetText(QString(8000, QLatin1Char('7')));
    const QImage screen = DrawOnScreen(doc, item);
    EXPECT_TRUE(HasRedPixels(screen));
    EXPECT_FALSE(HasBlackPixels(screen));
    EXPECT_TRUE(ScreenRect(item, doc.FDPI).ToQRect().contains(DarkBounds(screen)));
}

// A PDF417 text its encoder refuses: every screen drawing shows the reason (a drawing that
// raised would come back as an error box with every repaint), never a symbol left from an
// earlier text; printing raises the refusal to the print loop every time.
TEST(LabelBar2DDraw, Pdf417RefusalShownOnScreenEveryTimeAndRaisedByPrinting)
{
    TLabelPrint doc;
    TLabelBar2D item(&doc);
    item.FBarcodeType = bcCodePDF417;
    item.SetText(QStringLiteral("4711"));
    ASSERT_TRUE(HasBlackPixels(DrawOnScreen(doc, item)));
    item.SetText(QString());
    const QString reason = RefusalText({TBarcodeReason::EmptyText, {QStringLiteral("PDF417")}});
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QImage screen;
        EXPECT_NO_THROW(screen = DrawOnScreen(doc, item));
        EXPECT_TRUE(HasRedPixels(screen));
        EXPECT_FALSE(HasBlackPixels(screen));
        EXPECT_TRUE(ScreenRect(item, doc.FDPI).ToQRect().contains(DarkBounds(screen)));
        EXPECT_EQ(item.DrawRefusal(), reason);
        QImage page(400, 400, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        try {
            item.PrintSelf90(painter, TFixed(), TFixed(), 1, 1);
            ADD_FAILURE() << "no error raised";
        } catch (const EAppError &e) {
            EXPECT_EQ(e.Message(), reason);
        }
        painter.end();
        EXPECT_FALSE(HasBlackPixels(page));
    }
}

// Values from a damaged label file: kept in the item as read, and drawing stays safe and
// readable (module sizes only set proportions, so they are capped on the way to the view).
TEST(LabelBar2DDraw, DamagedSettingsStillDrawReadableSymbols)
{
    TPage page;
    {
        TLabelBar2D item(&page.doc);
        item.FQRPixelSize = 1000000000;
        item.FRotation = 2147483647; // three quarter turns
        const QImage screen = DrawOnScreen(page.doc, item);
        EXPECT_EQ(Decode(screen).text, QStringLiteral("1234567890"));
        EXPECT_EQ(DarkBounds(screen), ScreenRect(item, page.doc.FDPI).ToQRect());
        EXPECT_EQ(item.FQRPixelSize, 1000000000);
    }
    {
        TLabelBar2D item(&page.doc);
        item.FBarcodeType = bcCodePDF417;
        item.SetText(QStringLiteral("ratio kept"));
        item.FPDFPixelWidth = 1000000000;
        item.FPDFPixelHeight = 2000000000;
        item.SetWidth(Mm(80));
        DrawOnScreen(page.doc, item);
        const TbcBarcode2DBase &symbol = *item.ObjBarcode->Barcode2DBaseObj();
        EXPECT_EQ(symbol.PixelWidth() * 2, symbol.PixelHeight());
        item.AdjustHeight();
        const TRead read = Decode(DrawOnScreen(page.doc, item));
        EXPECT_EQ(read.format, "PDF417");
        EXPECT_EQ(read.text, QStringLiteral("ratio kept"));
    }
    {
        // A symbology the view does not know leaves the view's own: a new item's QR.
        TLabelBar2D item(&page.doc);
        item.FBarcodeType = static_cast<TbcBarcode2DType>(7);
        item.FQREncoding = 99;
        item.FQRErrorLevels = 9;
        const TRead read = Decode(DrawOnScreen(page.doc, item));
        EXPECT_EQ(read.format, "QRCode");
        EXPECT_EQ(read.text, QStringLiteral("1234567890"));
        QString error;
        EXPECT_TRUE(item.CheckContent(&error)) << error.toStdString();
    }
}
