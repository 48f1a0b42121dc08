// Barcode contents come from label files, record tables, scanners and the print server.
// Input: one byte choosing the encoding, one the level, one the quiet zone, then the text
// as UTF-8. Every text must give either a well-formed symbol or an error text, never both
// and never neither.
#include "barcode/qr/BarcodeQR.h"

#include <cstdint>
#include <cstdlib>

// Texts a little longer than the fewest bytes a symbol holds (version 40 at level H holds
// 1273), so the refusal stays reachable; longer texts only slow every run down.
constexpr std::size_t kMaxText = 1300;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3 || size - 3 > kMaxText)
        return 0;
    const auto encoding = static_cast<TQRCodeEncoding>(data[0] % 7);
    const auto level = static_cast<TQRErrorLevels>(data[1] % 4);
    const int quiet = data[2] % 8;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));

    TbcBarcodeQR qr;
    qr.SetEncoding(encoding);
    qr.SetErrorLevels(level);
    qr.SetQRQuietZone(quiet);
    qr.SetText(text);

    const TQRSymbolBuilder &b = qr.Builder();
    if (qr.ErrorText().isEmpty()) {
        const int version = b.Version();
        if (version < 1 || version > 40 || b.Rows() != 17 + 4 * version + 2 * quiet || b.Columns() != b.Rows())
            std::abort();
        if (qr.ModuleColumns() != b.Columns() || qr.Image().size() != qsizetype(qr.RowBytes()) * qr.ModuleRows())
            std::abort();
        // The finder pattern's corner is dark, the quiet zone light.
        if (!qr.IsDark(quiet, quiet) || (quiet > 0 && qr.IsDark(0, 0)))
            std::abort();
    } else if (b.Version() != 0 || b.Rows() != 2 * quiet) {
        std::abort();
    }
    return 0;
}
