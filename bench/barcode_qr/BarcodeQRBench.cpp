// Encoding a QR symbol (text to module matrix, drawing excluded) beside libqrencode and
// zint on the same texts and levels.
#include "barcode/qr/QRSymbolBuilder.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <zint.h>

namespace {

// The text is built once in a function-local static, so every benchmark and every captured
// argument refers to the same string and its construction never falls inside a timed loop.
const QString &Text40()
{
    static const QString text = QStringLiteral("https://example.com/label?id=0123456789");
    return text;
}

const QString &Text500()
{
    // Numbered phrases are appended until the text reaches 500 characters, then it is cut to
    // exactly 500: ten one-digit phrases give 190 characters, and sixteen more of 20 each reach
    // 510 at i = 25 before the cut.
    static const QString text = [] {
        QString s;
        for (int i = 0; s.size() < 500; ++i)
            s += QStringLiteral("Brindomex label %1; ").arg(i);
        return s.left(500);
    }();
    return text;
}

void LibQrencode(benchmark::State &state, const QString &text)
{
    // The Latin-1 conversion happens before the loop, so only encoding is timed.
    const QByteArray bytes = text.toLatin1();
    for (auto _ : state) {
        // Version 0 lets libqrencode choose the smallest version that fits at level M; the symbol
        // is freed in the same iteration, so its allocation counts.
        QRcode *code = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                         0, QR_ECLEVEL_M);
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
    }
}

void Zint(benchmark::State &state, const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    for (auto _ : state) {
        // A fresh zint symbol per iteration keeps creation and deletion inside the figure.
        zint_symbol *symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_QRCODE;
        symbol->option_1 = 2; // M
        // DATA_MODE passes the bytes to zint as they are.
        symbol->input_mode = DATA_MODE;
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char *>(bytes.constData()), int(bytes.size()));
        benchmark::DoNotOptimize(symbol->rows);
        ZBarcode_Delete(symbol);
    }
}

} // namespace

static void BM_Ours_40(benchmark::State &state)
{
    // Quiet zone, level and data are set once; each iteration only regenerates the matrix from
    // them.
    TQRSymbolBuilder builder;
    builder.SetQuietZone(0);
    builder.SetErrorLevels(ecM);
    builder.SetData(Text40());
    for (auto _ : state) {
        builder.Regenerate();
        benchmark::DoNotOptimize(builder.Rows());
    }
}
static void BM_Ours_500(benchmark::State &state)
{
    TQRSymbolBuilder builder;
    builder.SetQuietZone(0);
    builder.SetErrorLevels(ecM);
    builder.SetData(Text500());
    for (auto _ : state) {
        builder.Regenerate();
        benchmark::DoNotOptimize(builder.Rows());
    }
}
BENCHMARK(BM_Ours_40);
BENCHMARK_CAPTURE(LibQrencode, 40, Text40());
BENCHMARK_CAPTURE(Zint, 40, Text40());
BENCHMARK(BM_Ours_500);
BENCHMARK_CAPTURE(LibQrencode, 500, Text500());
BENCHMARK_CAPTURE(Zint, 500, Text500());

BENCHMARK_MAIN();
