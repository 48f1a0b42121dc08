// Drawing the document: the label that follows its items, the selection frames, the label
// alone for a picture, the bitmaps of picture items and the metafile of the first symbol.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/QuarterTurn.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelPdf.h"
#include "engine/items/LabelPic.h"
#include "tests/engine/document/print/PrintTestItems.h"
#include "tests/support/TestSupport.h"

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
    doc.FDPI = 254; // 10 pixels a millimetre on the screen
    doc.FRotateAngle = 3;
    // A picture whose left half is black, shown turned by a half turn in a 4 x 2 mm box.
    auto pic = std::make_unique<TLabelPic>(&doc);
    pic->SetSvgText(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
                                   "<rect width=\"10\" height=\"10\" fill=\"black\"/></svg>"));
    pic->SetLeft(TFixed());
    pic->SetTop(TFixed());
    pic->SetRight(TFixed::FromInt(4));
    pic->SetBottom(TFixed::FromInt(2));
    pic->FAngle = 2;
    // A PDF item without a page, turned by a quarter turn in a 3 x 1 mm box.
    auto pdf = std::make_unique<TLabelPdf>(&doc);
    pdf->SetLeft(TFixed());
    pdf->SetTop(TFixed());
    pdf->SetRight(TFixed::FromInt(3));
    pdf->SetBottom(TFixed::FromInt(1));
    pdf->FAngle = 1;
    TLabelPic *picture = pic.get();
    TLabelPdf *page = pdf.get();
    doc.FItems.push_back(std::move(pic));
    doc.FItems.push_back(std::move(pdf));
    const auto isDark = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };

    // The screen: the document's resolution, each item turned by its own angle.
    doc.UpdatePicBits();
    ASSERT_EQ(picture->bits.size(), QSize(40, 20));
    EXPECT_TRUE(isDark(picture->bits, 30, 10)); // the black half on the right
    EXPECT_FALSE(isDark(picture->bits, 10, 10));
    EXPECT_EQ(page->bits.size(), QSize(30, 10));
    EXPECT_TRUE(picture->bitsP.isNull());
    EXPECT_TRUE(page->bitsP.isNull());

    // The paper: the printer's resolution, turned by the item's angle and the label's.
    doc.UpdatePicBitsP(5);
    ASSERT_EQ(picture->bitsP.size(), QSize(10, 20)); // a half turn and three quarters: one quarter
    EXPECT_TRUE(isDark(picture->bitsP, 5, 15));      // the left half turned to the bottom
    EXPECT_FALSE(isDark(picture->bitsP, 5, 5));
    EXPECT_EQ(page->bitsP.size(), QSize(5, 15)); // a quarter and three quarters: unturned
}

TEST(DocumentDrawing, MetafileOfTheFirstTwoDimensionalSymbolOnly)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("draw-metafile"));
    TLabelPrint doc;
    AddBox(doc, 0, 0, 5, 5);
    auto pdf417 = std::make_unique<TLabelBar2D>(&doc);
    pdf417->FBarcodeType = bcCodePDF417;
    doc.FItems.push_back(std::move(pdf417));
    doc.FItems.push_back(std::make_unique<TLabelBar2D>(&doc)); // QR
    // The first symbol is a PDF417, which has no metafile form: nothing is written.
    doc.Draw2D2Meta(dir + QStringLiteral("/a.emf"));
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("/a.emf")));
    doc.FItems.erase(doc.FItems.begin() + 1);
    doc.Draw2D2Meta(dir + QStringLiteral("/b.emf"));
    // An enhanced metafile: its header record, then the " EMF" signature.
    const QByteArray emf = brxtest::ReadAll(dir + QStringLiteral("/b.emf"));
    ASSERT_GE(emf.size(), 44);
    EXPECT_EQ(emf.left(4), QByteArray("\x01\0\0\0", 4));
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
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
