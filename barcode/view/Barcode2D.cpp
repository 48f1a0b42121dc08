/*
 * Wraps one two-dimensional encoder behind a view. CreateEncoder builds the encoder and its
 * matching property holder as a pair and binds the holder to it, the forwarders pass the common
 * settings straight to whichever encoder is current, and Layout prepares that encoder and computes
 * the view's size. Draw and GetRealBounds both run Layout first, so Width and Height follow the
 * latest settings only after one of them has been called. The holder keeps a raw pointer into the
 * encoder, so the two are torn down and rebuilt together.
 */
#include "barcode/view/Barcode2D.h"

#include "barcode/datamatrix/BarcodeDataMatrix.h"
#include "barcode/pdf417/BarcodePDF417.h"
#include "barcode/qr/BarcodeQR.h"

#include <QPainter>
#include <cmath>

TbcBarcode2DView::TbcBarcode2DView() : FFont(QStringLiteral("Arial"), 9)
{
    // FFont is already Arial 9 by the time the body runs, so the PDF417 encoder made here receives
    // that font.
    CreateEncoder(bcCodePDF417);
}

TbcBarcode2DView::~TbcBarcode2DView() = default;

void TbcBarcode2DView::CreateEncoder(TbcBarcode2DType type)
{
    // The holder goes first: it must never point at a freed encoder.
    FProp.reset();
    FBarCode.reset();
    switch (type) {
    case bcCodeDataMatrix:
        FBarCode = std::make_unique<TbcBarcodeDataMatrix>();
        FProp = std::make_unique<TbcDataMatrixProperties>();
        break;
    case bcCodeQR:
        FBarCode = std::make_unique<TbcBarcodeQR>();
        FProp = std::make_unique<TbcQRProperties>();
        break;
    case bcCodePDF417:
        FBarCode = std::make_unique<TbcBarcodePDF417>();
        FProp = std::make_unique<TbcPDF417Properties>();
        // Only PDF417 is handed the font at creation; Data Matrix and QR get it at the next
        // Layout.
        FBarCode->SetFont(FFont);
        break;
    }
    FBarType = type;
    // The holder does not own the encoder; it only reads and writes through this pointer until the
    // next switch replaces both.
    FProp->SetWhose(FBarCode.get());
}

void TbcBarcode2DView::SetBarType(int value)
{
    // Re-selecting the current type is ignored, so its settings are not thrown away; for example
    // SetBarType(0) on a PDF417 view or SetBarType(3) changes nothing.
    if (value == FBarType || value < bcCodePDF417 || value > bcCodeQR)
        return;
    CreateEncoder(static_cast<TbcBarcode2DType>(value));
}

QString TbcBarcode2DView::Text() const
{
    return FBarCode->Text();
}
void TbcBarcode2DView::SetText(const QString &text)
{
    FBarCode->SetText(text);
}
bool TbcBarcode2DView::ShowText() const
{
    return FBarCode->ShowText();
}
void TbcBarcode2DView::SetShowText(bool value)
{
    FBarCode->SetShowText(value);
}
int TbcBarcode2DView::Rotation() const
{
    return FBarCode->Rotation();
}
void TbcBarcode2DView::SetRotation(int degrees)
{
    FBarCode->SetRotation(degrees);
}
double TbcBarcode2DView::Zoom() const
{
    return FBarCode->Zoom();
}
void TbcBarcode2DView::SetZoom(double zoom)
{
    FBarCode->SetZoom(zoom);
}
bool TbcBarcode2DView::FontScaled() const
{
    return FBarCode->FontScaled();
}
void TbcBarcode2DView::SetFontScaled(bool value)
{
    FBarCode->SetFontScaled(value);
}
TBarcodeRefusal TbcBarcode2DView::Refusal() const
{
    return FBarCode->Refusal();
}
QString TbcBarcode2DView::ErrorText() const
{
    return FBarCode->ErrorText();
}
void TbcBarcode2DView::SetRefusal(const TBarcodeRefusal &refusal)
{
    FBarCode->SetRefusal(refusal);
}
int TbcBarcode2DView::QuietZone() const
{
    return FBarCode->QuietZone();
}
void TbcBarcode2DView::SetQuietZone(int pixels)
{
    FBarCode->SetQuietZone(pixels);
}

int TbcBarcode2DView::SnapRotation(double degrees)
{
    // RoundPixel turns the angle into an integer before it is bucketed; for example 200 gives 180,
    // and 316 to 359 or any negative value gives 0.
    const int r = TbcBarcode2DBase::RoundPixel(degrees);
    if (r >= 0 && r <= 44)
        return 0;
    if (r >= 45 && r <= 135)
        return 90;
    if (r >= 136 && r <= 224)
        return 180;
    if (r >= 225 && r <= 315)
        return 270;
    return 0;
}

void TbcBarcode2DView::Layout()
{
    TbcBarcode2DBase &code = *FBarCode;
    // Writing the snapped angle back keeps the encoder on a right angle, which the swap below
    // relies on.
    code.SetRotation(SnapRotation(code.Rotation()));
    code.SetFont(FFont);
    code.SetColor(FColor.isValid() ? FColor : QColor(Qt::white));

    double w = code.GetWidth();
    double h = code.GetHeight();
    // A text line whose font does not follow the zoom keeps its own depth.
    const double f = !code.FontScaled() && code.ShowText() ? code.GetFooterHeight() : 0;
    const bool quarter = code.Rotation() == 90 || code.Rotation() == 270;
    if (quarter)
        std::swap(w, h);
    const double zoom = code.Zoom();
    if (quarter) {
        FWidth = f + zoom * (w - f);
        FHeight = zoom * h;
    } else {
        FWidth = zoom * w;
        FHeight = f + zoom * (h - f);
    }
}

void TbcBarcode2DView::Draw(QPainter &canvas, double sx, double sy, int ox, int oy)
{
    Layout();
    const double left = 0;
    const double top = 0;
    // The view's corners are mapped through the scale and offset; x1 and y1 only bound the error
    // text.
    const int x = TbcBarcode2DBase::RoundPixel(left * sx + ox);
    const int y = TbcBarcode2DBase::RoundPixel(top * sy + oy);
    const int x1 = TbcBarcode2DBase::RoundPixel((left + FWidth) * sx + ox);
    const int y1 = TbcBarcode2DBase::RoundPixel((top + FHeight) * sy + oy);

    const QString error = FBarCode->ErrorText();
    if (error.isEmpty()) {
        // With no error the encoder draws itself from the top-left corner at the given scale.
        FBarCode->Draw2DBarcode(canvas, sx, sy, x, y);
        return;
    }
    // Saving and restoring keeps the red pen and error font from leaking into the caller's
    // painter.
    canvas.save();
    QFont font(QStringLiteral("Arial"));
    // The message font follows the vertical scale and never drops below 1 point.
    font.setPointSize(std::max(1, TbcBarcode2DBase::RoundPixel(8 * sy)));
    canvas.setFont(font);
    canvas.setPen(QColor(255, 0, 0));
    // Inset by 2 pixels at the top-left and 1 at the bottom-right, so the text stays inside the
    // view's edge.
    const QRect box(QPoint(x + 2, y + 2), QPoint(x1 - 1, y1 - 1));
    if (box.width() > 0 && box.height() > 0) {
        canvas.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, error);
    } else {
        // A symbol that never encoded has no area to wrap into: the message stands on
        // one line from the view's corner instead of vanishing.
        canvas.drawText(QRect(x + 2, y + 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, error);
    }
    canvas.restore();
}

QRectF TbcBarcode2DView::GetRealBounds()
{
    // Sizing is all a trial drawing would do for the bounds; nothing needs painting.
    Layout();
    // The box sits at the origin at scale 1; Draw adds offset and scale itself.
    return QRectF(0, 0, FWidth, FHeight);
}
