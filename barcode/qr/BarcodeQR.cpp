/*
 * Keeps a QR symbol builder in step with the barcode's settings. Each setter passes its value to
 * the builder and then calls UpdateImage, which copies the builder's modules into the base's
 * image. SetText skips the rebuild when both the text and the builder's refusal match those of the
 * last build.
 */
#include "barcode/qr/BarcodeQR.h"

TbcBarcodeQR::TbcBarcodeQR() : FQRSymbolBuilder(std::make_unique<TQRSymbolBuilder>())
{
    FPixelWidth = 4;
    FPixelHeight = 4;
    FQRSymbolBuilder->SetData(FText);
    FQRSymbolBuilder->SetQuietZone(0);
    UpdateImage();
}

TbcBarcodeQR::~TbcBarcodeQR() = default;

void TbcBarcodeQR::SetText(const QString &text)
{
    // The print loop hands the symbol its text again for every copy of a record: the modules
    // of an unchanged text are those built last.
    if (text == FText && FRefusal == FQRSymbolBuilder->Refusal())
        return;
    // Reached also when the builder's refusal differs from the one saved by the last UpdateImage,
    // so the same text is rebuilt in that case.
    TbcBarcode2DBase::SetText(text);
    FQRSymbolBuilder->SetData(FText);
    UpdateImage();
}

void TbcBarcodeQR::Assign(const TbcBarcode2DBase &source)
{
    if (&source == this)
        return;
    TbcBarcode2DBase::Assign(source);
    // Only a QR source carries encoding, quiet zone and level; any other 2D source leaves these
    // and the height as they are.
    if (const auto *qr = dynamic_cast<const TbcBarcodeQR *>(&source)) {
        FHeight = qr->FHeight;
        FQRSymbolBuilder->SetEncoding(qr->Encoding());
        FQRSymbolBuilder->SetQuietZone(qr->QRQuietZone());
        FQRSymbolBuilder->SetErrorLevels(qr->ErrorLevels());
    }
    UpdateImage();
}

void TbcBarcodeQR::SetEncoding(TQRCodeEncoding encoding)
{
    FQRSymbolBuilder->SetEncoding(encoding);
    UpdateImage();
}

void TbcBarcodeQR::SetQRQuietZone(int modules)
{
    FQRSymbolBuilder->SetQuietZone(modules);
    UpdateImage();
}

void TbcBarcodeQR::SetErrorLevels(TQRErrorLevels level)
{
    FQRSymbolBuilder->SetErrorLevels(level);
    UpdateImage();
}

// Stores the scale only; the module image is not rebuilt here.
void TbcBarcodeQR::SetPixelSize(int pixels)
{
    FPixelWidth = pixels;
    FPixelHeight = pixels;
}

void TbcBarcodeQR::UpdateImage()
{
    const TQRSymbolBuilder &b = *FQRSymbolBuilder;
    const int width = b.Columns();
    const int height = b.Rows();
    // One byte per module, row by row, 1 for dark and 0 for light.
    std::vector<std::uint8_t> modules(std::size_t(width) * height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            modules[std::size_t(r) * width + c] = b.GetIsBlack(r, c) ? 1 : 0;
    SetImageFromMatrix(width, height, modules);
    // Saved so SetText can tell whether the builder's refusal changed since this image was built.
    FRefusal = b.Refusal();
}
