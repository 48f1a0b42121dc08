/*
 * Keeps the QR settings, rebuilds the symbol through the encoder on each accepted change, and
 * stores its modules column by column behind a quiet-zone offset.
 */
#include "barcode/qr/QRSymbolBuilder.h"

#include "barcode/qr/QREncoder.h"

TQRSymbolBuilder::TQRSymbolBuilder() : FLevel(ecL)
{
}

void TQRSymbolBuilder::SetData(const QString &data)
{
    if (data == FData)
        return;
    FData = data;
    Regenerate();
}

void TQRSymbolBuilder::SetEncoding(TQRCodeEncoding encoding)
{
    if (encoding == FEncoding)
        return;
    FEncoding = encoding;
    Regenerate();
}

void TQRSymbolBuilder::SetErrorLevels(TQRErrorLevels level)
{
    FErrorLevels = level;
    Regenerate();
}

void TQRSymbolBuilder::SetQuietZone(int modules)
{
    if (modules < 0 || modules > 100 || modules == FQuietZone)
        return;
    FQuietZone = modules;
    Regenerate();
}

bool TQRSymbolBuilder::GetIsBlack(int row, int column) const
{
    const int x = column - FQuietZone;
    const int y = row - FQuietZone;
    // Anything outside the matrix is light, and so is the whole area when no symbol was built.
    if (x < 0 || y < 0 || x >= FSize || y >= FSize)
        return false;
    return FElements[std::size_t(x) * FSize + y] != 0;
}

void TQRSymbolBuilder::Regenerate()
{
    FLevel.Set(FErrorLevels);
    qrcode::TQRCode code;
    const qrcode::TQREncodeResult result = qrcode::TEncoder::Encode(FData, FEncoding, FLevel, FEncoder, code);
    switch (result) {
    case qrcode::TQREncodeResult::Ok:
        FRefusal = {};
        break;
    case qrcode::TQREncodeResult::TooLong:
        FRefusal = {TBarcodeReason::TextTooBig, {QStringLiteral("QRCode")}};
        break;
    case qrcode::TQREncodeResult::NotShiftJis:
        FRefusal = {TBarcodeReason::ShiftJisLacks, {}};
        break;
    }
    FVersion = code.Version;
    FMaskPattern = code.MaskPattern;
    // On failure Version is 0, so FSize is 0, FElements is empty, and Rows and Columns hold only
    // the two quiet zones.
    FSize = code.Version > 0 ? code.MatrixWidth : 0;
    FElements.assign(std::size_t(FSize) * FSize, 0);
    for (int y = 0; y < FSize; ++y)
        for (int x = 0; x < FSize; ++x)
            FElements[std::size_t(x) * FSize + y] = code.Matrix.Get(x, y) == 1 ? 1 : 0;
    FRows = FColumns = FSize + 2 * FQuietZone;
}
