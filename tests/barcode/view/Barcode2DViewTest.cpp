/*
 * Tests the 2D barcode view, which owns one encoder (PDF417, QR or Data Matrix) and a properties
 * holder of the matching type. Switching the type replaces both and resets the view's settings.
 * The remaining tests check rotation snapping when drawing, bounds under turns and zoom, holders
 * forwarding to the encoder, and refusals drawn as red text instead of a symbol. DrawView renders
 * onto a white image sized from GetRealBounds, which the read-back test decodes with ZXing at each
 * quarter turn.
 */
#include "barcode/datamatrix/BarcodeDataMatrix.h"
#include "barcode/pdf417/BarcodePDF417.h"
#include "barcode/qr/BarcodeQR.h"
#include "barcode/view/Barcode2D.h"
#include "tests/support/RefusalSupport.h"
#include "tests/support/TwoDTestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The view drawn at scale 1 onto a white image of its own size plus a margin.
QImage DrawView(TbcBarcode2DView &view, int margin = 16, int minSize = 0)
{
    // Bounds can be fractional under zoom, so they are rounded up to whole pixels. minSize lets a
    // caller ask for a larger canvas, as the too-long QR test does.
    const QRectF bounds = view.GetRealBounds();
    const int w = std::max(minSize, int(std::ceil(bounds.width())));
    const int h = std::max(minSize, int(std::ceil(bounds.height())));
    QImage image(w + 2 * margin, h + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The view is placed at (margin, margin) with scale 1 in both directions.
    view.Draw(painter, 1.0, 1.0, margin, margin);
    return image;
}

bool IsRed(QRgb p)
{
    // The thresholds accept clearly red pixels, including anti-aliased edges of the error text,
    // and reject grey and black.
    return qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) < 120;
}

} // namespace

TEST(Barcode2DView, NewViewIsPDF417AndASwitchStartsAfresh)
{
    TbcBarcode2DView view;
    EXPECT_EQ(view.BarType(), bcCodePDF417);
    // Barcode2DBaseObj is the encoder, and BarProperties is the holder whose type must match it.
    EXPECT_NE(dynamic_cast<TbcBarcodePDF417 *>(view.Barcode2DBaseObj()), nullptr);
    EXPECT_NE(dynamic_cast<TbcPDF417Properties *>(view.BarProperties()), nullptr);
    EXPECT_EQ(view.Text(), QStringLiteral("12345678"));
    EXPECT_DOUBLE_EQ(view.Width(), 0);
    EXPECT_DOUBLE_EQ(view.Height(), 0);

    // Text and rotation are changed before the switch, so the checks below show the switch
    // resetting them to "12345678" and 0.
    view.SetText(QStringLiteral("something else"));
    view.SetRotation(180);
    view.SetBarType(bcCodeQR);
    EXPECT_EQ(view.BarType(), bcCodeQR);
    EXPECT_NE(dynamic_cast<TbcBarcodeQR *>(view.Barcode2DBaseObj()), nullptr);
    EXPECT_EQ(view.Text(), QStringLiteral("12345678"));
    EXPECT_EQ(view.Rotation(), 0);
    EXPECT_TRUE(view.ShowText());
    // Whose names the encoder the holder forwards to; after a switch it must be the new encoder.
    EXPECT_EQ(view.BarProperties()->Whose(), view.Barcode2DBaseObj());
    EXPECT_NE(dynamic_cast<TbcQRProperties *>(view.BarProperties()), nullptr);

    view.SetBarType(bcCodeDataMatrix);
    EXPECT_NE(dynamic_cast<TbcBarcodeDataMatrix *>(view.Barcode2DBaseObj()), nullptr);
    EXPECT_NE(dynamic_cast<TbcDataMatrixProperties *>(view.BarProperties()), nullptr);
    EXPECT_EQ(view.BarProperties()->Whose(), view.Barcode2DBaseObj());
}

TEST(Barcode2DView, SameOrUnknownTypeKeepsEncoderAndSettings)
{
    TbcBarcode2DView view;
    view.SetBarType(bcCodeQR);
    view.SetText(QStringLiteral("keep me"));
    TbcBarcode2DBase *encoder = view.Barcode2DBaseObj();
    TbcBarcode2DProperties *holder = view.BarProperties();
    // Passing the current type, or a value that is no known type (3, -1, 255), must keep both
    // pointers, the type and the text exactly as they were.
    for (int type : {int(bcCodeQR), 3, -1, 255}) {
        view.SetBarType(type);
        EXPECT_EQ(view.Barcode2DBaseObj(), encoder) << type;
        EXPECT_EQ(view.BarProperties(), holder) << type;
        EXPECT_EQ(view.BarType(), bcCodeQR);
        EXPECT_EQ(view.Text(), QStringLiteral("keep me"));
    }
}

TEST(Barcode2DView, RotationIsSnappedWhenDrawn)
{
    // Pairs are (given, drawn). 90 covers 45..135 and 270 covers 225..315, both ends included,
    // while 180 covers only 136..224. Everything else, negative angles and multiples of 360 among
    // them, becomes 0.
    const std::pair<int, int> cases[] = {{0, 0},     {44, 0},    {45, 90}, {100, 90}, {135, 90}, {136, 180}, {224, 180},
                                         {225, 270}, {315, 270}, {316, 0}, {350, 0},  {-90, 0},  {360, 0},   {720, 0}};
    for (const auto &[given, drawn] : cases) {
        TbcBarcode2DView view;
        view.SetBarType(bcCodeQR);
        view.SetShowText(false);
        view.SetRotation(given);
        // The snapped value appears only once the view is drawn, so Rotation is read after
        // DrawView.
        DrawView(view);
        EXPECT_EQ(view.Rotation(), drawn) << given;
    }
    EXPECT_EQ(TbcBarcode2DView::SnapRotation(44.5), 0); // rounds to 44 (halves to even)
    EXPECT_EQ(TbcBarcode2DView::SnapRotation(45.5), 90);
}

TEST(Barcode2DView, BoundsAreExchangedAtQuarterTurnsAndFollowTheZoom)
{
    // PDF417 is the default type, and w must differ from h for the swap to be visible.
    TbcBarcode2DView view; // PDF417: wider than high
    view.SetShowText(false);
    const int w = view.Barcode2DBaseObj()->GetWidth();
    const int h = view.Barcode2DBaseObj()->GetHeight();
    ASSERT_NE(w, h);
    EXPECT_EQ(view.GetRealBounds(), QRectF(0, 0, w, h));
    view.SetRotation(90);
    // At 90 and 270 width and height exchange. At 180 they do not, and zoom 2 then doubles both.
    EXPECT_EQ(view.GetRealBounds(), QRectF(0, 0, h, w));
    view.SetRotation(270);
    EXPECT_EQ(view.GetRealBounds(), QRectF(0, 0, h, w));
    view.SetRotation(180);
    view.SetZoom(2.0);
    EXPECT_EQ(view.GetRealBounds(), QRectF(0, 0, 2 * w, 2 * h));
    EXPECT_DOUBLE_EQ(view.Width(), 2 * w);
}

TEST(Barcode2DView, UnscaledTextLineKeepsItsDepthUnderZoom)
{
    TbcBarcode2DView view;
    view.SetBarType(bcCodeQR);
    view.SetShowText(true);
    view.SetFontScaled(false);
    view.SetZoom(2.0);
    const QRectF bounds = view.GetRealBounds();
    const TbcBarcode2DBase &code = *view.Barcode2DBaseObj();
    const double f = code.GetFooterHeight();
    // With the font unscaled, only the symbol part is zoomed: height = footer + 2 x (height -
    // footer).
    EXPECT_DOUBLE_EQ(bounds.height(), f + 2.0 * (code.GetHeight() - f));
    EXPECT_DOUBLE_EQ(bounds.width(), 2.0 * code.GetWidth());
}

TEST(Barcode2DView, HoldersForwardAndRaiseSmallPixelSizes)
{
    TbcBarcode2DView view;
    auto *pdf = dynamic_cast<TbcPDF417Properties *>(view.BarProperties());
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->PixelWidth(), 2);
    EXPECT_EQ(pdf->PixelHeight(), 8);
    EXPECT_DOUBLE_EQ(pdf->AspectRatio(), 0.5);
    EXPECT_EQ(pdf->CodePage(), 437);
    // PDF417 accepts pixel width 1 as given, unlike the Data Matrix and QR holders below.
    pdf->SetPixelWidth(1); // used unchanged
    EXPECT_EQ(view.Barcode2DBaseObj()->PixelWidth(), 1);
    int notified = 0;
    pdf->SetOnChange([&] { ++notified; });
    pdf->SetColumns(5);
    EXPECT_EQ(pdf->Columns(), 5);
    // The callback set by SetOnChange runs once for the one change.
    EXPECT_EQ(notified, 1);

    view.SetBarType(bcCodeDataMatrix);
    auto *dm = dynamic_cast<TbcDataMatrixProperties *>(view.BarProperties());
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->CodePage(), 1251);
    EXPECT_EQ(dm->PixelSize(), 4);
    dm->SetPixelSize(1);
    // Data Matrix raises pixel size 1 to 2 in both directions.
    EXPECT_EQ(view.Barcode2DBaseObj()->PixelWidth(), 2);
    EXPECT_EQ(view.Barcode2DBaseObj()->PixelHeight(), 2);

    view.SetBarType(bcCodeQR);
    auto *qr = dynamic_cast<TbcQRProperties *>(view.BarProperties());
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->Encoding(), qrAuto);
    EXPECT_EQ(qr->ErrorLevels(), ecL);
    EXPECT_EQ(qr->QuietZone(), 0);
    qr->SetPixelSize(0);
    // QR raises pixel size 0 to 2.
    EXPECT_EQ(qr->PixelSize(), 2);
    // The default text gives a 21-module QR symbol: 21 x 2 = 42 pixels with no quiet zone.
    EXPECT_EQ(view.Barcode2DBaseObj()->GetWidth(), 42);
    // The holder's quiet zone is in modules, the view's in pixels.
    qr->SetQuietZone(1);
    // One module of quiet zone on each side gives 21 + 2 = 23 columns.
    EXPECT_EQ(view.Barcode2DBaseObj()->ModuleColumns(), 23);
    EXPECT_EQ(view.QuietZone(), 0);
    view.SetQuietZone(3);
    // Three pixels on each side are added to the module width: 23 x 2 + 2 x 3 = 52.
    EXPECT_EQ(view.Barcode2DBaseObj()->GetWidth(), 23 * 2 + 6);
    qr->SetErrorLevels(ecH);
    qr->SetEncoding(qrUTF8BOM);
    EXPECT_EQ(dynamic_cast<TbcBarcodeQR *>(view.Barcode2DBaseObj())->ErrorLevels(), ecH);
    EXPECT_EQ(dynamic_cast<TbcBarcodeQR *>(view.Barcode2DBaseObj())->Encoding(), qrUTF8BOM);
}

TEST(Barcode2DView, PDF417ErrorsReachTheCaller)
{
    TbcBarcode2DView view;
    // The thrown EBarcodeError carries the refusal, and its message must be that refusal's text.
    try {
        view.SetText(QString());
        ADD_FAILURE() << "an empty PDF417 text must raise";
    } catch (const EBarcodeError &error) {
        EXPECT_EQ(brxtest::RefusalTag(error.Refusal()), "EmptyText(PDF417)");
        EXPECT_EQ(error.Message(), RefusalText(error.Refusal()));
    }
    // The symbol last built stays drawable.
    EXPECT_GT(view.GetRealBounds().width(), 0);
}

TEST(Barcode2DView, DrawnSymbolsReadBackAtEveryRotation)
{
    struct Case {
        TbcBarcode2DType type;
        QString text;
        const char *format;
    };
    const Case cases[] = {
        {bcCodeQR, QStringLiteral("Brindomex 二维码 ラベル"), "QRCode"},
        {bcCodeDataMatrix, QStringLiteral("LABEL-0042"), "DataMatrix"},
        {bcCodePDF417, QStringLiteral("PDF417 label 123"), "PDF417"},
    };
    for (const Case &c : cases) {
        for (int rotation : {0, 90, 180, 270}) {
            SCOPED_TRACE(testing::Message() << c.format << " at " << rotation);
            TbcBarcode2DView view;
            view.SetBarType(c.type);
            view.SetText(c.text);
            view.SetShowText(false);
            view.SetRotation(rotation);
            // A 24-pixel white margin surrounds the symbol in the image given to the decoder.
            const auto decoded = twodtest::DecodeZxing(DrawView(view, 24));
            ASSERT_TRUE(decoded.has_value());
            EXPECT_EQ(decoded->Format, c.format);
            EXPECT_EQ(QString::fromStdString(decoded->Utf8), c.text);
        }
    }
}

TEST(Barcode2DView, ErrorTextIsDrawnInRedInsteadOfTheSymbol)
{
    TbcBarcode2DView view;
    view.SetBarType(bcCodeQR);
    view.SetShowText(false);
    // The refusal is set directly, so no encoding failure is needed to reach the error drawing.
    view.SetRefusal({TBarcodeReason::CodePageLacks, {QStringLiteral("1251")}});
    EXPECT_EQ(view.ErrorText(), RefusalText(view.Refusal()));
    const int margin = 10;
    const QImage image = DrawView(view, margin);
    // Red must start at least 2 pixels in from the left and top, and must not pass the view's
    // right edge.
    const int right = margin + int(view.Width());
    int red = 0, black = 0, redOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (IsRed(p)) {
                ++red;
                if (x < margin + 2 || y < margin + 2 || x >= right)
                    ++redOutside;
            }
            // Dark pixels that are not red would come from symbol modules, which must not be
            // drawn.
            black += qGray(p) < 60 && !IsRed(p);
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_EQ(redOutside, 0); // from 2 pixels in, wrapped at the right edge
    EXPECT_EQ(black, 0);      // no symbol
}

TEST(Barcode2DView, QRTextTooLongShowsItsReasonInsteadOfNothing)
{
    TbcBarcode2DView view;
    view.SetBarType(bcCodeQR);
    view.SetShowText(false);
    auto *qr = dynamic_cast<TbcQRProperties *>(view.BarProperties());
    qr->SetErrorLevels(ecH);
    // 2000 bytes exceed the 1276 data codewords that QRTablesTest lists for the largest version at
    // level H.
    view.SetText(QString(2000, QLatin1Char('a')));
    EXPECT_FALSE(view.ErrorText().isEmpty());
    // A 300-pixel minimum gives room for the red text whatever the bounds are.
    const QImage image = DrawView(view, 0, 300);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += IsRed(image.pixel(x, y));
    EXPECT_GT(red, 20);
}
