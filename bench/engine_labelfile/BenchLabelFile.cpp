// Saving and loading a big label file: 500 text items and a record table of 100,000 rows of
// twenty short text fields (about ten characters each), the size of a large imported batch.
// The whole document is timed (SaveToFile, LoadFromFile into a fresh document), and beside it
// the parts that make up most of it: the record table's packed text alone (and its raw
// stream), and the items alone with an empty table. Each run reports the file size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"
#include "engine/table/PackedTable.h"
#include "platform/DataRoot.h"
#include "platform/UserLocale.h"

namespace {

constexpr int kItems = 500;
constexpr int kRows = 100000;
constexpr int kTextFields = 20;

QString gDir;

// A document with its own record table, as a print-server request has one.
struct TBigDoc {
    TBigDoc()
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
    }
    TRecordTable table;
    TLabelPrint doc;
};

void AddItems(TLabelPrint &doc, int count)
{
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(100);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(150);
    for (int i = 0; i < count; ++i) {
        auto text = std::make_unique<TLabelText>(&doc);
        text->SetName(QStringLiteral("Text%1").arg(i + 1));
        text->SetOrder(i + 1);
        text->SetLeft(TFixed::FromInt(2 + (i % 10) * 9));
        text->SetTop(TFixed::FromInt(2 + (i / 10) * 3));
        text->SetWidth(TFixed::FromInt(8));
        text->SetHeight(TFixed::FromDouble(2.5));
        text->SetText(QStringLiteral("No. %1 [#(field%2)#]").arg(i + 1).arg(i % kTextFields + 1));
        doc.FItems.push_back(std::move(text));
    }
}

void AddRows(TRecordTable &table, int rows)
{
    table.DisableControls();
    for (int r = 0; r < rows; ++r) {
        table.Append();
        table.SetInteger(TdmBar::kId, r + 1);
        for (int f = 0; f < kTextFields; ++f)
            table.SetString(TdmBar::kField1 + f, QStringLiteral("r%1f%2").arg(r, 6, 10, QLatin1Char('0')).arg(f + 1));
        table.SetInteger(TdmBar::kPrintCnt, 0);
        table.Post();
    }
    table.EnableControls();
    table.First();
}

// The file every load benchmark reads, written once.
QString BigFile(int items, int rows)
{
    const QString path = gDir + QStringLiteral("/big-%1-%2.qzd").arg(items).arg(rows);
    if (!QFileInfo::exists(path)) {
        TBigDoc big;
        AddItems(big.doc, items);
        AddRows(big.table, rows);
        big.doc.SaveToFile(path);
    }
    return path;
}

void ReportSize(benchmark::State &state, const QString &path)
{
    state.counters["file_MB"] = static_cast<double>(QFileInfo(path).size()) / (1024 * 1024);
}

void BM_SaveLabelFile(benchmark::State &state)
{
    const int items = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    TBigDoc big;
    AddItems(big.doc, items);
    AddRows(big.table, rows);
    const QString path = gDir + QStringLiteral("/saved-%1-%2.qzd").arg(items).arg(rows);
    for (auto _ : state)
        big.doc.SaveToFile(path);
    ReportSize(state, path);
}

void BM_LoadLabelFile(benchmark::State &state)
{
    const int items = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    const QString path = BigFile(items, rows);
    for (auto _ : state) {
        TBigDoc big;
        if (!big.doc.LoadFromFile(path) || big.table.RecordCount() != rows ||
            big.doc.FItems.size() != static_cast<size_t>(items)) {
            state.SkipWithError("the file did not load whole");
            break;
        }
        benchmark::DoNotOptimize(big.doc.FItems.data());
    }
    ReportSize(state, path);
}

// The record table's part alone: its stream packed into text and back.
void BM_PackTable(benchmark::State &state)
{
    TBigDoc big;
    AddRows(big.table, kRows);
    QString text;
    for (auto _ : state) {
        text = SaveTableToText(big.table);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_MB"] = static_cast<double>(text.size()) / (1024 * 1024);
}

// The table's own stream alone, before compression: what packing adds on top of it is
// zlib and Base64.
void BM_TableStream(benchmark::State &state)
{
    TBigDoc big;
    AddRows(big.table, kRows);
    QByteArray stream;
    for (auto _ : state) {
        stream = big.table.SaveToStream();
        benchmark::DoNotOptimize(stream.data());
    }
    state.counters["stream_MB"] = static_cast<double>(stream.size()) / (1024 * 1024);
}

void BM_UnpackTable(benchmark::State &state)
{
    QString text;
    {
        TBigDoc big;
        AddRows(big.table, kRows);
        text = SaveTableToText(big.table);
    }
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    for (auto _ : state) {
        LoadTableFromText(table, text);
        benchmark::DoNotOptimize(table.RecordCount());
    }
}

} // namespace

BENCHMARK(BM_SaveLabelFile)->Args({kItems, kRows})->Args({kItems, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadLabelFile)->Args({kItems, kRows})->Args({kItems, 0})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnpackTable)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Files beside the program (settings, log) go to a scratch folder; lengths are written
    // with the decimal point.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 2;
    gDir = scratch.path();
    SetDataRoot(gDir);
    SetUserLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
