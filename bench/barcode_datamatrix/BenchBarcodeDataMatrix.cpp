// A 40-character Data Matrix: our encoder beside zint and libdmtx in the same run. Every
// contender encodes with its automatic encodation and size choice and ends with a module
// image (ours packed bits, zint its module rows, libdmtx its one-pixel-per-module bitmap).
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <string_view>
#include <zint.h>

#include "barcode/datamatrix/BarcodeDataMatrix.h"
#include "barcode/datamatrix/DataMatrixSymbol.h"

namespace {

// Two texts of 40 characters, so that every SetText really encodes.
constexpr std::string_view kTexts[2] = {"LOT:2024-12-12/SN 000123456789 QTY 0048A",
                                        "LOT:2024-12-13/SN 000123456790 QTY 0049B"};
static_assert(kTexts[0].size() == 40 && kTexts[1].size() == 40);

const std::uint8_t *Data(std::string_view s)
{
    return reinterpret_cast<const std::uint8_t *>(s.data());
}

void BM_Brindomex_SetText(benchmark::State &state)
{
    // The whole path a label takes: text preparation, code page 1251, encoding, packing.
    TbcBarcodeDataMatrix dm;
    const QString texts[2] = {QString::fromLatin1(kTexts[0].data(), 40), QString::fromLatin1(kTexts[1].data(), 40)};
    int i = 0;
    for (auto _ : state) {
        dm.SetText(texts[i ^= 1]);
        benchmark::DoNotOptimize(dm.Image().constData());
    }
}
BENCHMARK(BM_Brindomex_SetText);

void BM_Brindomex_Bytes(benchmark::State &state)
{
    // The encoding core alone, from bytes to the module matrix.
    DataMatrix::TSymbol symbol;
    const DataMatrix::TSymbolOptions options;
    int i = 0;
    for (auto _ : state) {
        const std::string_view text = kTexts[i ^= 1];
        DataMatrix::BuildSymbol({Data(text), text.size()}, options, symbol);
        benchmark::DoNotOptimize(symbol.modules.data());
    }
}
BENCHMARK(BM_Brindomex_Bytes);

void BM_Zint(benchmark::State &state)
{
    zint_symbol *symbol = ZBarcode_Create();
    int i = 0;
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_DATAMATRIX;
        const std::string_view text = kTexts[i ^= 1];
        ZBarcode_Encode(symbol, Data(text), int(text.size()));
        benchmark::DoNotOptimize(symbol->encoded_data[0]);
    }
    ZBarcode_Delete(symbol);
}
BENCHMARK(BM_Zint);

void BM_Libdmtx(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        DmtxEncode *enc = dmtxEncodeCreate();
        dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
        const std::string_view text = kTexts[i ^= 1];
        dmtxEncodeDataMatrix(enc, int(text.size()), const_cast<unsigned char *>(Data(text)));
        benchmark::DoNotOptimize(enc->image);
        dmtxEncodeDestroy(&enc);
    }
}
BENCHMARK(BM_Libdmtx);

} // namespace

int main(int argc, char **argv)
{
    // The encoder's base owns a font, which needs a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
