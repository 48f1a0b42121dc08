// Drawing the document: the label that follows its items, the selection frames, the label
// alone for a picture, the bitmaps of picture items and the metafile of the first symbol.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/QuarterTurn.h"
#include "tests/engine/document/print/PrintTestItems.h"

namespace {

const QColor kSelection(0, 106, 182);

TPrintTextItem *AddBox(TLabelPrint &doc, double l, double t, double r, double b)
{
    doc.FItems.push_back(std::make_unique<TPrintTextItem>(&doc, nullptr, l, t, r, b));
    return static_cast<TPrintTextItem *>(doc.FItems.back().get());
}

QImage Blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

void Draw(TLabelPrint &doc)
{
    QImage image = Blank(10, 10);
    QPainter painter(&image);
    doc.DrawSelf(painter, 1, 0, 0);
}

} // namespace

TEST(DocumentDrawing, AutoWidthFollowsTheItems)
{
    TLabelPrint doc;
    doc.FAutoWidth = true;
    doc.FColumnCount = 2;
    doc.FColumnMargin = TFixed::FromInt(2);
    AddBox(doc, 3, 1, 37.1, 5);
    Draw(doc);
    EXPECT_EQ(doc.FWidth, StrToFixed("42.1"));
    EXPECT_EQ(doc.FPaperWidth, StrToFixed("86.2"));
    EXPECT_TRUE(doc.IsNeedRedraw);
    Draw(doc); // settled: nothing changes, no further redraw
    EXPECT_FALSE(doc.IsNeedRedraw);

    doc.FWidth = StrToFixed("42.25"); // within 0.2 mm: kept
    Draw(doc);
    EXPECT_EQ(doc.FWidth, StrToFixed("42.25"));
    EXPECT_FALSE(doc.IsNeedRedraw);

    TLabelPrint empty;
    empty.FAutoWidth = empty.FAutoHeight = true;
    Draw(empty);
    EXPECT_EQ(empty.FWidth, TFixed::FromInt(5));
    EXPECT_EQ(empty.FHeight, TFixed::FromInt(5));
}

TEST(DocumentDrawing, LabelIsWhiteAtTheDocumentScaleAndZoom)
{
    TLabelPrint doc; // 50 x 24 mm at 300 dpi
    doc.FDPI = 254;  // 10 pixels a millimetre
    AddBox(doc, 10, 10, 20, 20);
    QImage image = Blank(800, 400);
    {
        QPainter painter(&image);
        doc.DrawSelf(painter, 1.5, 2, 1);
    }
    // Label from (20, 10) to (520, 250) at 100 %, shown at 150 %.
    EXPECT_EQ(image.pixelColor(31, 16), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(28, 13), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(778, 373), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(782, 377), QColor(Qt::gray));
    // The item at (12, 11) mm: 120 x 110 pixels, 180 x 165 on the surface.
    EXPECT_EQ(image.pixelColor(185, 170), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(175, 160), QColor(Qt::white));
}

TEST(DocumentDrawing, SelectionFramesOnlyForSelectedItems)
{
    TLabelPrint doc;
    doc.FLeft = TFixed::FromInt(1);
    AddBox(doc, 5, 5, 15, 10)->SetSelected(true);
    AddBox(doc, 20, 5, 30, 10)->SetSelected(true);
    AddBox(doc, 5, 15, 15, 20); // unselected (even as the current item)
    doc.CurPrintItem = doc.FItems.back().get();
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        doc.DrawSelectRect(painter, 2.5, 100, 100); // 10 pixels a millimetre; offsets play no part
    }
    // Frames at (60, 50)-(160, 100) and (210, 50)-(310, 100): handles filled on the corners.
    for (const QPoint p : {QPoint(60, 50), QPoint(159, 99), QPoint(210, 50), QPoint(309, 99)})
        EXPECT_EQ(image.pixelColor(p), kSelection) << p.x() << "," << p.y();
    EXPECT_EQ(image.pixelColor(60, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 75), QColor(Qt::white));
    // The dotted edge: every other pixel.
    int dots = 0;
    for (int x = 80; x < 140; ++x)
        dots += image.pixelColor(x, 50) == kSelection;
    EXPECT_EQ(dots, 30);
}

TEST(DocumentDrawing, CornerHandlesInTheirOrder)
{
    const auto handles = TLabelPrint::CornerHandleRects(TPixelRect{10, 20, 110, 70}, 5, 3);
    const std::array<TPixelRect, 4> expected = {TPixelRect{5, 12, 15, 22}, TPixelRect{105, 68, 115, 78},
                                                TPixelRect{5, 68, 15, 78}, TPixelRect{105, 12, 115, 22}};
    EXPECT_EQ(handles, expected);
}

TEST(DocumentDrawing, PictureOfTheLabelHasItsItemsAtThePictureScale)
{
    TLabelPrint doc; // 50 x 24 mm at 300 dpi
    AddBox(doc, 10, 10, 20, 20);
    QImage image = Blank(300, 200);
    {
        QPainter painter(&image);
        doc.DrawSelf2Bit(painter, 1); // 4 pixels a millimetre
    }
    EXPECT_EQ(image.pixelColor(199, 95), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(201, 95), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(42, 42), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(78, 78), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(82, 82), QColor(Qt::white));
}

TEST(DocumentDrawing, PictureBitmapsAtScreenAndPrinterTurns)
{
    TLabelPrint doc;
    doc.FDPI = 254;
    doc.FRotateAngle = 3;
    doc.FItems.push_back(std::make_unique<TPicItem>(&doc, QStringLiteral("TLabelPdf"), 1));
    doc.FItems.push_back(std::make_unique<TPicItem>(&doc, QStringLiteral("TLabelPic"), 2));
    auto *pdf = static_cast<TPicItem *>(doc.FItems[0].get());
    auto *pic = static_cast<TPicItem *>(doc.FItems[1].get());
    doc.UpdatePicBits();
    EXPECT_EQ(pdf->ScreenBits, std::make_pair(10.0, 1));
    EXPECT_EQ(pdf->PrintBits.second, -1);
    doc.UpdatePicBitsP(23.6);
    EXPECT_EQ(pdf->PrintBits, std::make_pair(23.6, 0));
    EXPECT_EQ(pic->PrintBits, std::make_pair(23.6, 1));
}

TEST(DocumentDrawing, MetafileOfTheFirstTwoDimensionalSymbolOnly)
{
    QStringList written;
    TLabelPrint doc;
    AddBox(doc, 0, 0, 5, 5);
    doc.FItems.push_back(std::make_unique<TSymbolItem>(&doc, true, &written));
    doc.FItems.back()->SetName(QStringLiteral("Pdf417"));
    doc.FItems.push_back(std::make_unique<TSymbolItem>(&doc, false, &written));
    doc.FItems.back()->SetName(QStringLiteral("Qr"));
    doc.Draw2D2Meta(QStringLiteral("a.emf"));
    EXPECT_TRUE(written.isEmpty());
    doc.FItems.erase(doc.FItems.begin() + 1);
    doc.Draw2D2Meta(QStringLiteral("b.emf"));
    EXPECT_EQ(written, QStringList({"Qr>b.emf"}));
}

// The design surface renders only what is exposed: items that cannot reach the visible area
// are skipped, those that can are drawn even when their box lies just outside it.
TEST(DocumentDrawing, ItemsOutsideTheVisibleAreaAreSkipped)
{
    struct TCountingItem : TPrintTextItem {
        TCountingItem(TLabelPrint *doc, double l, double t, double r, double b)
            : TPrintTextItem(doc, nullptr, l, t, r, b)
        {
        }
        int draws = 0;
        void DrawSelf(QPainter &canvas, TFixed xOff, TFixed yOff, double zoom, bool selected) override
        {
            ++draws;
            TPrintTextItem::DrawSelf(canvas, xOff, yOff, zoom, selected);
        }
    };
    struct {
        const char *id;
        QRectF visible;
        bool nearDrawn, farDrawn;
    } cases[] = {
        {"no area: everything", QRectF(), true, true},
        {"area around the near item", QRectF(0, 0, 20, 20), true, false},
        {"area just beside the near item still draws it", QRectF(12, 0, 5, 5), true, false},
        {"area around the far item", QRectF(180, 180, 20, 20), false, true},
    };
    for (const auto &c : cases) {
        TLabelPrint doc;
        doc.FWidth = TFixed::FromInt(200);
        doc.FHeight = TFixed::FromInt(200);
        auto *nearItem = static_cast<TCountingItem *>(
            doc.FItems.emplace_back(std::make_unique<TCountingItem>(&doc, 1, 1, 10, 5)).get());
        auto *farItem = static_cast<TCountingItem *>(
            doc.FItems.emplace_back(std::make_unique<TCountingItem>(&doc, 185, 185, 195, 190)).get());
        QImage image = Blank(10, 10);
        QPainter painter(&image);
        doc.DrawSelf(painter, 1, 0, 0, c.visible);
        EXPECT_EQ(nearItem->draws == 1, c.nearDrawn) << c.id;
        EXPECT_EQ(farItem->draws == 1, c.farDrawn) << c.id;
    }
}
