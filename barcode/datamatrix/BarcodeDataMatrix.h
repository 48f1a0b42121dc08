#pragma once
// Data Matrix ECC 200 encoder of the two-dimensional base. The text is prepared ("&1;" at the
// start = FNC1, elsewhere = group separator), converted to bytes in a Windows code page and
// encoded; a text that cannot be encoded is reported through Refusal, never raised, and
// leaves the last good symbol in place.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

#include "barcode/datamatrix/DataMatrixEnums.h"
#include "barcode/datamatrix/DataMatrixSymbol.h"
#include "barcode/twod/Barcode2DBase.h"

namespace DataMatrix {
struct TSymbolLayout;
}

class TbcBarcodeDataMatrix : public TbcBarcode2DBase {
public:
    // Defaults of the base, AutoSize, Auto encodation, code page 1251, 4 x 4 pixels per
    // module; the default text is encoded at once.
    TbcBarcodeDataMatrix();

    // Stores and re-encodes when the text differs.
    void SetText(const QString &text) override;
    // The base settings and, from another Data Matrix encoder, its symbol size, encodation
    // and code page; the symbol is then encoded afresh.
    void Assign(const TbcBarcode2DBase &source) override;

    // Each setter stores and re-encodes, also when the value is unchanged. Values outside the
    // enumerations (from a damaged label file) are kept and encode as AutoSize / Auto.
    DatamatrixSymbolSize SymbolSize() const { return FSymbolSize; }
    void SetSymbolSize(DatamatrixSymbolSize value);
    DatamatrixEncoding Encoding() const { return FEncoding; }
    void SetEncoding(DatamatrixEncoding value);
    // A Windows code-page id; 0 means 1252.
    int CodePage() const { return FCodePage; }
    void SetCodePage(int value);
    // Both pixel sizes of a module; nothing is re-encoded.
    int PixelSize() const { return FPixelWidth; }
    void SetPixelSize(int value);

    // Prepares Text and encodes it (every setter above ends here).
    void PrepareAndGenerate();
    // Encodes data bytes, optionally after FNC1: the image on success, Refusal on failure.
    void GenerateSymbol(std::span<const std::uint8_t> bytes, bool fnc1);

    // The codewords of the last good symbol (data and pads, then EC) and its placement map.
    const std::vector<std::uint8_t> &Codewords() const { return FSymbol.codewords; }
    const DataMatrix::TSymbolLayout *Placement() const { return FPlace; }

    // The bytes a text becomes, and whether it starts with FNC1; no `refusal` on success.
    static QByteArray PrepareText(const QString &text, int codePage, bool &fnc1, TBarcodeRefusal &refusal);

private:
    const DataMatrix::TSymbolLayout *FPlace = nullptr;
    DatamatrixSymbolSize FSymbolSize = DatamatrixSymbolSize::AutoSize;
    DatamatrixEncoding FEncoding = DatamatrixEncoding::Auto;
    int FCodePage = 1251;
    DataMatrix::TSymbol FSymbol; // scratch reused by every encoding
};
