// Whole print runs into a PDF file written by QPrinter (no print server): a roll of one
// 50 x 24 mm label a page, and A4 sheets of 3 x 8 labels of 70 x 36 mm, from record tables
// of 1,000 and 10,000 rows. Reports labels per second and the process's peak memory.
//
// The label holds a line with a record field and a bold ten-character name, drawn by a
// small item of this program while the text item is not part of the engine yet.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/DmBar.h"
#include "engine/LabelPrint.h"
#include "engine/QuarterTurn.h"
#include "platform/print/QtPrintDevice.h"

namespace {

class TBenchText : public TLabelItem {
public:
    TBenchText(TLabelPrint *owner, const QString &text, bool bold, double l, double t, double r, double b)
        : TLabelItem(owner), FBold(bold)
    {
        FLeft = TFixed::FromDouble(l);
        FTop = TFixed::FromDouble(t);
        FRight = TFixed::FromDouble(r);
        FBottom = TFixed::FromDouble(b);
        SetText(text);
    }
    QString ClassName() const override { return QStringLiteral("TLabelText"); }
    std::unique_ptr<TLabelItem> Copy() const override { return nullptr; }
    void PrintSelf(QPainter &canvas, TFixed x, TFixed y, double dx, double dy) override
    {
        TPixelRect r{MmToPixelsF(FLeft + x, dx), MmToPixelsF(FTop + y, dy), MmToPixelsF(FRight + x, dx),
                     MmToPixelsF(FBottom + y, dy)};
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(std::max(1, r.Height() * 3 / 4));
        font.setBold(FBold);
        canvas.setFont(font);
        canvas.drawText(r.ToQRect(), Qt::AlignLeft | Qt::AlignVCenter, FTextValue);
    }

private:
    bool FBold;
};

long PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void PrintRun(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const bool sheet = state.range(1) != 0;
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    for (int i = 0; i < rows; ++i) {
        table.Append();
        table.SetValue(QStringLiteral("field1"), QStringLiteral("LOT-%1").arg(i, 8, 10, QLatin1Char('0')));
        table.Post();
    }
    TLabelPrint doc;
    doc.SetTable(&table);
    if (sheet) {
        doc.FWidth = TFixed::FromInt(70);
        doc.FHeight = TFixed::FromInt(36);
        doc.FColumnCount = 3;
        doc.FRowCount = 8;
        doc.FPaperWidth = TFixed::FromInt(210);
        doc.FPaperHeight = TFixed::FromInt(297);
        doc.FTop = StrToFixed("4.5");
    }
    doc.FItems.push_back(std::make_unique<TBenchText>(&doc, QStringLiteral("Lot [#(Field1)#]"), false, 2, 2, 48, 9));
    doc.FItems.push_back(std::make_unique<TBenchText>(&doc, QStringLiteral("BRINDOMEX1"), true, 2, 11, 48, 19));
    const QString file = QDir::tempPath() + QStringLiteral("/bench_engine_print.pdf");
    TPdfFilePrintSystem printers(QStringLiteral("PDF"), file, 600);
    for (auto _ : state) {
        try {
            doc.Print(1, rows, !sheet, printers);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["labels/s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = static_cast<double>(PeakMegabytes());
    QFile::remove(file);
}

} // namespace

// Arguments: records, sheet (0 roll, 1 A4 sheet). Whole runs: one iteration each.
BENCHMARK(PrintRun)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
