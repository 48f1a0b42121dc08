// Whole print runs into a PDF file written by QPrinter (no print server): a roll of one
// 50 x 24 mm label a page, and A4 sheets of 3 x 8 labels of 70 x 36 mm. Every label holds a
// text line with a record field, a bold ten-character name, a Code 128 of twelve digits and
// a QR symbol of forty characters, all from records read from a CSV file of 1,000, 10,000
// or 100,000 rows by the record-table import.
//
// Labels per second and microseconds per label are wall-clock figures: the printer's writer
// works on a thread of its own. The CPU time reported is the whole process's, both threads.
//
// Besides labels per second the benchmark reports what the run costs in memory beyond the
// record table: the resident set is measured after the import, the peak is reset there, and
// the peak reached while printing is reported as growth over it.
//
// A third argument prints through a painter that keeps images lossless (see TLosslessDevice).
//
// With --brx_out=DIR the CSV files (records-N.csv), the PDF files (ours-LAYOUT-N.pdf) and an
// equivalent gLabels 3 document per layout and size (roll-N.glabels, a4-N.glabels, for the
// comparison with glabels-3-batch in compare.sh) stay in DIR; without it everything goes to a
// temporary folder that is removed at the end.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <cstring>
#include <optional>

#include "data/table/RecordImport.h"
#include "engine/document/LabelPrint.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"
#include "platform/print/PrintDevice.h"
#include "platform/print/QtPrintDevice.h"

namespace {

QString gOutDir;

// ---- the records -------------------------------------------------------------------------

// Field 1: a lot number of 12 characters; field 2: twelve digits for the Code 128; field 3:
// forty characters for the QR symbol.
QString Field1(int i)
{
    return QStringLiteral("LOT-%1").arg(i + 1, 8, 10, QLatin1Char('0'));
}

QString Field2(int i)
{
    return QString::number(400000000000LL + i);
}

QString Field3(int i)
{
    return QStringLiteral("https://brindomex.example/p/%1").arg(500000000000LL + i);
}

QString CsvPath(int rows)
{
    return gOutDir + QStringLiteral("/records-%1.csv").arg(rows);
}

// Plain comma-separated lines without a header: the record-table import and gLabels'
// positional "Text/Comma" merge read the same file.
void WriteCsv(int rows)
{
    QFile file(CsvPath(rows));
    if (file.exists())
        return;
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    QTextStream out(&file);
    for (int i = 0; i < rows; ++i)
        out << Field1(i) << ',' << Field2(i) << ',' << Field3(i) << '\n';
}

// ---- the layouts -------------------------------------------------------------------------

struct TLayout {
    const char *Name;
    double LabelWidth, LabelHeight;
    int Columns, Rows;
    double PaperWidth, PaperHeight;
    double Left, Top;
};

constexpr TLayout kRoll{"roll", 50, 24, 1, 1, 50, 24, 0, 0};
// 3 x 70 mm fill the width; 8 x 36 mm = 288 mm leave 4.5 mm above and below.
constexpr TLayout kA4{"a4", 70, 36, 3, 8, 210, 297, 0, 4.5};

// The items' places in millimetres on the label (both layouts use the same ones).
struct TBox {
    double Left, Top, Right, Bottom;
};
constexpr TBox kLotBox{1.5, 1.0, 28.0, 4.5};
constexpr TBox kNameBox{1.5, 5.0, 28.0, 9.0};
constexpr TBox kCode128Box{1.5, 10.0, 28.0, 23.0};
constexpr TBox kQrBox{29.0, 2.0, 49.0, 22.0};
constexpr double kLotFontMm = 3.0;
constexpr double kNameFontMm = 3.5;
const QString kFontName = QStringLiteral("Liberation Sans");
const QString kName = QStringLiteral("BRINDOMEX1");

void Place(TLabelItem &item, const TBox &box)
{
    item.SetLeft(TFixed::FromDouble(box.Left));
    item.SetTop(TFixed::FromDouble(box.Top));
    item.SetRight(TFixed::FromDouble(box.Right));
    item.SetBottom(TFixed::FromDouble(box.Bottom));
}

std::unique_ptr<TLabelText> MakeText(TLabelPrint &doc, const QString &text, const TBox &box, double fontMm, bool bold)
{
    auto item = std::make_unique<TLabelText>(&doc);
    Place(*item, box);
    item->SetFontName(kFontName);
    item->SetFontHeight(TFixed::FromDouble(fontMm));
    item->SetFontWeight(bold ? 800 : 400); // the text layer knows 400 and 800
    item->SetText(text);
    return item;
}

void BuildLabel(TLabelPrint &doc, const TLayout &layout)
{
    doc.FWidth = TFixed::FromDouble(layout.LabelWidth);
    doc.FHeight = TFixed::FromDouble(layout.LabelHeight);
    doc.FColumnCount = layout.Columns;
    doc.FRowCount = layout.Rows;
    doc.FPaperWidth = TFixed::FromDouble(layout.PaperWidth);
    doc.FPaperHeight = TFixed::FromDouble(layout.PaperHeight);
    doc.FLeft = TFixed::FromDouble(layout.Left);
    doc.FTop = TFixed::FromDouble(layout.Top);

    doc.FItems.push_back(MakeText(doc, QStringLiteral("Lot [#(Field1)#]"), kLotBox, kLotFontMm, false));
    doc.FItems.push_back(MakeText(doc, kName, kNameBox, kNameFontMm, true));

    auto code128 = std::make_unique<TLabelBar1D>(&doc);
    Place(*code128, kCode128Box);
    code128->SetBarcodeType(bcCode128);
    code128->SetFontName(kFontName);
    code128->SetText(QStringLiteral("[#(Field2)#]"));
    doc.FItems.push_back(std::move(code128));

    auto qr = std::make_unique<TLabelBar2D>(&doc);
    Place(*qr, kQrBox);
    qr->FBarcodeType = bcCodeQR;
    qr->SetText(QStringLiteral("[#(Field3)#]"));
    doc.FItems.push_back(std::move(qr));
}

// ---- the equivalent gLabels 3 document ---------------------------------------------------

QString Mm(double v)
{
    return QString::number(v, 'g', 6) + QStringLiteral("mm");
}

// Place and size; gLabels reads a missing affine matrix as all zeros (nothing drawn), so
// every object carries the identity.
QString BoxAttrs(const TBox &b)
{
    return QStringLiteral("x=\"%1\" y=\"%2\" w=\"%3\" h=\"%4\" a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\"")
        .arg(Mm(b.Left), Mm(b.Top), Mm(b.Right - b.Left), Mm(b.Bottom - b.Top));
}

// Our font heights are character cell heights (ascent plus descent), gLabels' font sizes are
// em sizes in points: the cell of the face at an em of 1000 pixels gives the factor.
double PointsPerCellMm()
{
    QFont font(kFontName);
    font.setPixelSize(1000);
    const QFontMetricsF metrics(font);
    return 72.0 / 25.4 * 1000 / (metrics.ascent() + metrics.descent());
}

// The same items at the same places, merged positionally from the same CSV file (column 1
// is the lot, 2 the digits, 3 the QR text), with the same font sizes.
void WriteGlabelsDocument(const TLayout &layout, int rows)
{
    const double mmToPt = PointsPerCellMm();
    const double dx = layout.LabelWidth, dy = layout.LabelHeight;
    QString xml;
    QTextStream out(&xml);
    out << "<?xml version=\"1.0\"?>\n"
        << "<Glabels-document xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
        << "  <Template brand=\"Brindomex\" part=\"bench-" << layout.Name << "\" size=\"Other\" width=\""
        << Mm(layout.PaperWidth) << "\" height=\"" << Mm(layout.PaperHeight) << "\" description=\"benchmark "
        << layout.Name << "\">\n"
        << "    <Label-rectangle id=\"0\" width=\"" << Mm(layout.LabelWidth) << "\" height=\"" << Mm(layout.LabelHeight)
        << "\" round=\"0mm\" x_waste=\"0mm\" y_waste=\"0mm\">\n"
        << "      <Markup-margin size=\"0mm\"/>\n"
        << "      <Layout nx=\"" << layout.Columns << "\" ny=\"" << layout.Rows << "\" x0=\"" << Mm(layout.Left)
        << "\" y0=\"" << Mm(layout.Top) << "\" dx=\"" << Mm(dx) << "\" dy=\"" << Mm(dy) << "\"/>\n"
        << "    </Label-rectangle>\n"
        << "  </Template>\n"
        << "  <Objects id=\"0\" rotate=\"False\">\n"
        << "    <Object-text " << BoxAttrs(kLotBox) << " justify=\"Left\" valign=\"Top\" auto_shrink=\"False\">\n"
        << "      <Span font_family=\"" << kFontName << "\" font_size=\"" << kLotFontMm * mmToPt
        << "\" font_weight=\"Regular\" font_italic=\"False\" color=\"0x000000ff\" line_spacing=\"1\">Lot <Field "
           "name=\"1\"/></Span>\n"
        << "    </Object-text>\n"
        << "    <Object-text " << BoxAttrs(kNameBox) << " justify=\"Left\" valign=\"Top\" auto_shrink=\"False\">\n"
        << "      <Span font_family=\"" << kFontName << "\" font_size=\"" << kNameFontMm * mmToPt
        << "\" font_weight=\"Bold\" font_italic=\"False\" color=\"0x000000ff\" line_spacing=\"1\">" << kName
        << "</Span>\n"
        << "    </Object-text>\n"
        << "    <Object-barcode " << BoxAttrs(kCode128Box)
        << " backend=\"gnu-barcode\" style=\"Code128\" text=\"True\" checksum=\"True\" color=\"0x000000ff\""
           " field=\"2\"/>\n"
        << "    <Object-barcode " << BoxAttrs(kQrBox)
        << " backend=\"libqrencode\" style=\"IEC18004\" text=\"False\" checksum=\"True\" color=\"0x000000ff\""
           " field=\"3\"/>\n"
        << "  </Objects>\n"
        << "  <Merge type=\"Text/Comma\" src=\"" << CsvPath(rows) << "\"/>\n"
        << "</Glabels-document>\n";
    out.flush();
    QFile file(gOutDir + QStringLiteral("/%1-%2.glabels").arg(QLatin1String(layout.Name)).arg(rows));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file.fileName()));
    file.write(xml.toUtf8());
}

// ---- memory ------------------------------------------------------------------------------

// A value in kB from /proc/self/status ("VmRSS", "VmHWM").
std::optional<double> StatusKb(const char *key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble();
    }
    return std::nullopt;
}

// Starts the peak resident set afresh from the current one (Linux 4.0 on).
bool ResetPeakRss()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

// ---- lossless images ------------------------------------------------------------------

// The PDF device as the program opens it, with one difference: its painter is asked to keep
// images lossless. Without the hint Qt's PDF engine stores every image as JPEG, which is
// where both symbols go, being drawn as images; the variant shows what the hint costs or
// saves.
class TLosslessDevice : public TPrintDevice {
public:
    explicit TLosslessDevice(std::unique_ptr<TPrintDevice> inner) : FInner(std::move(inner)) {}
    QString PrinterName() const override { return FInner->PrinterName(); }
    QStringList ModelNames() const override { return FInner->ModelNames(); }
    int DpiX() const override { return FInner->DpiX(); }
    int DpiY() const override { return FInner->DpiY(); }
    void SetUserPaper(int width, int length, TPaperOrientation orientation) override
    {
        FInner->SetUserPaper(width, length, orientation);
    }
    void SetManualFeed() override { FInner->SetManualFeed(); }
    void SetTitle(const QString &title) override { FInner->SetTitle(title); }
    void SetCopies(int copies) override { FInner->SetCopies(copies); }
    int Copies() const override { return FInner->Copies(); }
    bool SupportsMultipleCopies() const override { return FInner->SupportsMultipleCopies(); }
    QPainter &BeginDoc() override
    {
        QPainter &painter = FInner->BeginDoc();
        painter.setRenderHint(QPainter::LosslessImageRendering);
        return painter;
    }
    void NewPage() override { FInner->NewPage(); }
    void EndDoc() override { FInner->EndDoc(); }
    void Abort() override { FInner->Abort(); }
    bool Printing() const override { return FInner->Printing(); }

private:
    std::unique_ptr<TPrintDevice> FInner;
};

class TLosslessPdfSystem : public TPdfFilePrintSystem {
public:
    using TPdfFilePrintSystem::TPdfFilePrintSystem;
    std::unique_ptr<TPrintDevice> Open(const QString &name) const override
    {
        return std::make_unique<TLosslessDevice>(TPdfFilePrintSystem::Open(name));
    }
};

// ---- the benchmark -----------------------------------------------------------------------

void PrintRun(benchmark::State &state)
{
    const int rows = static_cast<int>(state.range(0));
    const TLayout &layout = state.range(1) != 0 ? kA4 : kRoll;
    const bool roll = &layout == &kRoll;
    WriteCsv(rows);
    WriteGlabelsDocument(layout, rows);

    const double rssBeforeTable = StatusKb("VmRSS").value_or(0);
    TRecordTable table;
    DefineRecordFields(table);
    table.Open();
    QElapsedTimer importTimer;
    importTimer.start();
    ImportTextFile(CsvPath(rows), table, {QStringLiteral("field1"), QStringLiteral("field2"), QStringLiteral("field3")},
                   {QLatin1Char(',')}, 0);
    const double importMs = importTimer.nsecsElapsed() / 1e6;
    if (table.RecordCount() != rows) {
        state.SkipWithError("the import did not read every row");
        return;
    }

    TLabelPrint doc;
    doc.SetTable(&table);
    BuildLabel(doc, layout);
    const bool lossless = state.range(2) != 0;
    const QString pdf = gOutDir + QStringLiteral("/ours-%1-%2%3.pdf")
                                      .arg(QLatin1String(layout.Name))
                                      .arg(rows)
                                      .arg(lossless ? QStringLiteral("-lossless") : QString());
    const std::unique_ptr<TPdfFilePrintSystem> printers =
        lossless ? std::make_unique<TLosslessPdfSystem>(QStringLiteral("PDF"), pdf, 600)
                 : std::make_unique<TPdfFilePrintSystem>(QStringLiteral("PDF"), pdf, 600);

    const double rssBeforePrint = StatusKb("VmRSS").value_or(0);
    const bool peakReset = ResetPeakRss();
    for (auto _ : state) {
        try {
            doc.Print(1, rows, roll, *printers);
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    const double peakDuringPrint = StatusKb("VmHWM").value_or(0);

    state.counters["labels/s"] = benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["us/label"] =
        benchmark::Counter(rows * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["import_ms"] = importMs;
    state.counters["table_MB"] = (rssBeforePrint - rssBeforeTable) / 1024;
    state.counters["print_growth_MB"] = peakReset ? (peakDuringPrint - rssBeforePrint) / 1024 : -1;
    state.counters["pdf_MB"] = static_cast<double>(QFileInfo(pdf).size()) / (1024 * 1024);
}

} // namespace

// Arguments: records, layout (0 roll, 1 A4 sheet), lossless images (0 as the program prints
// today, 1 with the painter's lossless hint). Whole runs: one iteration each.
BENCHMARK(PrintRun)
    ->Args({1000, 0, 0})
    ->Args({10000, 0, 0})
    ->Args({100000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({10000, 1, 0})
    ->Args({1000, 0, 1})
    ->Args({10000, 0, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Our own option is taken out before the benchmark library sees the arguments.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--brx_out=", 10) == 0)
            gOutDir = QString::fromLocal8Bit(argv[i] + 10);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::optional<QTemporaryDir> scratch;
    if (gOutDir.isEmpty()) {
        scratch.emplace();
        gOutDir = scratch->path();
    } else if (!QDir().mkpath(gOutDir)) {
        qFatal("cannot create %s", qPrintable(gOutDir));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
