// A request printed through a real CUPS: the queue BrindomexPDF (scripts/start-cups) turns
// the job into a PDF; poppler's tools count its pages and render them, and zxing-cpp reads
// each page's barcode. A missing queue is a failure. Queues of the test's own refuse jobs.
#define ZX_USE_UTF8 1
#include <QDir>
#include <QImage>
#include <QSet>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include "engine/foundation/Clock.h"
#include "engine/render/HelperPrint.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZxingTestSupport.h"

using namespace srvtest;
using brxtest::FixRandomJobTitle;
using brxtest::PdfPageCount;
using brxtest::ToolOutput;
using brxtest::WaitForPdf;

namespace {

QString Decode(const QImage &page)
{
    const ZXing::Result result = brxtest::ZxingReadImage(page);
    return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("?");
}

} // namespace

TEST(PrintServerCups, PrintsThroughTheQueueAndSavesTheProgress)
{
    TCupsPrintSystem cups;
    ASSERT_FALSE(FindPrinterName(cups, brxtest::CupsQueueName()).isEmpty())
        << "no CUPS queue " << brxtest::CupsQueueName().toStdString() << ": run scripts/start-cups";
    // The job title comes from the clock: fix it, at a random offset, to know our file.
    const QString title = FixRandomJobTitle();
    TPrintServerOptions options;
    options.Printers = std::make_shared<TCupsPrintSystem>();
    TServerHarness server(brxtest::FreshDir(QStringLiteral("server-cups")), options);
    const QString path = server.File(QStringLiteral("cups.qzd"));
    WriteLabel(path, {.SNCur = QStringLiteral("77"), .Paras = {"Lot=A"}});

    const QString request = QStringLiteral("{\"FILE_NAME\":\"%1\",\"PRINTER_NAME\":\"%2\",\"PRINT_COUNT\":3,"
                                           "\"P_Lot\":\"B9\"}")
                                .arg(path, brxtest::CupsQueueName());
    ASSERT_EQ(server.Ask(request.toUtf8()), QStringLiteral("OK,打印完成").toUtf8());
    EXPECT_EQ(SavedSN(path), QStringLiteral("80"));
    EXPECT_EQ(SavedPara(path, QStringLiteral("Lot")), QStringLiteral("B9"));

    const QString pdf = WaitForPdf(title);
    SetClock({});
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString();
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(PdfPageCount(info), 3) << info.toStdString();
    const QString prefix = server.Dir() + QStringLiteral("/page");
    brxtest::RunTool(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf, prefix});
    QStringList decoded;
    const QStringList pages = QDir(server.Dir()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString &page : pages)
        decoded << Decode(QImage(server.Dir() + QLatin1Char('/') + page));
    EXPECT_EQ(decoded, QStringList({"000077", "000078", "000079"}));
}

// A queue of the test's own that rejects jobs, or is deleted while a long run is drawn: the
// answer is NG with the queue's message, and the label file keeps its serial number and
// parameters, since nothing printed.
TEST(PrintServerCups, AQueueThatRejectsOrGoesAnswersNgAndWritesNothing)
{
    // Deleted as the 100th of 3000 labels starts.
    for (const bool reject : {true, false}) {
        brxtest::TRefusingQueue queue(reject, 100);
        SCOPED_TRACE(queue.Id());
        TPrintServerOptions options;
        options.Printers = queue.Printers();
        TServerHarness server(brxtest::FreshDir(QStringLiteral("server-cups-refused")), options);
        const QString path = server.File(QStringLiteral("refused.qzd"));
        WriteLabel(path, {.SNCur = QStringLiteral("51"), .Paras = {"Lot=A"}});
        const QByteArray before = brxtest::ReadAll(path);
        const QString request =
            QStringLiteral("{\"FILE_NAME\":\"%1\",\"PRINTER_NAME\":\"%2\",\"PRINT_COUNT\":3000,\"P_Lot\":\"B9\"}")
                .arg(path, queue.Name());
        EXPECT_EQ(QString::fromUtf8(server.Ask(request.toUtf8())).toStdString(),
                  (QStringLiteral("NG,") + queue.Message()).toStdString());
        EXPECT_TRUE(brxtest::ReadAll(path) == before) << "the file was written";
        EXPECT_EQ(SavedSN(path), QStringLiteral("51"));
        EXPECT_TRUE(queue.Jobs().trimmed().isEmpty()) << queue.Jobs().toStdString();
    }
}
