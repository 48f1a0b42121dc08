// The text item on the screen and on the printer, checked in images: where the ink lands,
// how AutoSmall shrinks only the drawing, and that a label printed turned is the same label.
#include <gtest/gtest.h>

#include "tests/engine/items/text/TextItemSupport.h"

namespace {

using namespace textitem;

QRect PixelBox(const TLabelText &item, double p, double xOff = 0, double yOff = 0)
{
    auto px = [p](double mm) { return static_cast<int>(std::nearbyint(p * mm)); };
    const QRectF r = item.ItemRect();
    return QRect(QPoint(px(r.left() + xOff), px(r.top() + yOff)),
                 QPoint(px(r.right() + xOff) - 1, px(r.bottom() + yOff) - 1));
}

TEST(TextItemDraw, ScreenDrawingStaysInTheBoxAtTheDocumentsResolution)
{
    TLabelPrint doc;
    for (int dpi : {96, 300, 600}) {
        doc.FDPI = dpi;
        const double p = dpi / 25.4;
        for (int face = 0; face < 4; ++face) {
            TLabelText item(&doc);
            item.SetText(QString::fromUtf8("条码 Label\r\n第二行 42"));
            item.SetCharFace(face);
            item.ChangeSizeByFontSize();
            const QImage image = RenderScreen(item, static_cast<int>(60 * p), static_cast<int>(60 * p));
            const QRect ink = InkBox(image);
            ASSERT_TRUE(ink.isValid()) << dpi << " " << face;
            EXPECT_TRUE(PixelBox(item, p).contains(ink)) << dpi << " " << face;
            // The font is 4.92 mm of cell: the two lines' ink spans most of the block.
            const int across = face % 2 ? ink.width() : ink.height();
            EXPECT_GT(across, 1.4 * 4.92 * p) << dpi << " " << face;
        }
    }
}

// The label's offset on the design surface moves the drawing by exactly its pixels.
TEST(TextItemDraw, OffsetsMoveTheDrawing)
{
    TLabelPrint doc;
    doc.FDPI = 254; // 10 pixels per millimetre
    TLabelText item(&doc);
    item.ChangeSizeByFontSize();
    QImage moved(700, 300, QImage::Format_RGB32);
    moved.fill(Qt::white);
    {
        QPainter painter(&moved);
        item.DrawSelf(painter, Mm(2), Mm(3.5), 1.0, true);
    }
    const QImage plain = RenderScreen(item, 700, 300);
    EXPECT_EQ(InkBox(moved), InkBox(plain).translated(20, 35));
    EXPECT_EQ(moved.copy(InkBox(moved)), plain.copy(InkBox(plain)));
}

// At the same resolution the printer and the screen draw the same pixels.
TEST(TextItemDraw, UnturnedPrintIsTheScreenDrawing)
{
    TLabelPrint doc;
    doc.FDPI = 300;
    TLabelText item(&doc);
    item.SetText(QString::fromUtf8("Brindomex 条码\r\nline two"));
    item.SetItalic(true);
    item.SetCharSpace(Mm(0.2));
    item.ChangeSizeByFontSize();
    const QImage printed = RenderPrint(item, doc, 0);
    EXPECT_EQ(printed, RenderScreen(item, printed.width(), printed.height()));
    // The label's place on the paper moves the print by its printer pixels.
    const QImage moved = RenderPrint(item, doc, 0, Mm(2.54), Mm(5.08));
    EXPECT_EQ(InkBox(moved), InkBox(printed).translated(30, 60));
}

// A label printed with a quarter turn, turned back, is the unturned print, in every text
// direction, italic and underlined included.
TEST(TextItemDraw, TurnedPrintsMatchTheUnturnedPrint)
{
    TLabelPrint doc;
    doc.FPaperWidth = Mm(60);
    doc.FPaperHeight = Mm(30);
    for (int face = 0; face < 4; ++face) {
        TLabelText item(&doc);
        item.SetLeft(Mm(face % 2 ? 20 : 4));
        item.SetTop(Mm(4));
        item.SetText(QString::fromUtf8("条码 Label 42\r\nsecond"));
        item.SetFontHeight(Mm(3.5));
        item.SetItalic(face == 1);
        item.SetUnderLine(face == 2);
        item.SetHAlign(face % 3);
        item.SetCharFace(face);
        item.ChangeSizeByFontSize();
        const QImage upright = RenderPrint(item, doc, 0);
        ASSERT_TRUE(InkBox(upright).isValid());
        for (int turn = 1; turn < 4; ++turn) {
            const QImage printed = RenderPrint(item, doc, turn);
            const QImage back =
                printed.transformed(QTransform().rotate(90.0 * turn)).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(back.size(), upright.size()) << face << " " << turn;
            EXPECT_EQ(MismatchesBeyondOnePixel(upright, back), 0) << "face " << face << " turn " << turn;
            const QRect a = InkBox(upright), b = InkBox(back);
            EXPECT_LE((a.topLeft() - b.topLeft()).manhattanLength(), 2) << "face " << face << " turn " << turn;
            EXPECT_LE((a.bottomRight() - b.bottomRight()).manhattanLength(), 2) << "face " << face << " turn " << turn;
        }
    }
}

// Printing direction 1 text is printing direction 0 text turned a quarter: a direction-1 item
// printed unturned, turned back clockwise, is the direction-0 item with the same box turned.
TEST(TextItemDraw, DirectionOneIsDirectionZeroTurned)
{
    TLabelPrint doc;
    doc.FPaperWidth = Mm(40);
    doc.FPaperHeight = Mm(40);
    TLabelText upright(&doc), turned(&doc);
    for (TLabelText *item : {&upright, &turned}) {
        item->SetText(QString::fromUtf8("条码 ABC\r\nxyz 42"));
        item->SetFontHeight(Mm(4));
    }
    upright.SetLeft(Mm(5));
    upright.SetTop(Mm(8));
    upright.ChangeSizeByFontSize();
    // The same box turned a quarter counter-clockwise inside the 40 mm square.
    turned.SetCharFace(1);
    turned.SetLeft(upright.Top());
    turned.SetTop(Mm(40) - upright.Right());
    turned.SetRight(upright.Bottom());
    turned.SetBottom(Mm(40) - upright.Left());
    const QImage a = RenderPrint(upright, doc, 0);
    const QImage b =
        RenderPrint(turned, doc, 0).transformed(QTransform().rotate(90)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(MismatchesBeyondOnePixel(a, b), 0);
    EXPECT_EQ(MismatchesBeyondOnePixel(b, a), 0);
}

TEST(TextItemDraw, AutoSmallShrinksOnlyTheDrawing)
{
    TLabelPrint doc;
    doc.FDPI = 300;
    const double p = 300 / 25.4;
    TLabelText full(&doc);
    full.SetText("Brindomex 1234567890");
    full.ChangeSizeByFontSize();
    const QRect fullInk = InkBox(RenderScreen(full, 900, 200));

    // Both autos off and a box half as long as the text: it shrinks into the box.
    TLabelText item(&doc);
    item.SetText("Brindomex 1234567890");
    item.SetAutoWidth(false);
    item.SetAutoHeight(false);
    item.SetAutoSmall(true);
    item.SetRight(item.Left() + TFixed::FromDouble(full.Width().ToDouble() / 2));
    item.SetBottom(full.Bottom());
    const QRect ink = InkBox(RenderScreen(item, 900, 200));
    ASSERT_TRUE(ink.isValid());
    EXPECT_TRUE(PixelBox(item, p).contains(ink));
    EXPECT_LT(ink.height(), 0.6 * fullInk.height());
    EXPECT_GT(ink.height(), 0.4 * fullInk.height());
    EXPECT_EQ(item.FontHeight(), Mm(4.92));

    // Without AutoSmall the text is cut at the box; with AutoWidth on it never shrinks.
    item.SetAutoSmall(false);
    EXPECT_EQ(InkBox(RenderScreen(item, 900, 200)).height(), fullInk.height());
    item.SetAutoSmall(true);
    item.SetAutoWidth(true);
    EXPECT_EQ(RenderScreen(item, 900, 200), RenderScreen(full, 900, 200));
}

// A box that nothing fits into (an empty box from a file, a text far too long) still draws:
// the shrinking stops at a font of 1 pixel, and nothing lands outside the box.
TEST(TextItemDraw, AutoSmallEndsWhenNothingFits)
{
    TLabelPrint doc;
    const double p = doc.FDPI / 25.4;
    struct TCase {
        const char *name;
        double width, height;
        QString text;
    };
    const TCase cases[] = {
        {"empty box", 0, 0, "abc"},
        {"a hair of a box", 0.05, 5, "abc"},
        {"text far too long", 10, 1, QString(500, QChar(u'W'))},
        {"tall narrow box", 1, 50, QString::fromUtf8("条码条码条码")},
    };
    for (const TCase &c : cases) {
        TLabelText item(&doc);
        item.SetAutoWidth(false);
        item.SetAutoHeight(false);
        item.SetAutoSmall(true);
        item.SetWordWrap(true);
        item.SetText(c.text);
        item.SetRight(item.Left() + Mm(c.width));
        item.SetBottom(item.Top() + Mm(c.height));
        const QImage image = RenderScreen(item, 800, 800);
        const QRect ink = InkBox(image);
        EXPECT_TRUE(!ink.isValid() || PixelBox(item, p).contains(ink)) << c.name;
    }
}

} // namespace
