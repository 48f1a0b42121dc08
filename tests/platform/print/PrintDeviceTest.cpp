// The print device layer: the recording device that the engine's tests rely on, printer
// lookup, and real PDF output through QPrinter checked with poppler's pdfinfo.
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "platform/AppError.h"
#include "platform/print/QtPrintDevice.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/support/TestSupport.h"

namespace {

// Two printers for the recording system: Office, whose third field of 100 matches the 100 dpi
// pages the first test checks, and LabelRoll, which lists a model name and has both flags false;
// the tests below read Office as the default and LabelRoll as the device without multiple copies.
void AddTwoPrinters(TRecordingPrintSystem &printers)
{
    printers.AddPrinter({QStringLiteral("Office"), {}, 100, true, true});
    printers.AddPrinter({QStringLiteral("LabelRoll"), {QStringLiteral("lino Printer")}, 200, false, false});
}

// pdfinfo's report on the file, read even when the tool fails or runs past 30 seconds; an empty or
// partial report then fails the regular-expression checks, which print it.
QString Pdfinfo(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(RecordingPrintDevice, KeepsCallsAndPagesAtThePaperSize)
{
    TRecordingPrintSystem printers;
    AddTwoPrinters(printers);
    std::unique_ptr<TPrintDevice> device = printers.Open(QStringLiteral("Office"));
    // Paper in tenths of a millimetre: 1000 by 500 is 100 by 50 mm.
    device->SetUserPaper(1000, 500, poPortrait);
    device->SetTitle(QStringLiteral("Job"));
    device->SetCopies(3);
    QPainter &painter = device->BeginDoc();
    painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
    device->NewPage();
    painter.fillRect(QRect(20, 20, 10, 10), Qt::black);
    device->EndDoc();

    const auto job = printers.LastJob();
    ASSERT_TRUE(job);
    // Every device call is logged in order with its arguments, including those that draw nothing.
    EXPECT_EQ(job->Calls,
              QStringList({"SetUserPaper 1000 500 1", "SetTitle Job", "SetCopies 3", "BeginDoc", "NewPage", "EndDoc"}));
    // Two pages because NewPage closes the first; each page image is sized from the paper, 100 mm
    // / 25.4 × 100 dpi = 393.7, so 394 px, and 50 mm gives 196.85, so 197.
    ASSERT_EQ(job->Pages.size(), 2u);
    // 100 mm and 50 mm at 100 dpi.
    EXPECT_EQ(job->Pages[0].size(), QSize(394, 197));
    EXPECT_EQ(job->Pages[0].pixelColor(5, 5), QColor(Qt::black));
    // The same painter draws on past NewPage, but the second page starts white, so the square at
    // 0,0 shows only on the first.
    EXPECT_EQ(job->Pages[1].pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(job->Pages[1].pixelColor(25, 25), QColor(Qt::black));
    EXPECT_EQ(job->Copies, 3);
    EXPECT_TRUE(job->Ended);
}

TEST(RecordingPrintDevice, LandscapeTurnsThePageAndDriversWithoutCopiesReportOne)
{
    TRecordingPrintSystem printers;
    AddTwoPrinters(printers);
    std::unique_ptr<TPrintDevice> device = printers.Open(QStringLiteral("LabelRoll"));
    EXPECT_TRUE(device->ModelNames().contains(QStringLiteral("lino Printer")));
    // Landscape with 500 by 1000; the job keeps the orientation it was given.
    device->SetUserPaper(500, 1000, poLandscape);
    device->SetCopies(4);
    // LabelRoll cannot print several copies, so the 4 asked for is reported as 1.
    EXPECT_EQ(device->Copies(), 1);
    EXPECT_FALSE(device->SupportsMultipleCopies());
    device->BeginDoc();
    // Abort after BeginDoc with nothing drawn: the job is marked aborted and records no page.
    device->Abort();
    const auto job = printers.LastJob();
    EXPECT_TRUE(job->Aborted);
    EXPECT_TRUE(job->Pages.empty());
    EXPECT_EQ(job->Orientation, poLandscape);
}

TEST(PrintSystem, FindsPrintersWithoutRegardToCase)
{
    TRecordingPrintSystem printers;
    AddTwoPrinters(printers);
    // Lookup ignores case but returns the stored spelling, and matches whole names only, so
    // Office2 does not find Office.
    EXPECT_EQ(FindPrinterName(printers, QStringLiteral("labelroll")), QStringLiteral("LabelRoll"));
    EXPECT_EQ(FindPrinterName(printers, QStringLiteral("OFFICE")), QStringLiteral("Office"));
    EXPECT_TRUE(FindPrinterName(printers, QStringLiteral("Office2")).isEmpty());
    EXPECT_EQ(printers.DefaultPrinterName(), QStringLiteral("Office"));
    // Opening a name the system does not list throws EAppError rather than handing back a device.
    EXPECT_THROW(printers.Open(QStringLiteral("Nowhere")), EAppError);
}

TEST(QtPrintDevice, PdfFileHasTheUserPaperInBothOrientations)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("pdfdevice"));
    // Portrait puts the width across the page and landscape turns it, so 500 by 1000 in landscape
    // prints as 100 mm across, like 1000 by 500 in portrait.
    struct Case {
        int width, length;
        TPaperOrientation orientation;
        double across, down; // the page as printed, in millimetres
    } cases[] = {
        {1000, 500, poPortrait, 100, 50},
        {500, 1000, poLandscape, 100, 50},
        {500, 1000, poPortrait, 50, 100},
    };
    // Each case writes its own file, p0.pdf to p2.pdf, so the cases do not overwrite each other.
    int n = 0;
    for (const Case &c : cases) {
        const QString file = dir + QStringLiteral("/p%1.pdf").arg(n++);
        auto device = TQtPrintDevice::ForPdfFile(file, 300);
        device->SetUserPaper(c.width, c.length, c.orientation);
        QPainter &painter = device->BeginDoc();
        // The painter's device reports the resolution given to ForPdfFile, so the coordinates
        // below are 300 dpi pixels.
        EXPECT_EQ(painter.device()->logicalDpiX(), 300);
        painter.drawRect(0, 0, 100, 100);
        // The page break makes two pages; the check below ends with \b so that a count such as 20
        // does not pass as 2.
        device->NewPage();
        device->EndDoc();
        const QString info = Pdfinfo(file);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << info.toStdString();
        // pdfinfo reports points: 100 mm is 100 × 72 / 25.4 = 283.46 pt, and the tolerance of 1.0
        // absorbs the rounding to whole points.
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        // Qt writes the media box in whole points.
        EXPECT_NEAR(size.captured(1).toDouble(), c.across * 72 / 25.4, 1.0) << c.width;
        EXPECT_NEAR(size.captured(2).toDouble(), c.down * 72 / 25.4, 1.0) << c.width;
    }
}

TEST(QtPrintDevice, PicturesReachThePdfWithoutLossyCompression)
{
    // A barcode drawn as an image must keep every module edge: no JPEG in the output.
    const QString file = brxtest::FreshDir(QStringLiteral("lossless")) + QStringLiteral("/image.pdf");
    auto device = TQtPrintDevice::ForPdfFile(file, 300);
    device->SetUserPaper(500, 240, poPortrait);
    QPainter &painter = device->BeginDoc();
    // Two-pixel stripes, white at x 0–1 and black at 2–3 and so on, drawn four times larger into
    // 256 by 64, so each stripe is 8 units wide; lossy coding would blur these edges.
    QImage bars(64, 16, QImage::Format_RGB32);
    for (int x = 0; x < bars.width(); ++x) {
        for (int y = 0; y < bars.height(); ++y)
            bars.setPixel(x, y, (x / 2) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    }
    painter.drawImage(QRect(10, 10, 256, 64), bars);
    device->EndDoc();
    const QByteArray pdf = brxtest::ReadAll(file);
    ASSERT_FALSE(pdf.isEmpty());
    // /DCTDecode is the PDF filter for JPEG data, so its absence means no image went in with lossy
    // compression.
    EXPECT_FALSE(pdf.contains("/DCTDecode"));
}

// A thermal queue's driver options as CUPS describes them: its resolutions, darkness and
// media type with the choices in force; the paper size is each job's own and is left out.
TEST(CupsPrinterOptions, ListTheDriversOptionsOfAThermalQueue)
{
    const QString queue = QStringLiteral("BrindomexZPL203");
    // Without the thermal queue on this CUPS, the test is skipped rather than failed.
    if (!TCupsPrintSystem().PrinterNames().contains(queue))
        GTEST_SKIP() << "no CUPS queue " << queue.toStdString() << " (scripts/start-services)";
    const QList<TPrinterOption> options = TCupsPrintSystem().PrinterOptions(queue);
    QStringList keys;
    for (const TPrinterOption &option : options)
        keys << option.Key;
    EXPECT_FALSE(keys.contains(QStringLiteral("PageSize")));
    EXPECT_FALSE(keys.contains(QStringLiteral("PageRegion")));
    // Returns an empty option for a missing key, so an absent option fails the expectations below
    // instead of crashing.
    const auto find = [&options](const char *key) {
        for (const TPrinterOption &option : options)
            if (option.Key == QLatin1String(key))
                return option;
        return TPrinterOption{};
    };
    const TPrinterOption resolution = find("Resolution");
    QStringList choices;
    for (const TPrinterChoice &choice : resolution.Choices)
        choices << choice.Key;
    // The choice keys are compared as a list, so their order matters as well as their set.
    EXPECT_EQ(choices, (QStringList{QStringLiteral("203dpi"), QStringLiteral("300dpi"), QStringLiteral("600dpi")}));
    EXPECT_EQ(resolution.Current, QStringLiteral("203dpi"));
    EXPECT_FALSE(find("Darkness").Choices.isEmpty());
    EXPECT_FALSE(find("MediaType").Current.isEmpty());
    // An unknown queue yields no options rather than an error.
    EXPECT_TRUE(TCupsPrintSystem().PrinterOptions(QStringLiteral("NoSuchQueue")).isEmpty());
}
