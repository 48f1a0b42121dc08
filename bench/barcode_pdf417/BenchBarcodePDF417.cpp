// PDF417 of a 100-character label text: our encoder beside libzint in the same run.
// The figure that matters is our time over zint's.
#include "barcode/pdf417/BarcodePDF417.h"
#include "barcode/pdf417/PDF417Encoder.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>
#include <memory>
#include <zint.h>

namespace {

// 100 characters: letters of both cases, digits, punctuation and a digit run.
const char kText[] =
    "Brindomex LOT:A1B2C3 SN 0001234567890123 Exp 2025-12-31 https://example.com/p?id=42&q=x Qty 120 pcs.";
static_assert(sizeof(kText) - 1 == 100);

void BM_Ours_Encode(benchmark::State &state)
{
    const QString text = QString::fromLatin1(kText);
    for (auto _ : state) {
        PDF417::TSymbol s = PDF417::EncodeText(text, PDF417CompactionMode::AutoCompaction, {});
        benchmark::DoNotOptimize(s.Image.data());
    }
}
BENCHMARK(BM_Ours_Encode);

// Through the encoder object, as the barcode view uses it: every SetText re-encodes.
void BM_Ours_SetText(benchmark::State &state)
{
    const QString texts[2] = {QString::fromLatin1(kText), QString::fromLatin1(kText).replace('B', 'b')};
    TbcBarcodePDF417 pdf;
    int i = 0;
    for (auto _ : state) {
        pdf.SetText(texts[i ^= 1]);
        benchmark::DoNotOptimize(pdf.Image().constData());
    }
}
BENCHMARK(BM_Ours_SetText);

void BM_Zint(benchmark::State &state)
{
    // One symbol object reused, so zint's allocation stays out of the figure.
    const auto *data = reinterpret_cast<const unsigned char *>(kText);
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> s(ZBarcode_Create(), &ZBarcode_Delete);
    for (auto _ : state) {
        ZBarcode_Clear(s.get());
        s->symbology = BARCODE_PDF417;
        ZBarcode_Encode(s.get(), data, 100);
        benchmark::DoNotOptimize(s->encoded_data);
    }
}
BENCHMARK(BM_Zint);

} // namespace

BENCHMARK_MAIN();
