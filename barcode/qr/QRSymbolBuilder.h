#pragma once
// Holds the settings of a QR symbol and the module matrix built from them. Every accepted
// change of a setting rebuilds the symbol at once.
#include "barcode/qr/QRCodeTypes.h"
#include "barcode/qr/QRReedSolomon.h"

#include <QString>
#include <cstdint>
#include <vector>

#include "barcode/refusal/BarcodeRefusal.h"

class TQRSymbolBuilder {
public:
    // Empty data, automatic encoding, quiet zone 4, level L, no symbol yet.
    TQRSymbolBuilder();

    const QString &Data() const { return FData; }
    // Rebuilds when the text differs.
    void SetData(const QString &data);
    TQRCodeEncoding Encoding() const { return FEncoding; }
    // Rebuilds when the value differs.
    void SetEncoding(TQRCodeEncoding encoding);
    TQRErrorLevels ErrorLevels() const { return FErrorLevels; }
    // Rebuilds on every assignment.
    void SetErrorLevels(TQRErrorLevels level);
    int QuietZone() const { return FQuietZone; }
    // Accepted from 0 to 100 modules and only when it differs; other values are ignored.
    void SetQuietZone(int modules);

    // Matrix size plus both quiet zones, in modules.
    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }
    // Dark module at (row, column), counted from the quiet zone's top-left corner.
    bool GetIsBlack(int row, int column) const;
    // Why the last build made no symbol (too long, a character Shift JIS lacks); none
    // after a successful build.
    const TBarcodeRefusal &Refusal() const { return FRefusal; }
    // Figures of the last symbol, for callers that want to know what was chosen.
    int Version() const { return FVersion; }
    int MaskPattern() const { return FMaskPattern; }

    void Regenerate();

private:
    QString FData;
    int FRows = 0;
    int FColumns = 0;
    TQRCodeEncoding FEncoding = qrAuto;
    int FQuietZone = 4;
    // The symbol without quiet zone, FElements[column * size + row], 1 = dark.
    std::vector<std::uint8_t> FElements;
    int FSize = 0;
    TQRErrorLevels FErrorLevels = ecL;
    qrcode::TErrorCorrectionLevel FLevel;
    qrcode::TReedSolomonEncoder FEncoder;
    TBarcodeRefusal FRefusal;
    int FVersion = 0;
    int FMaskPattern = -1;
};
