/*
 * Tests the inverting area item, which turns every pixel under its rectangle into that pixel's
 * colour complement on a raster canvas. Only what was already drawn is affected, and two passes
 * over the same spot cancel. The area follows the screen zoom and the turn of a printed label. On
 * a canvas with no raster operations it draws nothing and leaves the painter as it found it. The
 * fixture sets a scale of 10 pixels per mm and places an area from 1 to 6 mm across and 1 to 5 mm
 * down. TVectorDevice stands in for a vector-only printer. The tests also check the XML the area
 * writes and its copy.
 */
#include <QPaintEngine>
#include <gtest/gtest.h>

#include "engine/items/LabelConvert.h"
#include "engine/items/LabelRect.h"
#include "tests/engine/items/shapes/ShapeTestSupport.h"

using namespace shapetest;

namespace {

// A device that takes vectors only, as a PDF or PostScript printer does: its engine has no
// raster operations and counts every drawing it receives.
class TVectorDevice : public QPaintDevice {
public:
    class TEngine : public QPaintEngine {
    public:
        // The empty feature set means QPainter finds no raster-operation support on this engine.
        TEngine() : QPaintEngine(QPaintEngine::PaintEngineFeatures()) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { ++Drawn; }
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++Drawn; }
        void drawPath(const QPainterPath &) override { ++Drawn; }
        // drawRects adds one for each rectangle, so a single fillRect raises Drawn.
        void drawRects(const QRectF *, int n) override { Drawn += n; }
        Type type() const override { return User; }
        int Drawn = 0;
    };

    // The engine is a mutable member so that the const paintEngine() can hand it out and its
    // counter can still change.
    QPaintEngine *paintEngine() const override { return &Engine; }
    mutable TEngine Engine;

protected:
    // Reports a kPaperW x kPaperH page at 254 dpi, which is 254 / 25.4 = 10 dots per mm, the same
    // scale the other tests use.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return kPaperW;
        case PdmHeight:
            return kPaperH;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 254;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            // Every other metric reads as 1.
            return 1;
        }
    }
};

class LabelConvert : public ::testing::Test {
protected:
    void SetUp() override
    {
        TenPixelsPerMm(doc);
        // Pixels (10, 10) to (60, 50).
        area.SetLeft(Mm(1));
        area.SetTop(Mm(1));
        area.SetRight(Mm(6));
        area.SetBottom(Mm(5));
    }

    void Draw(QImage &image, TLabelItem &item)
    {
        QPainter canvas(&image);
        // Draws with zero offsets at zoom 1.
        item.DrawSelf(canvas, TFixed(), TFixed(), 1, false);
    }

    TLabelPrint doc;
    TLabelConvert area{&doc};
    // Covers x 10 to 59 and y 10 to 49: the area's pixels, with its right and bottom edges
    // excluded.
    const QRect inside{10, 10, 50, 40};
};

// Black text with grey, antialiased edges and a red block: a fair sample of what lies below.
QImage Sample()
{
    QImage image = WhiteImage(100, 70);
    QPainter canvas(&image);
    QFont font;
    font.setPixelSize(24);
    canvas.setFont(font);
    canvas.drawText(QRect(12, 12, 80, 30), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Ab8"));
    canvas.fillRect(QRect(40, 40, 30, 20), QColor(255, 0, 0));
    return image;
}

} // namespace

TEST_F(LabelConvert, NewAreaIsARegularRectangle)
{
    const TLabelConvert fresh(&doc);
    EXPECT_EQ(fresh.ClassName(), QStringLiteral("TLabelConvert"));
    EXPECT_EQ(fresh.ItemRect(), QRectF(QPointF(10, 10), QPointF(40, 30)));
    EXPECT_TRUE(fresh.IsRegularRect);
    EXPECT_TRUE(fresh.CanSizingLeftTop && fresh.CanSizingLeftBottom && fresh.CanSizingRightTop &&
                fresh.CanSizingRightBottom);
}

TEST_F(LabelConvert, EveryPixelUnderTheAreaBecomesItsComplement)
{
    const QImage before = Sample();
    QImage image = before;
    Draw(image, area);
    // Makes sure the area covers dark text, so that the test is not only inverting white.
    ASSERT_GT(CountBlack(before, inside), 50); // the text lies below the area
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb was = before.pixel(x, y);
            // ~was also flips the alpha byte, and OR-ing 0xff000000 makes the pixel opaque again:
            // white 0xffffffff becomes black 0xff000000, and red 0xffff0000 becomes cyan
            // 0xff00ffff.
            const QRgb expected = inside.contains(x, y) ? (~was | 0xff000000u) : was;
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
    }
    // White text on black: the red block's corner under the area is now cyan.
    EXPECT_EQ(image.pixel(45, 45), qRgb(0, 255, 255));
    // (65, 55) is in the red block but right of column 59, so it keeps its colour.
    EXPECT_EQ(image.pixel(65, 55), qRgb(255, 0, 0));
    EXPECT_TRUE(IsBlack(image, 11, 48));
}

TEST_F(LabelConvert, OnlyWhatIsDrawnBeforeItIsInverted)
{
    TLabelRect block(&doc);
    block.SetLeft(Mm(2));
    block.SetTop(Mm(2));
    block.SetRight(Mm(3));
    block.SetBottom(Mm(3));
    block.SetIsFill(true);

    QImage blockFirst = WhiteImage(100, 70);
    Draw(blockFirst, block);
    Draw(blockFirst, area);
    // The block (pixels 20 to 29) was black before the area and is white after it, while the white
    // background around it turned black.
    EXPECT_FALSE(IsBlack(blockFirst, 25, 25));
    EXPECT_TRUE(IsBlack(blockFirst, 15, 15));

    QImage areaFirst = WhiteImage(100, 70);
    Draw(areaFirst, area);
    QPainter canvas(&areaFirst);
    // The area changes pixels once at the moment it is drawn; it does not keep acting like a layer
    // on what is drawn later.
    canvas.fillRect(QRect(20, 20, 10, 10), QColor(255, 0, 0)); // drawn after: stays red
    EXPECT_EQ(areaFirst.pixel(25, 25), qRgb(255, 0, 0));
}

TEST_F(LabelConvert, TwoAreasOverTheSameSpotCancel)
{
    const QImage before = Sample();
    QImage image = before;
    Draw(image, area);
    TLabelConvert second(&doc);
    Draw(image, second); // 10 to 40 by 10 to 30 mm: overlaps the first in one corner only
    // Complementing twice gives back each pixel, so only the second area's effect is left,
    // whatever the order of the passes.
    Draw(image, area);
    QImage expected = before;
    Draw(expected, second);
    EXPECT_EQ(image, expected);
}

TEST_F(LabelConvert, FollowsTheZoomOfTheScreen)
{
    QImage image = WhiteImage(200, 140);
    QPainter canvas(&image);
    canvas.scale(2, 2);
    // The area's pixels are shifted 5 pixels (0.5 mm) right, from x 15 to 65 and y 10 to 50, then
    // doubled by the painter's scale to QRect(30, 20, 100, 80), which is 8000 pixels.
    area.DrawSelf(canvas, Mm(0.5), TFixed(), 2, false);
    // Ends the painter so that all drawing reaches the image before it is read.
    canvas.end();
    EXPECT_EQ(BlackBounds(image), QRect(30, 20, 100, 80));
    EXPECT_EQ(CountBlack(image), 100 * 80);
}

TEST_F(LabelConvert, PrintedAreaTurnsWithTheLabel)
{
    area.SetLeft(Mm(2));
    area.SetTop(Mm(3));
    area.SetRight(Mm(12.04)); // 120.4 pixels: 120
    area.SetBottom(Mm(8.05)); // 80.5 pixels: to even, 80
    // The last column is 119 and the last row 79, so the area is 100 by 50 pixels, which matches
    // the count checked below.
    const QRect unturned(QPoint(20, 30), QPoint(119, 79));
    for (int turn = 0; turn <= 3; ++turn) {
        const QImage image = Printed(area, turn);
        EXPECT_EQ(BlackBounds(image), TurnedPixels(unturned, turn)) << turn;
        EXPECT_EQ(CountBlack(image), 100 * 50) << turn;
    }
    // An offset of 1 mm and 2 mm moves the printed area by 10 and 20 pixels.
    EXPECT_EQ(BlackBounds(Printed(area, 0, Mm(1), Mm(2))), unturned.translated(10, 20));
}

TEST_F(LabelConvert, CanvasesWithoutRasterOperationsAreLeftAlone)
{
    TVectorDevice device;
    QPainter canvas(&device);
    ASSERT_TRUE(canvas.isActive());
    area.DrawSelf(canvas, TFixed(), TFixed(), 1, false);
    area.PrintSelf90(canvas, TFixed(), TFixed(), 10, 10);
    // Neither drawing nor printing sends anything to an engine without raster operations.
    EXPECT_EQ(device.Engine.Drawn, 0);
    // The canvas's state is as it was: what follows draws normally.
    EXPECT_EQ(canvas.compositionMode(), QPainter::CompositionMode_SourceOver);
    canvas.fillRect(QRect(0, 0, 5, 5), Qt::black);
    // The same painter still reaches the engine afterwards, so the area left no clip or mode
    // behind it.
    EXPECT_GT(device.Engine.Drawn, 0);
}

TEST_F(LabelConvert, KeepsOnlyTheCommonElements)
{
    area.SetName(QStringLiteral("Convert1"));
    area.SetOrder(5);
    const QString xml = Xml(area);
    // Width 5 and height 4 are the right and bottom edges less the left and top, in mm; only the
    // elements common to all items are written.
    EXPECT_EQ(xml, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TLabelConvert>\r\n"
                                  "\t<Name>Convert1</Name>\r\n\t<Left>1</Left>\r\n\t<Top>1</Top>\r\n"
                                  "\t<Width>5</Width>\r\n\t<Height>4</Height>\r\n\t<Order>5</Order>\r\n"
                                  "\t<Selected>0</Selected>\r\n</TLabelConvert>\r\n"));
    TXmlDocument parsed;
    ASSERT_TRUE(parsed.LoadFromBytes(xml.toUtf8()));
    TLabelConvert back(&doc);
    back.Load4Node(parsed.Root());
    EXPECT_EQ(back.ItemRect(), area.ItemRect());
    // Writing the area that was read back gives the same text.
    EXPECT_EQ(Xml(back), xml);

    const auto copy = area.Copy();
    EXPECT_EQ(copy->ClassName(), QStringLiteral("TLabelConvert"));
    // The copy is moved 5 mm right and down from (1, 1) to (6, 6), and keeps its size and name.
    EXPECT_EQ(copy->ItemRect(), QRectF(QPointF(6, 6), QPointF(11, 10)));
    EXPECT_EQ(copy->Name(), QStringLiteral("Convert1"));
}
