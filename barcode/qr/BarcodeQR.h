#pragma once
// The QR Code encoder of the two-dimensional base.
#include "barcode/qr/QRCodeTypes.h"
#include "barcode/qr/QRSymbolBuilder.h"
#include "barcode/twod/Barcode2DBase.h"

#include <memory>

class TbcBarcodeQR : public TbcBarcode2DBase {
public:
    // Base defaults with 4 x 4 pixels per module, no quiet zone, automatic encoding,
    // level L; the default text is encoded at once.
    TbcBarcodeQR();
    ~TbcBarcodeQR() override;

    void SetText(const QString &text) override;
    // The base settings and, from another QR encoder, its encoding, quiet zone and level.
    void Assign(const TbcBarcode2DBase &source) override;

    TQRCodeEncoding Encoding() const { return FQRSymbolBuilder->Encoding(); }
    void SetEncoding(TQRCodeEncoding encoding);
    // In modules (0 to 100).
    int QRQuietZone() const { return FQRSymbolBuilder->QuietZone(); }
    void SetQRQuietZone(int modules);
    TQRErrorLevels ErrorLevels() const { return FQRSymbolBuilder->ErrorLevels(); }
    void SetErrorLevels(TQRErrorLevels level);
    // Pixels per module, across and down alike.
    int PixelSize() const { return FPixelWidth; }
    void SetPixelSize(int pixels);

    const TQRSymbolBuilder &Builder() const { return *FQRSymbolBuilder; }

private:
    // Copies the builder's symbol into the packed image; a build that failed leaves an
    // image without modules and its reason as the error text.
    void UpdateImage();

    std::unique_ptr<TQRSymbolBuilder> FQRSymbolBuilder;
};
