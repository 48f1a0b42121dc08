// A printer gets a symbol's modules straight from the encoder as rectangles, without a
// picture of the symbol in between: the rectangles must be exactly those the picture,
// drawn and scanned pixel by pixel, gives, at every turn, quiet zone and module size.
#include <QPainter>
#include <gtest/gtest.h>

#include "barcode/linear/Barcode.h"
#include "barcode/twod/Barcode2DBase.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/items/LabelBar2D.h"
#include "tests/support/ItemPrintSupport.h"
#include "tests/support/RectDevice.h"

namespace {

struct TCellCase {
    const char *name;
    TbcBarcode2DType type;
    int quietZone;
    int pixelSize;
};

} // namespace

TEST(VectorCells, ModulesFillAsThePictureOfTheSymbolWould)
{
    const TCellCase cases[] = {
        {"QR", bcCodeQR, 0, 4},
        {"QR quiet zone", bcCodeQR, 3, 4},
        {"QR one pixel", bcCodeQR, 0, 1},
        {"QR odd pixels", bcCodeQR, 2, 3},
        {"DataMatrix", bcCodeDataMatrix, 0, 4},
        {"PDF417", bcCodePDF417, 0, 2},
    };
    const double dots = 600 / 25.4;
    for (const TCellCase &c : cases) {
        for (int turns = 0; turns < 4; ++turns) {
            SCOPED_TRACE(std::string(c.name) + " turns " + std::to_string(turns));
            TLabelPrint doc;
            doc.FPaperWidth = doc.FWidth = TFixed::FromInt(60);
            doc.FPaperHeight = doc.FHeight = TFixed::FromInt(60);
            TLabelBar2D item(&doc);
            item.FBarcodeType = c.type;
            item.FQRQuietZone = c.quietZone;
            item.FQRPixelSize = c.pixelSize;
            item.FDMPixelSize = c.pixelSize;
            item.SetText(QStringLiteral("Brindomex cells 0123456789"));
            item.SetLeft(TFixed::FromDouble(3.3));
            item.SetTop(TFixed::FromDouble(4.1));
            item.SetWidth(TFixed::FromDouble(27.7));
            item.SetHeight(TFixed::FromDouble(21.9));
            item.UpdateTextValue();

            brxtest::TRectDevice device;
            QList<QRectF> printed;
            {
                QPainter painter(&device);
                painter.scale(0.5, 0.5); // a page drawn in half dots, as a printer with a scale
                brxtest::PrintTurned(item, painter, turns, {}, {}, dots * 2, dots * 2);
            }
            ASSERT_EQ(device.Engine.Rects.size(), 1);
            EXPECT_EQ(device.Engine.Pictures, 0);
            printed = device.Engine.Rects[0];

            // The picture of the symbol as the view draws it, in the state the print left it.
            const QRectF natural = item.ObjBarcode->GetRealBounds();
            QImage picture(natural.size().toSize(), QImage::Format_RGB32);
            picture.fill(Qt::white);
            {
                QPainter painter(&picture);
                item.ObjBarcode->Draw(painter, 1, 1, 0, 0);
            }
            brxtest::TRectDevice reference;
            {
                QPainter painter(&reference);
                painter.scale(0.5, 0.5);
                // The item's box on the turned paper, as the print places it.
                TPixelRect rect{MmToPixelsF(item.Left(), dots * 2), MmToPixelsF(item.Top(), dots * 2),
                                MmToPixelsF(item.Right(), dots * 2), MmToPixelsF(item.Bottom(), dots * 2)};
                RotateRectInArea(rect, MmToPixelsF(doc.FPaperWidth, dots * 2), MmToPixelsF(doc.FPaperHeight, dots * 2),
                                 turns);
                ASSERT_TRUE(FillBlackPixels(painter, QRectF(rect.ToQRect()), picture));
            }
            ASSERT_EQ(reference.Engine.Rects.size(), 1);
            EXPECT_GT(printed.size(), 10);
            EXPECT_EQ(printed, reference.Engine.Rects[0]);
        }
    }
}
