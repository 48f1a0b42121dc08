// Barcodes printed through real CUPS queues and read back the way a scanner would see them:
// a label printer's queue (the Zebra ZPL driver at 203 and 300 dpi, its raw socket served
// here) whose downloaded graphic is decoded into dots, and the PDF queue whose file is
// rasterised by poppler and by Ghostscript. Every symbol must read in zxing-cpp and, where
// zbar knows the symbology, in zbarimg; on the label printer every bar, space and module must
// also be a whole number of dots, the same number for every module of a symbol.
#define ZX_USE_UTF8 1
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

#include "barcode/twod/Barcode2DBase.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "tests/barcode/linear/LinearTestSupport.h"
#include "tests/engine/items/barcode2d/Bar2DTestSupport.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZplTestSupport.h"

namespace {

using namespace brxtest;

struct TLinearCase {
    TbcBarcodeType Typ;
    const char *Text;
    const char *ZxingText; // nullptr: zxing cannot read the symbology
    const char *ZbarLine;  // nullptr: zbar cannot read the symbology
};

// One symbol of every symbology zxing-cpp or zbar reads.
// clang-format off
const TLinearCase kLinearCases[] = {
    {bcCode_2_5_interleaved, "12345", "123457", "I2/5:123457"},
    {bcCode39, "AB-12", "AB-12H", "CODE-39:AB-12H"},
    {bcCode39Extended, "ab", "abH", "CODE-39:+A+BH"},
    {bcCode93, "TEST93", "TEST93", "CODE-93:TEST93"},
    {bcCode93Extended, "Test-93.x", "Test-93.x", "CODE-93:Test-93.x"},
    {bcCodeCodabar, "1234", "A1234B", "Codabar:A1234B"},
    {bcCodeEAN8, "9638507", "96385074", "EAN-8:96385074"},
    {bcCodeEAN13, "590123412345", "5901234123457", "EAN-13:5901234123457"},
    {bcCodeUPC_A, "03600029145", "036000291452", "EAN-13:0036000291452"},
    {bcCodeUPC_E0, "654321", "06543217", "EAN-13:0065100004327"},
    {bcCodeUPC_E1, "123456", "11234562", nullptr},
    {bcCodeUPC_Supp2, "12", nullptr, "EAN-2:12"},
    {bcCodeUPC_Supp5, "12345", nullptr, "EAN-5:12345"},
    {bcCode128, "Auto 1234567 mixed", "Auto 1234567 mixed", "CODE-128:Auto 1234567 mixed"},
    {bcCode128A, "UPPER_A", "UPPER_A", "CODE-128:UPPER_A"},
    {bcCode128B, "Brindomex-42", "Brindomex-42", "CODE-128:Brindomex-42"},
    {bcCode128C, "123456", "123456", "CODE-128:123456"},
    {bcCodeEAN128, "0101234567890128", "0101234567890128", nullptr},
    {bcCodeEAN128B, "10abc", "10abc", nullptr},
    {bcCodeEAN128C, "0101234567890128", "0101234567890128", nullptr},
};
// clang-format on

struct TSymbolCase {
    TbcBarcode2DType Typ;
    const char *Text;
    double Width; // mm
    const char *ZxingFormat;
    const char *ZbarLine; // nullptr: zbar cannot read the symbology
};

const TSymbolCase kSymbolCases[] = {
    {bcCodeQR, "Brindomex QR on a label printer", 24, "QRCode", "QR-Code:Brindomex QR on a label printer"},
    {bcCodeDataMatrix, "Brindomex Data Matrix", 18, "DataMatrix", nullptr},
    {bcCodePDF417, "Brindomex PDF417", 60, "PDF417", nullptr},
};

constexpr double kPaperWidth = 130;
constexpr double kLeft = 10;
constexpr double kBarHeight = 10;
constexpr double kGap = 8; // between symbols, the quiet zone above and below each
// A narrow module of about 0.45 mm: 3 dots at 203 dpi, 5 at 300.
constexpr double kModuleMm = 0.45;

// Pages are kept for a person to look at when BRX_KEEP_PAGES names a folder.
void KeepPage(const QImage &page, const QString &name)
{
    const QString dir = qEnvironmentVariable("BRX_KEEP_PAGES");
    if (!dir.isEmpty())
        page.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Dark pixels, whatever the renderer's grey levels.
bool Dark(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The lengths of the dark and light runs between the first and the last dark pixel of one
// row (or, turned, one column) of `area`; the first run is dark.
std::vector<int> ScanRuns(const QImage &image, const QRect &area, int y)
{
    std::vector<int> runs;
    bool inSymbol = false;
    bool dark = false;
    int last = 0;
    for (int x = area.left(); x <= area.right(); ++x) {
        const bool d = Dark(image, x, y);
        if (!inSymbol) {
            if (!d)
                continue;
            inSymbol = true;
            dark = true;
            runs.push_back(0);
        }
        if (d != dark) {
            runs.push_back(0);
            dark = d;
        }
        ++runs.back();
        if (d)
            last = int(runs.size());
    }
    runs.resize(size_t(last));
    return runs;
}

// The runs a symbol's pattern gives, in modules, from its first bar to its last.
std::vector<int> PatternRuns(TbcBarcodeType typ, const std::string &text)
{
    TbcBarcode engine;
    engine.SetTyp(typ);
    std::string modules = PatternModules(engine, PatternOf(typ, text));
    modules.erase(0, modules.find('1'));
    modules.erase(modules.find_last_of('1') + 1);
    return RunLengths(modules);
}

// The runs of one module row of a two-dimensional symbol, first dark run to last.
std::vector<int> GridRowRuns(const std::string &row)
{
    const size_t first = row.find('1');
    if (first == std::string::npos)
        return {};
    return RunLengths(row.substr(first, row.find_last_of('1') + 1 - first));
}

std::vector<int> Scaled(std::vector<int> runs, int dots)
{
    for (int &run : runs)
        run *= dots;
    return runs;
}

// A tall label holding every linear symbol and then every two-dimensional one, each in a band
// of its own, all upright.
class PrintedSymbols : public TCupsJobTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TCupsJobTest::SetUp());
        double top = kGap;
        for (const TLinearCase &c : kLinearCases) {
            auto item = std::make_unique<TLabelBar1D>(&doc);
            item->SetBarcodeType(c.Typ);
            item->SetText(QString::fromLatin1(c.Text));
            item->SetShowText(false);
            item->SetPrintBetter(true);
            TbcBarcode engine;
            engine.SetTyp(c.Typ);
            engine.SetText(c.Text);
            engine.SetChecksum(true);
            Place(*item, top, engine.GetWidth() * kModuleMm + kModuleMm / 2, kBarHeight);
            linearItems.push_back(item.get());
            doc.FItems.push_back(std::move(item));
            top += kBarHeight + kGap;
        }
        for (const TSymbolCase &c : kSymbolCases) {
            auto item = std::make_unique<TLabelBar2D>(&doc);
            item->FBarcodeType = c.Typ;
            item->SetText(QString::fromLatin1(c.Text));
            Place(*item, top, c.Width, c.Width);
            bar2dtest::DrawOnScreen(doc, *item);
            item->AdjustHeight();
            symbolItems.push_back(item.get());
            top = item->Bottom().ToDouble() + kGap;
            doc.FItems.push_back(std::move(item));
        }
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(int(kPaperWidth));
        doc.FPaperHeight = doc.FHeight = TFixed::FromDouble(std::ceil(top));
    }

    static void Place(TLabelItem &item, double top, double width, double height)
    {
        item.SetLeft(TFixed::FromDouble(kLeft));
        item.SetTop(TFixed::FromDouble(top));
        item.SetWidth(TFixed::FromDouble(width));
        item.SetHeight(TFixed::FromDouble(height));
    }

    // The item's area on a page of `dpi`, and that area with the quiet zone around it.
    static QRect ItemArea(const TLabelItem &item, int dpi)
    {
        const double p = dpi / 25.4;
        return TPixelRect{MmToPixelsF(item.Left(), p), MmToPixelsF(item.Top(), p), MmToPixelsF(item.Right(), p),
                          MmToPixelsF(item.Bottom(), p)}
            .ToQRect();
    }
    static QRect QuietArea(const TLabelItem &item, const QImage &page, int dpi)
    {
        const int quiet = int(kGap / 2 * dpi / 25.4);
        return QRect(0, ItemArea(item, dpi).top() - quiet, page.width(), ItemArea(item, dpi).height() + 2 * quiet) &
               page.rect();
    }

    // Every symbol of the page reads back in zxing-cpp and in zbarimg where zbar knows it.
    void ExpectEverySymbolReads(const QImage &page, int dpi)
    {
        for (size_t i = 0; i < std::size(kLinearCases); ++i) {
            const TLinearCase &c = kLinearCases[i];
            SCOPED_TRACE(c.Text);
            const QImage symbol = page.copy(QuietArea(*linearItems[i], page, dpi));
            if (c.ZxingText) {
                const TZxingRead read = ZxingRead(symbol, c.Typ == bcCode39Extended);
                EXPECT_TRUE(read.Found);
                EXPECT_EQ(read.Text, c.ZxingText);
            }
            if (c.ZbarLine) {
                EXPECT_EQ(ZbarRead(symbol), std::vector<std::string>{c.ZbarLine});
            }
        }
        for (size_t i = 0; i < std::size(kSymbolCases); ++i) {
            const TSymbolCase &c = kSymbolCases[i];
            SCOPED_TRACE(c.Text);
            const QImage symbol = page.copy(QuietArea(*symbolItems[i], page, dpi));
            const bar2dtest::TRead read = bar2dtest::Decode(symbol);
            EXPECT_TRUE(read.valid);
            EXPECT_EQ(read.format, c.ZxingFormat);
            EXPECT_EQ(read.text, QString::fromLatin1(c.Text));
            if (c.ZbarLine) {
                EXPECT_EQ(ZbarRead(symbol), std::vector<std::string>{c.ZbarLine});
            }
        }
    }

    std::vector<TLabelBar1D *> linearItems;
    std::vector<TLabelBar2D *> symbolItems;
};

class ZplQueue : public PrintedSymbols, public testing::WithParamInterface<int> {};

// The driver rasterises the page at the queue's resolution; the bars must land on its dots
// as they were fitted, neither widened nor narrowed.
TEST_P(ZplQueue, EveryModuleIsWholeDotsAndEverySymbolReads)
{
    const int dpi = GetParam();
    ASSERT_TRUE(cups.PrinterNames().contains(ZplQueueName(dpi)))
        << "CUPS queue " << ZplQueueName(dpi).toStdString() << " is missing: run scripts/start-cups";
    TRawSocketPrinter printer;
    ASSERT_TRUE(printer.ListenAsQueue(dpi));
    doc.FPrinterName = ZplQueueName(dpi);
    doc.Print(1, 1, false, cups);
    const QByteArray zpl = printer.ReceiveJob();
    ASSERT_FALSE(zpl.isEmpty()) << "no job on port " << ZplQueuePort(dpi);
    const std::vector<QImage> graphics = DecodeZplGraphics(zpl);
    ASSERT_EQ(graphics.size(), 1u);
    const QImage &page = graphics.front();
    ASSERT_FALSE(page.isNull());
    KeepPage(page, QStringLiteral("zpl-%1dpi").arg(dpi));

    for (size_t i = 0; i < std::size(kLinearCases); ++i) {
        const TLinearCase &c = kLinearCases[i];
        SCOPED_TRACE(c.Text);
        const QRect area = ItemArea(*linearItems[i], dpi);
        const std::vector<int> runs = ScanRuns(page, QuietArea(*linearItems[i], page, dpi), area.center().y());
        const std::vector<int> modules = PatternRuns(c.Typ, c.Text);
        const int total = std::accumulate(runs.begin(), runs.end(), 0);
        const int moduleCount = std::accumulate(modules.begin(), modules.end(), 0);
        ASSERT_GT(moduleCount, 0);
        EXPECT_EQ(total % moduleCount, 0) << total << " dots for " << moduleCount << " modules";
        EXPECT_EQ(runs, Scaled(modules, total / moduleCount));
    }
    for (size_t i = 0; i < std::size(kSymbolCases); ++i) {
        const TSymbolCase &c = kSymbolCases[i];
        SCOPED_TRACE(c.Text);
        const bar2dtest::TGrid grid = bar2dtest::Modules(*symbolItems[i]->ObjBarcode->Barcode2DBaseObj());
        const QRect ink = bar2dtest::DarkBounds(page.copy(QuietArea(*symbolItems[i], page, dpi)))
                              .translated(QuietArea(*symbolItems[i], page, dpi).topLeft());
        const int columns = int(grid[0].size());
        const int rows = int(grid.size());
        // A symbol keeps the size of its item, so its modules are not all equally wide: each
        // module edge falls on the dot nearest to where it belongs, never a dot beyond it, and
        // dark modules come out neither wider nor narrower on the whole than light ones.
        const double dotsX = double(ink.width()) / columns;
        const double dotsY = double(ink.height()) / rows;
        int darkRuns = 0;
        int darkExcess = 0;
        for (int r = 0; r < rows; ++r) {
            const int y = ink.top() + int((r + 0.5) * dotsY);
            const std::vector<int> runs = ScanRuns(page, ink.adjusted(-1, 0, 1, 0), y);
            const std::vector<int> modules = GridRowRuns(grid[size_t(r)]);
            ASSERT_EQ(runs.size(), modules.size()) << "module row " << r;
            for (size_t k = 0; k < runs.size(); ++k) {
                const double expected = modules[k] * dotsX;
                EXPECT_LE(std::abs(runs[k] - expected), 1.0) << "module row " << r << ", run " << k << ": " << runs[k]
                                                             << " dots for " << modules[k] << " modules of " << dotsX;
                if (k % 2 == 0) {
                    ++darkRuns;
                    darkExcess += runs[k] - int(std::lround(expected));
                }
            }
        }
        EXPECT_LE(std::abs(double(darkExcess) / darkRuns), 0.5)
            << "dark modules grow by " << darkExcess << " dots over " << darkRuns << " runs";
    }
    ExpectEverySymbolReads(page, dpi);
}

INSTANTIATE_TEST_SUITE_P(LabelPrinter, ZplQueue, testing::Values(203, 300));

// The page of a PDF as a renderer draws it in grey at `dpi`: poppler's pdftoppm or
// Ghostscript.
QImage RenderPdf(const QString &pdf, const QString &renderer, int dpi)
{
    const QString prefix = FreshDir(QStringLiteral("pdf-%1-%2").arg(renderer).arg(dpi)) + QStringLiteral("/page");
    const bool done =
        renderer == QLatin1String("pdftoppm")
            ? RunTool(renderer, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix})
            : RunTool(QStringLiteral("gs"),
                      {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r%1").arg(dpi),
                       QStringLiteral("-sOutputFile=%1.png").arg(prefix), pdf});
    EXPECT_TRUE(done) << renderer.toStdString() << " failed on " << pdf.toStdString();
    return QImage(prefix + QStringLiteral(".png"));
}

// Whether two modules that touch along a row or a column also touch on the page: a light
// line between them (a seam where two shapes meet) breaks a scanner's reading.
int SeamsBetweenModules(const QImage &page, const QRect &ink, const bar2dtest::TGrid &grid)
{
    const int rows = int(grid.size());
    const int columns = int(grid[0].size());
    const auto centre = [&](int r, int c) {
        return QPoint(ink.left() + int((c + 0.5) * ink.width() / columns),
                      ink.top() + int((r + 0.5) * ink.height() / rows));
    };
    int seams = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (grid[size_t(r)][size_t(c)] != '1')
                continue;
            const QPoint from = centre(r, c);
            if (r + 1 < rows && grid[size_t(r + 1)][size_t(c)] == '1')
                for (int y = from.y(); y <= centre(r + 1, c).y(); ++y)
                    if (!Dark(page, from.x(), y)) {
                        ++seams;
                        break;
                    }
            if (c + 1 < columns && grid[size_t(r)][size_t(c + 1)] == '1')
                for (int x = from.x(); x <= centre(r, c + 1).x(); ++x)
                    if (!Dark(page, x, from.y())) {
                        ++seams;
                        break;
                    }
        }
    }
    return seams;
}

using PdfQueue = PrintedSymbols;

// The PDF writer may move shapes by a fraction of a dot; a renderer at any resolution must
// still see each symbol whole.
TEST_F(PdfQueue, EverySymbolReadsAtEveryRendering)
{
    doc.Print(1, 1, false, cups);
    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString();
    for (const QString &renderer : {QStringLiteral("pdftoppm"), QStringLiteral("gs")}) {
        for (const int dpi : {203, 300, 600}) {
            SCOPED_TRACE(renderer.toStdString() + " at " + std::to_string(dpi) + " dpi");
            const QImage page = RenderPdf(pdf, renderer, dpi);
            ASSERT_FALSE(page.isNull());
            KeepPage(page, QStringLiteral("pdf-%1-%2dpi").arg(renderer).arg(dpi));
            ExpectEverySymbolReads(page, dpi);
            for (size_t i = 0; i < std::size(kSymbolCases); ++i) {
                SCOPED_TRACE(kSymbolCases[i].Text);
                const QRect area = QuietArea(*symbolItems[i], page, dpi);
                const QRect ink = bar2dtest::DarkBounds(page.copy(area)).translated(area.topLeft());
                EXPECT_EQ(
                    SeamsBetweenModules(page, ink, bar2dtest::Modules(*symbolItems[i]->ObjBarcode->Barcode2DBaseObj())),
                    0);
            }
        }
    }
}

} // namespace
