/*
 * Implements the three symbology holders. Each getter casts the bound encoder to its own encoder
 * type and reads from it, falling back to a fixed default when the holder is unbound or bound to
 * another symbology. Each setter goes through WriteTo, which changes only a matching encoder and
 * then fires the change callback. Data Matrix and QR module sizes are raised to MinPixelSize
 * before reaching the encoder. Nothing is cached, so a read shows whatever the encoder holds at
 * that moment.
 */
#include "barcode/view/BarcodeProperties.h"

#include "barcode/datamatrix/BarcodeDataMatrix.h"
#include "barcode/pdf417/BarcodePDF417.h"
#include "barcode/qr/BarcodeQR.h"

#include <algorithm>

namespace {

// Pixel sizes below 2 make modules a reader cannot tell apart once printed.
constexpr int MinPixelSize = 2;

} // namespace

TbcBarcode2DProperties::~TbcBarcode2DProperties() = default;

void TbcBarcode2DProperties::Changed() const
{
    // With no callback set, a write still reaches the encoder; only the notification is skipped.
    if (FOnChange)
        FOnChange();
}

// The encoders' setters re-encode; a PDF417 setter may raise, and its error reaches the
// holder's caller unhandled, with no change notification.

// PDF417 ----------------------------------------------------------------------------------

TbcBarcodePDF417 *TbcPDF417Properties::Encoder() const
{
    // dynamic_cast yields null both for an unbound holder and for an encoder of another symbology,
    // which is what sends every getter below to its default.
    return dynamic_cast<TbcBarcodePDF417 *>(FWhose);
}

double TbcPDF417Properties::AspectRatio() const
{
    // Unbound defaults for PDF417: aspect ratio 0.5, 0 columns and rows, code page 437, module 2
    // wide and 8 high.
    return Encoder() ? Encoder()->AspectRatio() : 0.5;
}
int TbcPDF417Properties::Columns() const
{
    return Encoder() ? Encoder()->Columns() : 0;
}
int TbcPDF417Properties::Rows() const
{
    return Encoder() ? Encoder()->Rows() : 0;
}
int TbcPDF417Properties::CodePage() const
{
    return Encoder() ? Encoder()->CodePage() : 437;
}
int TbcPDF417Properties::PixelWidth() const
{
    return Encoder() ? Encoder()->PixelWidth() : 2;
}
int TbcPDF417Properties::PixelHeight() const
{
    return Encoder() ? Encoder()->PixelHeight() : 8;
}

PDF417ErrorCorrection TbcPDF417Properties::ErrorCorrection() const
{
    return Encoder() ? Encoder()->ErrorCorrection() : PDF417ErrorCorrection::AutoCorr;
}

PDF417CompactionMode TbcPDF417Properties::CompactionMode() const
{
    return Encoder() ? Encoder()->CompactionMode() : PDF417CompactionMode::AutoCompaction;
}

void TbcPDF417Properties::SetAspectRatio(double value)
{
    // When the bound encoder is not a PDF417 the lambda is never run and no change is reported.
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetAspectRatio(value); });
}

void TbcPDF417Properties::SetColumns(int value)
{
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetColumns(value); });
}

void TbcPDF417Properties::SetRows(int value)
{
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetRows(value); });
}

void TbcPDF417Properties::SetErrorCorrection(PDF417ErrorCorrection value)
{
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetErrorCorrection(value); });
}

void TbcPDF417Properties::SetCodePage(int value)
{
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetCodePage(value); });
}

void TbcPDF417Properties::SetCompactionMode(PDF417CompactionMode value)
{
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetCompactionMode(value); });
}

void TbcPDF417Properties::SetPixelWidth(int value)
{
    // Unlike the Data Matrix and QR module sizes, PDF417 width and height are passed on without a
    // minimum, so 1 stays 1.
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetPixelWidth(value); });
}

void TbcPDF417Properties::SetPixelHeight(int value)
{
    WriteTo<TbcBarcodePDF417>([&](auto &e) { e.SetPixelHeight(value); });
}

// Data Matrix -----------------------------------------------------------------------------

TbcBarcodeDataMatrix *TbcDataMatrixProperties::Encoder() const
{
    return dynamic_cast<TbcBarcodeDataMatrix *>(FWhose);
}

int TbcDataMatrixProperties::CodePage() const
{
    // Unbound defaults for Data Matrix: code page 1251, module size 4, automatic symbol size and
    // encodation.
    return Encoder() ? Encoder()->CodePage() : 1251;
}
int TbcDataMatrixProperties::PixelSize() const
{
    return Encoder() ? Encoder()->PixelSize() : 4;
}

DatamatrixSymbolSize TbcDataMatrixProperties::SymbolSize() const
{
    return Encoder() ? Encoder()->SymbolSize() : DatamatrixSymbolSize::AutoSize;
}

DatamatrixEncoding TbcDataMatrixProperties::Encoding() const
{
    return Encoder() ? Encoder()->Encoding() : DatamatrixEncoding::Auto;
}

void TbcDataMatrixProperties::SetCodePage(int value)
{
    WriteTo<TbcBarcodeDataMatrix>([&](auto &e) { e.SetCodePage(value); });
}

void TbcDataMatrixProperties::SetPixelSize(int value)
{
    // Sizes below the minimum are raised: 1, 0 or a negative value all write 2, while 5 is written
    // as 5.
    WriteTo<TbcBarcodeDataMatrix>([&](auto &e) { e.SetPixelSize(std::max(value, MinPixelSize)); });
}

void TbcDataMatrixProperties::SetSymbolSize(DatamatrixSymbolSize value)
{
    WriteTo<TbcBarcodeDataMatrix>([&](auto &e) { e.SetSymbolSize(value); });
}

void TbcDataMatrixProperties::SetEncoding(DatamatrixEncoding value)
{
    WriteTo<TbcBarcodeDataMatrix>([&](auto &e) { e.SetEncoding(value); });
}

// QR --------------------------------------------------------------------------------------

TbcBarcodeQR *TbcQRProperties::Encoder() const
{
    return dynamic_cast<TbcBarcodeQR *>(FWhose);
}

TQRCodeEncoding TbcQRProperties::Encoding() const
{
    // Unbound defaults for QR: automatic encoding, quiet zone 0, error level L, module size 4.
    return Encoder() ? Encoder()->Encoding() : qrAuto;
}
int TbcQRProperties::QuietZone() const
{
    // This is the encoder's own QR quiet zone in modules, separate from the pixel QuietZone the
    // view forwards from the encoder base.
    return Encoder() ? Encoder()->QRQuietZone() : 0;
}
TQRErrorLevels TbcQRProperties::ErrorLevels() const
{
    return Encoder() ? Encoder()->ErrorLevels() : ecL;
}
int TbcQRProperties::PixelSize() const
{
    return Encoder() ? Encoder()->PixelSize() : 4;
}

void TbcQRProperties::SetEncoding(TQRCodeEncoding value)
{
    WriteTo<TbcBarcodeQR>([&](auto &e) { e.SetEncoding(value); });
}

void TbcQRProperties::SetQuietZone(int value)
{
    // The value goes to SetQRQuietZone, so the view's pixel margin is left as it was.
    WriteTo<TbcBarcodeQR>([&](auto &e) { e.SetQRQuietZone(value); });
}

void TbcQRProperties::SetErrorLevels(TQRErrorLevels value)
{
    WriteTo<TbcBarcodeQR>([&](auto &e) { e.SetErrorLevels(value); });
}

void TbcQRProperties::SetPixelSize(int value)
{
    // Raised to MinPixelSize the same way as Data Matrix: 1 becomes 2.
    WriteTo<TbcBarcodeQR>([&](auto &e) { e.SetPixelSize(std::max(value, MinPixelSize)); });
}
