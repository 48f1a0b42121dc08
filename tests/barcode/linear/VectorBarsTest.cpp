// An upright symbol goes to a printer as bars taken straight from its pattern: they must be
// exactly the rectangles the work image, drawn and scanned pixel by pixel, gives.
#include <QPainter>
#include <gtest/gtest.h>

#include "barcode/linear/Barcode.h"
#include "tests/support/RectDevice.h"

namespace {

struct TBarsCase {
    const char *name;
    TbcBarcodeType type;
    const char *text;
    int modul;
    QRect target;
    bool showText;
};

// What a printer gets from DrawBarcode.
QList<QList<QRectF>> Printed(TbcBarcode &barcode, const TBarsCase &c)
{
    brxtest::TRectDevice device;
    QPainter painter(&device);
    painter.scale(0.5, 0.5);
    barcode.DrawBarcode(painter, c.target, c.showText);
    painter.end();
    EXPECT_EQ(device.Engine.Pictures, 0);
    return device.Engine.Rects;
}

// What a printer gets from the work image.
QList<QList<QRectF>> FromWorkImage(TbcBarcode &barcode, const TBarsCase &c)
{
    brxtest::TRectDevice device;
    QPainter painter(&device);
    painter.scale(0.5, 0.5);
    EXPECT_TRUE(FillBlackPixels(painter, QRectF(c.target), barcode.RenderWorkImage(c.target, c.showText)));
    painter.end();
    return device.Engine.Rects;
}

} // namespace

TEST(VectorBars, UprightBarsFillAsTheWorkImageWould)
{
    const TBarsCase cases[] = {
        {"Code 128", bcCode128, "400000000123", 1, QRect(35, 118, 489, 82), false},
        {"Code 128 with its text band", bcCode128, "400000000123", 1, QRect(35, 118, 489, 82), true},
        {"Code 128 wide modules", bcCode128, "BRX-128", 3, QRect(10, 20, 700, 240), false},
        {"Code 128 squeezed", bcCode128, "BRX-128-squeezed", 2, QRect(7, 9, 101, 33), true},
        {"Code 39", bcCode39, "BRX39", 2, QRect(0, 0, 333, 77), false},
        {"EAN-13 with its text band", bcCodeEAN13, "400638133393", 2, QRect(50, 60, 400, 200), true},
        {"PostNet half bars", bcCodePostNet, "12345", 2, QRect(5, 5, 300, 40), false},
    };
    for (const TBarsCase &c : cases) {
        SCOPED_TRACE(c.name);
        TbcBarcode barcode;
        barcode.SetTyp(c.type);
        barcode.SetText(c.text);
        barcode.SetModul(c.modul);
        const QList<QList<QRectF>> printed = Printed(barcode, c);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_GT(printed[0].size(), 5);
        EXPECT_EQ(printed, FromWorkImage(barcode, c));
    }
}
