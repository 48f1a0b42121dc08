// The record table's hot paths beside zlib's own work on the same bytes: packing and
// unpacking 100,000 rows against plain deflate and inflate of the table's stream (the ratio
// is the figure to watch), appending a million rows, and importing a 100,000-row CSV.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <zlib.h>

#include "data/table/RecordImport.h"
#include "engine/table/DmBar.h"
#include "engine/table/PackedTable.h"
#include "engine/table/RecordTable.h"

namespace {

// Short texts made once, so the figures are the table's and not the string formatting's.
const std::vector<QString> &Texts()
{
    // 4093 texts such as "r0f1" and "r31f2" are made once and then reused in rotation.
    static const std::vector<QString> texts = [] {
        std::vector<QString> v;
        for (int i = 0; i < 4093; ++i)
            v.push_back(QStringLiteral("r%1f%2").arg(i * 31).arg(i % 20 + 1));
        return v;
    }();
    return texts;
}

// Field 0 takes the row number from 1, fields 1 to 20 take rotating texts and field 21 takes i mod
// 3. The text index advances by 20 per row and gcd(20, 4093) = 1, so row contents repeat only
// every 4093 rows.
void FillRows(TRecordTable &t, int rows)
{
    const std::vector<QString> &texts = Texts();
    size_t next = 0;
    t.DisableControls();
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.SetInteger(0, i + 1);
        for (int f = 1; f <= 20; ++f)
            t.SetString(f, texts[next++ % texts.size()]);
        t.SetInteger(21, i % 3);
        t.Post();
    }
    t.EnableControls();
}

const TRecordTable &HundredThousand()
{
    // Built once on first call and shared by the benchmarks that use it, so filling 100,000 rows
    // is never timed.
    static TRecordTable *table = [] {
        static TRecordTable t;
        DefineRecordFields(t);
        t.Open();
        FillRows(t, 100000);
        return &t;
    }();
    return *table;
}

void BM_PackTable(benchmark::State &state)
{
    const TRecordTable &t = HundredThousand();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveTableToText(t));
}
BENCHMARK(BM_PackTable)->Unit(benchmark::kMillisecond);

void BM_ZlibDeflateSameBytes(benchmark::State &state)
{
    const QByteArray stream = HundredThousand().SaveToStream();
    // Sizing the output with compressBound means compress2 always has room for the whole stream.
    QByteArray out(static_cast<qsizetype>(compressBound(static_cast<uLong>(stream.size()))), Qt::Uninitialized);
    for (auto _ : state) {
        // n is reset each pass because compress2 overwrites it with the compressed length.
        uLongf n = static_cast<uLongf>(out.size());
        compress2(reinterpret_cast<Bytef *>(out.data()), &n, reinterpret_cast<const Bytef *>(stream.constData()),
                  static_cast<uLong>(stream.size()), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(n);
    }
    state.counters["stream_MB"] = stream.size() / 1e6;
}
BENCHMARK(BM_ZlibDeflateSameBytes)->Unit(benchmark::kMillisecond);

void BM_UnpackTable(benchmark::State &state)
{
    // The packed text is made once, and each iteration reloads it into the same open table.
    const QString text = SaveTableToText(HundredThousand());
    TRecordTable t;
    DefineRecordFields(t);
    t.Open();
    for (auto _ : state)
        LoadTableFromText(t, text);
    state.counters["text_MB"] = text.size() / 1e6;
}
BENCHMARK(BM_UnpackTable)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateSameBytes(benchmark::State &state)
{
    const QByteArray stream = HundredThousand().SaveToStream();
    QByteArray packed(static_cast<qsizetype>(compressBound(static_cast<uLong>(stream.size()))), Qt::Uninitialized);
    uLongf packedSize = static_cast<uLongf>(packed.size());
    // The stream is compressed once, outside timing; the loop times only uncompress into a buffer
    // exactly the stream's size.
    compress2(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef *>(stream.constData()), static_cast<uLong>(stream.size()),
              Z_DEFAULT_COMPRESSION);
    QByteArray out(stream.size(), Qt::Uninitialized);
    for (auto _ : state) {
        uLongf n = static_cast<uLongf>(out.size());
        uncompress(reinterpret_cast<Bytef *>(out.data()), &n, reinterpret_cast<const Bytef *>(packed.constData()),
                   packedSize);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ZlibInflateSameBytes)->Unit(benchmark::kMillisecond);

// Reads the VmRSS value, in kB, from /proc/self/status and skips the rest of every other line; it
// returns 0 if the file or the key is missing.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

void BM_AppendMillionRows(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = ResidentKiB();
        TRecordTable t;
        DefineRecordFields(t);
        t.Open();
        FillRows(t, 1000000);
        // The growth covers everything allocated during the fill, not only the table, and one
        // iteration keeps the reading single.
        state.counters["table_MiB"] = (ResidentKiB() - before) / 1024.0;
    }
}
BENCHMARK(BM_AppendMillionRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportCsv100k(benchmark::State &state)
{
    // A CSV of 100,000 lines with 20 fields each, such as "r0c1", ending in CRLF, is written once
    // before timing.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < 100000; ++i) {
            QStringList fields;
            for (int c = 1; c <= 20; ++c)
                fields << QStringLiteral("r%1c%2").arg(i).arg(c);
            f.write(fields.join(QLatin1Char(',')).toUtf8() + "\r\n");
        }
    }
    QStringList names;
    for (int c = 1; c <= 20; ++c)
        names << QStringLiteral("field%1").arg(c);
    for (auto _ : state) {
        // A fresh table per iteration keeps imported rows from piling up across passes.
        TRecordTable t;
        DefineRecordFields(t);
        t.Open();
        ImportTextFile(path, t, names, {QLatin1Char(',')}, 0);
        benchmark::DoNotOptimize(t.RecordCount());
    }
}
BENCHMARK(BM_ImportCsv100k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
