// Runs through a real CUPS: the queue BrindomexPDF (scripts/start-cups) turns every job into
// a PDF file named after the job title, which poppler's tools read back: the page count and
// size, the text of every label in order, and the pixels of a label frame.
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/render/HelperPrint.h"
#include "engine/table/DmBar.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/engine/document/print/PrintTestItems.h"
#include "tests/support/CupsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZplTestSupport.h"

namespace {

using namespace brxtest;

class CupsPrint : public TCupsJobTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TCupsJobTest::SetUp());
        doc.FPrinterName = CupsQueueName().toLower(); // printer names match without regard to case
    }

    void AddRecords(int n)
    {
        for (int i = 0; i < n; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QStringLiteral("rec%1").arg(i + 1));
            table.Post();
        }
        table.First();
    }
    void AddText(const QString &text, double l, double t, double r, double b)
    {
        doc.FItems.push_back(std::make_unique<TPrintTextItem>(&doc, nullptr, l, t, r, b));
        doc.FItems.back()->SetText(text);
    }
};

} // namespace

TEST_F(CupsPrint, RecordsCopiesAndSerialNumbersOnTheirPages)
{
    AddRecords(3);
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("S"));
    sn->ValueCur = QStringLiteral("7");
    sn->SNLen = 3;
    doc.AddSN(std::move(sn));
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(50);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(24);
    AddText(QStringLiteral("[#(Field1)#] D[#<DataIdx>#] R[#<RepeatIdx>#] N[#&S&#]"), 1, 4, 49, 20);
    doc.Print(2, 3, false, cups);

    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString() << " in " << CupsOutputDir().toStdString();
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(PdfPageCount(info), 6);
    const TPdfPage size = PdfPageSize(info);
    EXPECT_NEAR(size.Width, 50, 0.5);
    EXPECT_NEAR(size.Height, 24, 0.5);
    EXPECT_EQ(PageTexts(SpooledDocument(pdf)), QStringList({"rec1 D1 R1 N007", "rec1 D1 R2 N007", "rec2 D2 R1 N008",
                                                            "rec2 D2 R2 N008", "rec3 D3 R1 N009", "rec3 D3 R2 N009"}));
}

TEST_F(CupsPrint, SheetFramesSitOnTheLabelsFromThePaperCorner)
{
    AddRecords(3);
    doc.FColumnCount = 2;
    doc.FRowCount = 2;
    doc.FLeft = TFixed::FromInt(4);
    doc.FTop = TFixed::FromInt(2);
    doc.FColumnMargin = doc.FRowMargin = TFixed::FromInt(2);
    doc.FWidth = TFixed::FromInt(40);
    doc.FHeight = TFixed::FromInt(20);
    doc.FPaperWidth = TFixed::FromInt(90);
    doc.FPaperHeight = TFixed::FromInt(50);
    doc.FIsPrintRect = true;
    AddText(QStringLiteral("[#(Field1)#]"), 2, 4, 38, 16);
    doc.Print(1, 3, false, cups);

    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_EQ(PdfPageCount(info), 1);
    EXPECT_NEAR(PdfPageSize(info).Width, 90, 0.5);
    EXPECT_NEAR(PdfPageSize(info).Height, 50, 0.5);
    EXPECT_EQ(PageTexts(SpooledDocument(pdf)), QStringList({"rec1 rec2 rec3"}));

    // 254 dpi: 10 pixels a millimetre. Frames at x 4 and 46 mm, y 2 and 24 mm; the fourth
    // label was not printed.
    const QString prefix = brxtest::FreshDir(QStringLiteral("cups-ppm")) + QStringLiteral("/page");
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // The frame is one printer pixel wide: a light grey line at this scale. Qt gives a page
    // size in whole points and PDF counts from the bottom edge, so everything may sit up to
    // a point (3 pixels here) higher than drawn.
    const auto darkAround = [&page](int x, int y) {
        int darkest = 255;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -3; dy <= 1; ++dy)
                darkest = std::min(darkest, qGray(page.pixel(x + dx, y + dy)));
        return darkest < 240;
    };
    EXPECT_TRUE(darkAround(40, 100));  // left edge of the first label
    EXPECT_TRUE(darkAround(200, 20));  // its top edge
    EXPECT_TRUE(darkAround(460, 100)); // the second label
    EXPECT_TRUE(darkAround(40, 320));  // the third, one row down
    EXPECT_FALSE(darkAround(30, 100));
    EXPECT_FALSE(darkAround(200, 10));
    EXPECT_FALSE(darkAround(460, 320)); // no fourth label
}

TEST_F(CupsPrint, QuarterTurnedLabelFeedsTheTurnedPaper)
{
    doc.FRotateAngle = 1;
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(100);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(50);
    AddText(QStringLiteral("turned"), 5, 5, 95, 45);
    doc.Print(1, 1, false, cups);
    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_NEAR(PdfPageSize(info).Width, 50, 0.5);
    EXPECT_NEAR(PdfPageSize(info).Height, 100, 0.5);
    EXPECT_EQ(PageTexts(SpooledDocument(pdf)), QStringList({"turned"}));
}

TEST_F(CupsPrint, EachRecordsCopiesComeOutTogether)
{
    // A page of one label: the printer is asked for the copies. A record's copies belong
    // together on a roll (three labels for one carton), so the job reads record 1, record 1,
    // record 2, record 2. The PDF queue's driver makes no copies itself: the run draws them,
    // and what CUPS was given is what comes out.
    AddRecords(2);
    AddText(QStringLiteral("[#(Field1)#] R[#<RepeatIdx>#]"), 1, 4, 49, 20);
    doc.Print(2, 2, true, cups);

    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(PdfPageCount(ToolOutput(QStringLiteral("pdfinfo"), {pdf})), 4);
    EXPECT_EQ(PageTexts(SpooledDocument(pdf)), QStringList({"rec1 R1", "rec1 R2", "rec2 R1", "rec2 R2"}));
}

TEST_F(CupsPrint, ALabelPrinterMakesEachLabelsCopiesInARow)
{
    // The Zebra driver makes copies itself: each label's format asks the printer for all of its
    // copies (^PQ), so they come out in a row, never the whole run once and then again.
    ASSERT_TRUE(cups.PrinterNames().contains(ZplQueueName(203))) << "run scripts/start-cups";
    TRawSocketPrinter printer;
    ASSERT_TRUE(printer.ListenAsQueue(203));
    doc.FPrinterName = ZplQueueName(203);
    AddRecords(2);
    AddText(QStringLiteral("[#(Field1)#]"), 1, 4, 49, 20);
    doc.Print(3, 2, true, cups);
    const QByteArray zpl = printer.ReceiveJob();
    ASSERT_FALSE(zpl.isEmpty());
    EXPECT_EQ(DecodeZplGraphics(zpl).size(), 2u);
    const QRegularExpression quantity(QStringLiteral("\\^PQ(\\d+)"));
    QStringList copies;
    for (auto it = quantity.globalMatch(QString::fromLatin1(zpl)); it.hasNext();)
        copies << it.next().captured(1);
    EXPECT_EQ(copies, QStringList({"3", "3"})) << zpl.left(400).toStdString();
}
