// Expanding the texts of a typical 20-item label for every record of a 100,000-record
// table, as a print run does before it draws each label: the record becomes current, then
// the document expands every item's text (parameters, serial numbers, dates, table fields,
// system variables, plain texts). The figure to watch is records per second.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QGuiApplication>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"

namespace {

constexpr qsizetype kRecords = 100000;

const char *const kItemTexts[20] = {
    "品名：[#(Field1)#]",
    "规格：[#(Field2)#]",
    "批号：[#%Batch%#]-[#@yymmdd@#]",
    "[#&SN1&#]",
    "SN: [#%Prefix%#][#&SN2&#]",
    "生产日期：[#@yyyy-mm-dd@#]",
    "有效期至：[#%Expiry%#]",
    "数量：[#(Field3)#] PCS",
    "[#(Field4,0,6)#]",
    "[#(Field5,B,2)#]",
    "Brindomex Industrial Co., Ltd.",
    "Tel: 0755-12345678",
    "LOT[#@y@#][#@week@#][#@dayofweek@#]",
    "[#%Line%#]-[#<DataIdx>#]/[#<DataCnt>#]",
    "(01)[#(Field6)#](10)[#%Batch%#](21)[#&SN1&#]",
    "[#(Field1)#] [#(Field2)#]",
    "Made in China",
    "重量：[#(Field7)#] kg",
    "[#@hh:nn@#]",
    "第[#<PageIdx>#]页",
};

// The document, its parameters and serial numbers and a table of realistic records.
struct TBenchLabel {
    TBenchLabel()
    {
        DefineRecordFields(table);
        table.Open();
        table.DisableControls();
        for (qsizetype r = 0; r < kRecords; ++r) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QStringLiteral("不锈钢六角螺栓 %1").arg(r % 977));
            table.SetValue(QStringLiteral("field2"), QStringLiteral("M%1×%2").arg(6 + r % 10).arg(20 + r % 40));
            table.SetValue(QStringLiteral("field3"), QString::number(100 + r % 900));
            table.SetValue(QStringLiteral("field4"), QStringLiteral("C%1").arg(r, 9, 10, QLatin1Char('0')));
            table.SetValue(QStringLiteral("field5"), QStringLiteral("WH-%1-A%2").arg(r % 50).arg(r % 7));
            table.SetValue(QStringLiteral("field6"), QStringLiteral("0695%1").arg(r, 10, 10, QLatin1Char('0')));
            table.SetValue(QStringLiteral("field7"), QString::number(0.125 * static_cast<double>(r % 400), 'f', 3));
            table.Post();
        }
        table.EnableControls();
        table.First();
        doc.SetTable(&table);
        const std::pair<const char *, const char *> paras[] = {
            {"Batch", "B240517A03"}, {"Prefix", "BX"}, {"Expiry", "2027-05-16"}, {"Line", "L2"}};
        for (const auto &[name, value] : paras)
            doc.AddPara(std::make_unique<TLabelPara>(QString::fromUtf8(name), QString::fromUtf8(value)));
        for (const char *name : {"SN1", "SN2"}) {
            auto sn = std::make_unique<TLabelSN>(QString::fromUtf8(name));
            sn->ValueCur = QStringLiteral("1");
            sn->ValueLast = QStringLiteral("99999999");
            sn->SNLen = 8;
            doc.AddSN(std::move(sn));
        }
        for (const char *text : kItemTexts) {
            auto item = std::make_unique<TLabelText>(&doc);
            item->SetText(QString::fromUtf8(text));
            doc.AddItem(std::move(item));
        }
        doc.gDataCnt = kRecords;
    }
    TRecordTable table;
    TLabelPrint doc;
};

TBenchLabel &Label()
{
    static TBenchLabel label;
    return label;
}

// Sets the record and expands the label's texts, record after record.
void BM_ExpandLabelPerRecord(benchmark::State &state)
{
    TBenchLabel &label = Label();
    SetClock([] { return QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9)); });
    qint64 records = 0;
    for (auto _ : state) {
        for (qsizetype r = 0; r < kRecords; ++r) {
            label.table.MoveTo(r);
            label.doc.gDataIdx = r + 1;
            label.doc.UpdateTextValue();
            benchmark::DoNotOptimize(label.doc.FItems.front()->TextValue().size());
        }
        records += kRecords;
    }
    SetClock({});
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["texts/s"] = benchmark::Counter(static_cast<double>(records) * 20, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExpandLabelPerRecord)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same with the print loop's work between labels: print count and time written into
// the record, serial numbers stepped, the table moved on.
void BM_ExpandAndBookkeepPerRecord(benchmark::State &state)
{
    TBenchLabel &label = Label();
    SetClock([] { return QDateTime(QDate(2025, 3, 10), QTime(14, 5, 9)); });
    qint64 records = 0;
    for (auto _ : state) {
        label.table.First();
        label.doc.SaveSNs();
        bool isEnd = false;
        for (qsizetype r = 0; r < kRecords; ++r) {
            label.doc.gDataIdx = r + 1;
            label.doc.UpdateTextValue();
            benchmark::DoNotOptimize(label.doc.FItems.front()->TextValue().size());
            label.doc.WriteDataToDB(true, false, {});
            label.doc.NextSN(isEnd);
            label.doc.MoveSourcesNext(true, false, false);
        }
        label.doc.LoadSNs();
        records += kRecords;
    }
    SetClock({});
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ExpandAndBookkeepPerRecord)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
