// Encoding speed beside zint in the same run: Code 128 of twelve digits, EAN-13 and Code 39
// of ten characters. Ours is MakeData (text to pattern string); zint's is ZBarcode_Encode
// (text to module rows) on a symbol cleared between runs, the way a caller reuses one.
#include <benchmark/benchmark.h>
#include <string>
#include <zint.h>

#include <QPainter>

#include "barcode/linear/Barcode.h"

namespace {

void Ours(benchmark::State &state, TbcBarcodeType typ, const char *text)
{
    TbcBarcode engine;
    engine.SetTyp(typ);
    engine.SetChecksum(true);
    for (auto _ : state) {
        engine.SetText(text);
        benchmark::DoNotOptimize(engine.MakeData().data());
    }
}

void Zint(benchmark::State &state, int symbology, const char *text, int option2)
{
    zint_symbol *symbol = ZBarcode_Create();
    const std::string data(text);
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = symbology;
        symbol->option_2 = option2;
        const int status =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(data.data()), int(data.size()));
        if (status >= ZINT_ERROR)
            state.SkipWithError("zint refused the text");
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    ZBarcode_Delete(symbol);
}

// Not a comparison: what drawing adds on top of encoding, at 3 pixels per module.
void OursDraw(benchmark::State &state)
{
    TbcBarcode engine;
    engine.SetTyp(bcCode128);
    engine.SetChecksum(true);
    engine.SetText("123456789012");
    const int width = engine.GetWidth();
    QImage target(3 * width, 120, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&target);
        engine.DrawBarcode(painter, QRect(0, 0, 3 * width, 120));
    }
}

} // namespace

BENCHMARK_CAPTURE(Ours, Code128_12digits, bcCode128, "123456789012");
BENCHMARK_CAPTURE(Zint, Code128_12digits, BARCODE_CODE128, "123456789012", 0);
BENCHMARK_CAPTURE(Ours, EAN13, bcCodeEAN13, "590123412345");
BENCHMARK_CAPTURE(Zint, EAN13, BARCODE_EANX, "590123412345", 0);
BENCHMARK_CAPTURE(Ours, Code39_10chars, bcCode39, "CODE39-ABC");
BENCHMARK_CAPTURE(Zint, Code39_10chars, BARCODE_CODE39, "CODE39-ABC", 1);
BENCHMARK(OursDraw);

BENCHMARK_MAIN();
