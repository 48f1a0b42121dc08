// A request printed through a real CUPS: the queue BrindomexPDF (scripts/start-cups) turns
// the job into a PDF; poppler's tools count its pages and render them, and zxing-cpp reads
// each page's barcode. Skipped where no such queue runs.
#define ZX_USE_UTF8 1
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/HelperPrint.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace srvtest;

namespace {

QString QueueName()
{
    return qEnvironmentVariable("BRX_CUPS_QUEUE", QStringLiteral("BrindomexPDF"));
}

QString OutputDir()
{
    return qEnvironmentVariable("BRX_CUPS_PDF_DIR", QStringLiteral("/var/spool/cups-pdf/brindomex"));
}

QString RunTool(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return process.exitCode() == 0 ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

// The PDF cups-pdf wrote for the job of that title, once pdfinfo can read it. Other tests
// print to the same queue at the same time; the title tells our file from theirs.
QString WaitForPdf(const QString &title)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        const QStringList found = QDir(OutputDir()).entryList({title + QStringLiteral("*.pdf")}, QDir::Files);
        if (!found.isEmpty()) {
            const QString path = OutputDir() + QLatin1Char('/') + found.first();
            if (!RunTool(QStringLiteral("pdfinfo"), {path}).isEmpty())
                return path;
        }
        QThread::msleep(100);
    }
    return {};
}

QString Decode(const QImage &page)
{
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view);
    return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("?");
}

} // namespace

TEST(PrintServerCups, PrintsThroughTheQueueAndSavesTheProgress)
{
    TCupsPrintSystem cups;
    ASSERT_FALSE(FindPrinterName(cups, QueueName()).isEmpty())
        << "no CUPS queue " << QueueName().toStdString() << ": run scripts/start-cups";
    // The job title comes from the clock: fix it, at a random offset, to know our file.
    const QDateTime start = QDateTime::currentDateTime().addMSecs(QRandomGenerator::global()->bounded(86400000));
    SetClock([start] { return start; });
    const QString title = PrintJobTitle(start);
    TPrintServerOptions options;
    options.Printers = std::make_shared<TCupsPrintSystem>();
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-cups")), options);
    const QString path = server.File(QStringLiteral("cups.qzd"));
    WriteLabel(path, {.SNCur = QStringLiteral("77"), .Paras = {"Lot=A"}});

    const QString request = QStringLiteral("{\"FILE_NAME\":\"%1\",\"PRINTER_NAME\":\"%2\",\"PRINT_COUNT\":3,"
                                           "\"P_Lot\":\"B9\"}")
                                .arg(path, QueueName());
    ASSERT_EQ(server.Ask(request.toUtf8()), QStringLiteral("OK,打印完成").toUtf8());
    EXPECT_EQ(SavedSN(path), QStringLiteral("80"));
    EXPECT_EQ(SavedPara(path, QStringLiteral("Lot")), QStringLiteral("B9"));

    const QString pdf = WaitForPdf(title);
    SetClock({});
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt(), 3)
        << info.toStdString();
    const QString prefix = server.Dir() + QStringLiteral("/page");
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
    QStringList decoded;
    const QStringList pages = QDir(server.Dir()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString &page : pages)
        decoded << Decode(QImage(server.Dir() + QLatin1Char('/') + page));
    EXPECT_EQ(decoded, QStringList({"000077", "000078", "000079"}));
}
