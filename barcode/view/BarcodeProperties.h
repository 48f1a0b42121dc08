#pragma once
// Property holders: the symbology-specific settings of the view's current encoder, read
// from and written to the encoder the holder is bound to. A holder keeps no values of its
// own; an unbound holder (or one bound to another symbology) reads the encoder defaults
// and ignores writes.
#include "barcode/datamatrix/DataMatrixEnums.h"
#include "barcode/pdf417/PDF417Enums.h"
#include "barcode/qr/QRCodeTypes.h"

#include <functional>

class TbcBarcode2DBase;
class TbcBarcodePDF417;
class TbcBarcodeDataMatrix;
class TbcBarcodeQR;

class TbcBarcode2DProperties {
public:
    TbcBarcode2DProperties() = default;
    virtual ~TbcBarcode2DProperties();
    TbcBarcode2DProperties(const TbcBarcode2DProperties &) = delete;
    TbcBarcode2DProperties &operator=(const TbcBarcode2DProperties &) = delete;

    // Binds the holder to an encoder it does not own.
    void SetWhose(TbcBarcode2DBase *whose) { FWhose = whose; }
    TbcBarcode2DBase *Whose() const { return FWhose; }
    // Called after every write through the holder.
    void SetOnChange(std::function<void()> onChange) { FOnChange = std::move(onChange); }

protected:
    void Changed() const;
    // Applies `write` to the bound encoder when it is a `TEncoder`, then notifies.
    template <class TEncoder, class TWrite> void WriteTo(TWrite &&write)
    {
        if (auto *encoder = dynamic_cast<TEncoder *>(FWhose)) {
            write(*encoder);
            Changed();
        }
    }

    std::function<void()> FOnChange;
    TbcBarcode2DBase *FWhose = nullptr;
};

class TbcPDF417Properties : public TbcBarcode2DProperties {
public:
    double AspectRatio() const;
    void SetAspectRatio(double value);
    int Columns() const;
    void SetColumns(int value);
    int Rows() const;
    void SetRows(int value);
    PDF417ErrorCorrection ErrorCorrection() const;
    void SetErrorCorrection(PDF417ErrorCorrection value);
    int CodePage() const;
    void SetCodePage(int value);
    PDF417CompactionMode CompactionMode() const;
    void SetCompactionMode(PDF417CompactionMode value);
    // Written to the encoder unchanged and without re-encoding.
    int PixelWidth() const;
    void SetPixelWidth(int value);
    int PixelHeight() const;
    void SetPixelHeight(int value);

private:
    TbcBarcodePDF417 *Encoder() const;
};

class TbcDataMatrixProperties : public TbcBarcode2DProperties {
public:
    int CodePage() const;
    void SetCodePage(int value);
    // Values below 2 become 2.
    int PixelSize() const;
    void SetPixelSize(int value);
    DatamatrixSymbolSize SymbolSize() const;
    void SetSymbolSize(DatamatrixSymbolSize value);
    DatamatrixEncoding Encoding() const;
    void SetEncoding(DatamatrixEncoding value);

private:
    TbcBarcodeDataMatrix *Encoder() const;
};

class TbcQRProperties : public TbcBarcode2DProperties {
public:
    TQRCodeEncoding Encoding() const;
    void SetEncoding(TQRCodeEncoding value);
    // In modules.
    int QuietZone() const;
    void SetQuietZone(int value);
    TQRErrorLevels ErrorLevels() const;
    void SetErrorLevels(TQRErrorLevels value);
    // Values below 2 become 2.
    int PixelSize() const;
    void SetPixelSize(int value);

private:
    TbcBarcodeQR *Encoder() const;
};
