// The item drawn on the screen and printed on a 300 dpi page in every direction: zxing-cpp
// reads every symbol back, and the human-readable line, the digit boxes and the fitting to
// the natural width are checked on the pixels.
#include <QPainter>
#include <gtest/gtest.h>

#include "Bar1DTestSupport.h"
#include "engine/document/ItemRefusal.h"

namespace {

// What zxing reports as the orientation of a symbol drawn in each direction.
constexpr int kOrientation[4] = {0, -90, 180, 90};

// A 70 × 70 mm label and paper with one item: long and low for upright symbols, narrow and
// tall for turned ones, with quiet zones all round.
class Bar1DDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        document.FPaperWidth = document.FWidth = TFixed::FromInt(70);
        document.FPaperHeight = document.FHeight = TFixed::FromInt(70);
    }

    TLabelBar1D &Item(TbcBarcodeType typ, const QString &text, int rotation)
    {
        item = std::make_unique<TLabelBar1D>(&document);
        item->SetBarcodeType(typ);
        item->SetText(text);
        item->SetRotation(rotation);
        Place(rotation % 2 == 0 ? QRectF(12, 15, 46, 16) : QRectF(27, 12, 16, 46));
        return *item;
    }

    void Place(const QRectF &mm)
    {
        item->SetLeft(TFixed::FromDouble(mm.left()));
        item->SetTop(TFixed::FromDouble(mm.top()));
        item->SetWidth(TFixed::FromDouble(mm.width()));
        item->SetHeight(TFixed::FromDouble(mm.height()));
    }

    // The item's pixel rectangle on a page at `dotsPerMm`, turned with the label.
    TPixelRect ItemPixels(double dotsPerMm, int angle) const
    {
        TPixelRect r{MmToPixelsF(item->Left(), dotsPerMm), MmToPixelsF(item->Top(), dotsPerMm),
                     MmToPixelsF(item->Right(), dotsPerMm), MmToPixelsF(item->Bottom(), dotsPerMm)};
        RotateRectInArea(r, MmToPixelsF(document.FPaperWidth, dotsPerMm), MmToPixelsF(document.FPaperHeight, dotsPerMm),
                         angle);
        return r;
    }

    TLabelPrint document;
    std::unique_ptr<TLabelBar1D> item;
};

// The smallest rectangle holding every dark pixel.
QRect InkBounds(const QImage &image, const QRect &within)
{
    QRect bounds;
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

struct TDecodeCase {
    TbcBarcodeType Typ;
    const char *Text;
    const char *Format;
    const char *Read; // what zxing reads: check digits included
};

// clang-format off
const TDecodeCase kDecodeCases[] = {
    {bcCode128, "1234567890", "Code128", "1234567890"},
    {bcCode128B, "Brindomex-42", "Code128", "Brindomex-42"},
    {bcCodeEAN128, "0101234567890128", "Code128", "0101234567890128"},
    {bcCode39, "AB-12", "Code39", "AB-12H"},
    {bcCode93, "TEST93", "Code93", "TEST93"},
    {bcCode_2_5_interleaved, "12345", "ITF", "123457"},
    {bcCodeCodabar, "A40156B", "Codabar", "40156"},
    {bcCodeEAN13, "590123412345", "EAN-13", "5901234123457"},
    {bcCodeEAN8, "9638507", "EAN-8", "96385074"},
    {bcCodeUPC_A, "03600029145", "UPC-A", "036000291452"},
    {bcCodeUPC_E0, "654321", "UPC-E", "06543217"},
};
// clang-format on

} // namespace

TEST_F(Bar1DDrawing, ZxingReadsScreenAndPaperInEveryDirection)
{
    for (const TDecodeCase &c : kDecodeCases) {
        for (bool better : {false, true}) {
            for (int rotation = 0; rotation < 4; ++rotation) {
                TLabelBar1D &bar = Item(c.Typ, QString::fromLatin1(c.Text), rotation);
                bar.SetPrintBetter(better);
                {
                    SCOPED_TRACE(testing::Message()
                                 << c.Text << " on screen, rotation " << rotation << ", better " << better);
                    const TZxingRead read = ZxingRead(DrawOnScreen(bar));
                    EXPECT_TRUE(read.Found);
                    EXPECT_EQ(read.Format, c.Format);
                    EXPECT_EQ(read.Text, c.Read);
                    EXPECT_EQ(read.Orientation, kOrientation[rotation]);
                }
                for (int angle = 0; angle < 4; ++angle) {
                    SCOPED_TRACE(testing::Message() << c.Text << " printed, rotation " << rotation << ", label turn "
                                                    << angle << ", better " << better);
                    const TZxingRead read = ZxingRead(PrintOnPage(bar, angle));
                    EXPECT_TRUE(read.Found);
                    EXPECT_EQ(read.Format, c.Format);
                    EXPECT_EQ(read.Text, c.Read);
                    EXPECT_EQ(read.Orientation, kOrientation[AddQuarterTurns(angle, rotation)]);
                }
            }
        }
    }
}

TEST_F(Bar1DDrawing, NewItemShowsItsTextCentredBelowTheSymbol)
{
    TLabelBar1D bar(&document);
    const QImage page = DrawOnScreen(bar);
    const TZxingRead read = ZxingRead(page);
    EXPECT_TRUE(read.Found);
    EXPECT_EQ(read.Text, "1234567890");
    EXPECT_EQ(read.Orientation, 0);

    const double p = document.FDPI / 25.4;
    const TPixelRect r{MmToPixels(bar.Left(), document.FDPI), MmToPixels(bar.Top(), document.FDPI),
                       MmToPixels(bar.Right(), document.FDPI), MmToPixels(bar.Bottom(), document.FDPI)};
    const int t = int(p * 3.163) + 2;
    const QRect band(r.Left, r.Bottom - t, r.Width(), t);
    const QRect bars(r.Left, r.Top, r.Width(), r.Height() - t);
    EXPECT_EQ(InkBounds(page, page.rect()),
              QRect(r.Left, r.Top, r.Width(), r.Height()).intersected(InkBounds(page, page.rect())));
    const QRect text = InkBounds(page, band);
    ASSERT_FALSE(text.isEmpty());
    // The band is cleared of bars: only the digits are dark there.
    EXPECT_LT(DarkPixels(page, band) * 3, DarkPixels(page, QRect(r.Left, r.Top, r.Width(), t)));
    EXPECT_NEAR(text.center().x(), QRect(r.Left, 0, r.Width(), 1).center().x(), 3);
    EXPECT_GT(DarkPixels(page, bars), 0);
}

TEST_F(Bar1DDrawing, LineFollowsTheTurnedBottomEdge)
{
    // The band of the line lies along the symbol's bottom edge as turned: bottom, right, top
    // and left for directions 0 to 3, on the screen and on paper alike.
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (int angle = -1; angle < 4; ++angle) {
            SCOPED_TRACE(testing::Message() << "rotation " << rotation << ", label turn " << angle);
            TLabelBar1D &bar = Item(bcCode128, QStringLiteral("1234567890"), rotation);
            const bool screen = angle < 0;
            const QImage page = screen ? DrawOnScreen(bar) : PrintOnPage(bar, angle);
            const double dots = screen ? document.FDPI / 25.4 : kPrinterDotsPerMm;
            const TPixelRect r = ItemPixels(dots, screen ? 0 : angle);
            const int d = screen ? rotation : AddQuarterTurns(angle, rotation);
            const int t = int(dots * 3.163) + 2;
            const TPixelRect band = Bar1DTextBand(r, d, t);
            const TPixelRect opposite = Bar1DTextBand(r, (d + 2) % 4, t);
            EXPECT_EQ(InkBounds(page, page.rect()), InkBounds(page, r.ToQRect())) << "all ink inside the item";
            EXPECT_GT(DarkPixels(page, band.ToQRect()), 0) << "digits in the band";
            EXPECT_LT(DarkPixels(page, band.ToQRect()) * 3, DarkPixels(page, opposite.ToQRect()));
        }
    }
}

TEST_F(Bar1DDrawing, Ean13AtDirectionOneShowsItsFirstDigitBelowTheSymbol)
{
    // Rotation 3 on a label turned twice gives direction 1: the symbol reads upwards, its
    // line runs down the right-hand side and the first digit stands below the bottom end.
    TLabelBar1D &bar = Item(bcCodeEAN13, QStringLiteral("590123412345"), 3);
    const QImage page = PrintOnPage(bar, 2);
    const TPixelRect r = ItemPixels(kPrinterDotsPerMm, 2);
    const int fh = int(kPrinterDotsPerMm * 3.163);
    const QList<TBar1DTextBox> boxes = Bar1DTextBoxes(bcCodeEAN13, Bar1DTextBand(r, 1, fh + 2), 1, fh);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_GE(boxes[0].Rect.Top, r.Bottom) << "the first digit's box lies outside the item";
    EXPECT_EQ(boxes[1].Rect.Right, r.Right) << "the groups run up the right-hand side";
    EXPECT_EQ(boxes[1].Rect.Left, r.Right - fh - 2);
    for (const TBar1DTextBox &box : boxes)
        EXPECT_GT(DarkPixels(page, box.Rect.ToQRect()), 0) << box.Rect;
    EXPECT_GE(InkBounds(page, page.rect()).bottom(), r.Bottom);
    // The centre guard bars run through the band between the two groups.
    const QRect between(boxes[1].Rect.Left, boxes[2].Rect.Bottom, boxes[1].Rect.Width(),
                        boxes[1].Rect.Top - boxes[2].Rect.Bottom);
    EXPECT_GT(DarkPixels(page, between), 0);
    EXPECT_EQ(ZxingRead(page).Text, "5901234123457");
}

TEST_F(Bar1DDrawing, UpcAOnALabelTurnedTwiceIsLaidOutForDirectionTwo)
{
    TLabelBar1D &bar = Item(bcCodeUPC_A, QStringLiteral("03600029145"), 0);
    const QImage page = PrintOnPage(bar, 2);
    const TPixelRect r = ItemPixels(kPrinterDotsPerMm, 2);
    const int fh = int(kPrinterDotsPerMm * 3.163);
    const QList<TBar1DTextBox> boxes = Bar1DTextBoxes(bcCodeUPC_A, Bar1DTextBand(r, 2, fh + 2), 2, fh);
    ASSERT_EQ(boxes.size(), 4);
    // The symbol starts at the right: the number-system digit stands right of it, the check
    // digit left of it, both along the top edge.
    EXPECT_EQ(boxes[0].Rect.Left, r.Right);
    EXPECT_EQ(boxes[3].Rect.Right, r.Left);
    EXPECT_EQ(boxes[0].Rect.Top, r.Top);
    for (const TBar1DTextBox &box : boxes)
        EXPECT_GT(DarkPixels(page, box.Rect.ToQRect()), 0) << box.Rect;
    const QRect ink = InkBounds(page, page.rect());
    EXPECT_LT(ink.left(), r.Left);
    EXPECT_GE(ink.right(), r.Right);
}

TEST_F(Bar1DDrawing, StartAlignedGroupsOfEan8AtDirectionTwoEndAtTheRight)
{
    TLabelBar1D &bar = Item(bcCodeEAN8, QStringLiteral("9638507"), 2);
    bar.SetHAlign(0);
    const QImage page = DrawOnScreen(bar);
    const TPixelRect r = ItemPixels(document.FDPI / 25.4, 0);
    const int fh = int(document.FDPI / 25.4 * 3.163);
    const QList<TBar1DTextBox> boxes = Bar1DTextBoxes(bcCodeEAN8, Bar1DTextBand(r, 2, fh + 2), 2, fh);
    ASSERT_EQ(boxes.size(), 2);
    for (const TBar1DTextBox &box : boxes) {
        SCOPED_TRACE(testing::Message() << box.Rect);
        const QRect ink = InkBounds(page, box.Rect.ToQRect());
        ASSERT_FALSE(ink.isEmpty());
        // Upside down, the start of the line is the box's right end.
        EXPECT_GE(ink.right(), box.Rect.Right - 8);
        EXPECT_GT(ink.left(), box.Rect.Left + 20);
    }
}

TEST_F(Bar1DDrawing, PrintBetterFitsWholeNaturalWidthsFromTheStart)
{
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (int angle = 0; angle < 4; ++angle) {
            SCOPED_TRACE(testing::Message() << "rotation " << rotation << ", label turn " << angle);
            TLabelBar1D &bar = Item(bcCode128, QStringLiteral("1234567890"), rotation);
            bar.SetPrintBetter(true);
            bar.SetShowText(false);
            const QImage page = PrintOnPage(bar, angle);
            const int w = bar.ObjBarcode().GetWidth();
            const TPixelRect r = ItemPixels(kPrinterDotsPerMm, angle);
            const QRect ink = InkBounds(page, page.rect());
            const int d = AddQuarterTurns(angle, rotation);
            const int length = d % 2 == 0 ? ink.width() : ink.height();
            const int room = d % 2 == 0 ? r.Width() : r.Height();
            EXPECT_EQ(length, room / w * w);
            // The symbol keeps its start corner: left, bottom, right, top.
            switch (d) {
            case 0:
                EXPECT_EQ(ink.left(), r.Left);
                break;
            case 1:
                EXPECT_EQ(ink.bottom(), r.Bottom - 1);
                break;
            case 2:
                EXPECT_EQ(ink.right(), r.Right - 1);
                break;
            default:
                EXPECT_EQ(ink.top(), r.Top);
                break;
            }
        }
    }
}

TEST_F(Bar1DDrawing, TooShortForOneNaturalWidthGetsOne)
{
    TLabelBar1D &bar = Item(bcCode128, QStringLiteral("1234567890"), 0);
    Place(QRectF(12, 15, 5, 16)); // 59 pixels for a 90-module symbol
    bar.SetPrintBetter(true);
    bar.SetShowText(false);
    const QImage page = PrintOnPage(bar, 0);
    EXPECT_EQ(InkBounds(page, page.rect()).width(), bar.ObjBarcode().GetWidth());
}

// Content the print loop refuses shows on the screen as the reason the loop gives, drawn by
// the routine every item kind uses for its refusals, and never as a symbol.
TEST_F(Bar1DDrawing, BadContentShowsTheReasonOnScreen)
{
    struct TCase {
        TbcBarcodeType Typ;
        QString Text;
    };
    const TCase cases[] = {{bcCode39, QStringLiteral("ab-12")},
                           {bcCodeEAN13, QStringLiteral("59012341234567")},
                           {bcCodeEAN13, QStringLiteral("4006381333932")},
                           {bcCode128, QStringLiteral("caf\u00e9")},
                           {bcCode128, QString()},
                           {bcCode_2_5_interleaved, QString(200, QLatin1Char('7'))}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TLabelBar1D &bar = Item(c.Typ, c.Text, 0);
        QString why;
        ASSERT_FALSE(bar.CheckContent(&why));
        EXPECT_EQ(bar.DrawRefusal(), why);
        const QImage page = DrawOnScreen(bar);
        QImage expected = BlankPage(document, document.FDPI / 25.4, 0);
        {
            QPainter painter(&expected);
            DrawRefusalReason(painter, QRectF(ItemPixels(document.FDPI / 25.4, 0).ToQRect()), why);
        }
        EXPECT_TRUE(page == expected);
        EXPECT_FALSE(ZxingRead(page).Found);
    }
}

TEST_F(Bar1DDrawing, PaperLeavesOutWhatCannotBeEncodedAndNoStaleLine)
{
    for (const QString &text : {QStringLiteral("59012341234567"), QStringLiteral("59012341234\u00e9")}) {
        SCOPED_TRACE(text.toStdString());
        TLabelBar1D &bar = Item(bcCodeEAN13, QStringLiteral("590123412345"), 0);
        ASSERT_TRUE(ZxingRead(PrintOnPage(bar, 0)).Found);
        // The next record's content fails: neither the symbol nor the previous record's
        // human-readable text may appear.
        bar.SetText(text);
        for (int angle = 0; angle < 4; ++angle)
            EXPECT_EQ(DarkPixels(PrintOnPage(bar, angle), QRect(0, 0, 10000, 10000)), 0) << angle;
    }
}

TEST_F(Bar1DDrawing, CheckFieldHandsItsTextToTheDocument)
{
    TLabelBar1D &bar = Item(bcCode128, QStringLiteral("ABC-7"), 0);
    bar.SetIsCheckField(true);
    PrintOnPage(bar, 1);
    EXPECT_EQ(document.CheckItemStr, QStringLiteral("ABC-7"));
}

TEST_F(Bar1DDrawing, LineThatCannotFitStopsShrinking)
{
    // A zero-width item (a file may hold one) never has room for its line; shrinking stops
    // at the smallest font instead of going on for ever.
    for (int rotation : {0, 1}) {
        TLabelBar1D &bar = Item(bcCode128, QStringLiteral("1234567890"), rotation);
        Place(QRectF(12, 15, 0, 0));
        bar.SetFontHeight(TFixed::FromInt(-4));
        DrawOnScreen(bar);
        for (int angle = 0; angle < 4; ++angle)
            PrintOnPage(bar, angle);
    }
    SUCCEED();
}
