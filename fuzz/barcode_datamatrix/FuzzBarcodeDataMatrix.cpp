// Barcode contents come from label files, record tables, scanners and the print server.
// The first two bytes pick the encodation, the size, FNC1 and a code page; the rest is the
// content, fed both as raw bytes to the encoding core and as UTF-8 text to the encoder class.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "barcode/datamatrix/BarcodeDataMatrix.h"
#include "barcode/datamatrix/DataMatrixSymbol.h"

namespace {

constexpr int kCodePages[] = {1251, 0, 936, 1252, 65001, 932, 37, 1200, 99999, 50220, 54936, 437, 950, 949, 866, 28591};

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The encoder's base owns a font, which needs a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> app = std::make_unique<QGuiApplication>(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const auto encoding = DatamatrixEncoding(data[0] % kDatamatrixEncodingCount);
    const auto symbolSize = DatamatrixSymbolSize((data[0] >> 3) % (kDatamatrixSymbolSizeCount + 2));
    const bool fnc1 = data[1] & 0x80;
    const int codePage = kCodePages[data[1] % std::size(kCodePages)];
    const std::span<const std::uint8_t> content(data + 2, size - 2);

    DataMatrix::TSymbolOptions options;
    options.encoding = encoding;
    options.size = symbolSize;
    options.fnc1 = fnc1;
    DataMatrix::TSymbol symbol;
    if (DataMatrix::BuildSymbol(content, options, symbol) == DataMatrix::TSymbolError::None) {
        Check(symbol.size && symbol.rows == symbol.size->rows && symbol.columns == symbol.size->columns);
        Check(int(symbol.codewords.size()) == symbol.size->TotalCodewords());
        Check(symbol.dataCodewords <= symbol.size->dataCodewords);
        Check(symbol.modules.size() == std::size_t(symbol.rows) * std::size_t(symbol.columns));
    }

    TbcBarcodeDataMatrix dm;
    const QByteArray before = dm.Image();
    dm.SetCodePage(codePage);
    dm.SetEncoding(encoding);
    dm.SetSymbolSize(symbolSize);
    dm.SetText(QString::fromUtf8(reinterpret_cast<const char *>(content.data()), qsizetype(content.size())));
    Check(dm.Image().size() == qsizetype(dm.RowBytes()) * dm.ModuleRows());
    if (!dm.ErrorText().isEmpty())
        Check(dm.ModuleRows() > 0); // the default symbol stays
    return 0;
}
