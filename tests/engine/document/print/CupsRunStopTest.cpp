// Runs on a CUPS queue of the test's own that does not print what it is given: rejecting jobs
// from the start, set to reject or deleted while the run draws its labels. Such a run counts
// nothing: the serial number, the records' print counts and the current record stay as they
// were, and CUPS holds no job. A queue that holds its jobs (disabled) has taken them: the run
// counts every label, and they print once the queue is enabled.
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "platform/print/CupsJob.h"
#include "platform/print/QtPrintDevice.h"
#include "tests/engine/document/print/PrintRunSupport.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/CupsTestSupport.h"

namespace {

using namespace brxtest;

class CupsRunStop : public TCupsJobTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TCupsJobTest::SetUp());
        for (int i = 1; i <= 5; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QStringLiteral("rec%1").arg(i));
            table.Post();
        }
        table.First();
        doc.FDataPrintPos1 = 1;
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(50);
        doc.FPaperHeight = doc.FHeight = TFixed::FromInt(24);
        serial = TPrintRuns::AddSerial(doc);
        auto text = std::make_unique<TPrintTextItem>(&doc, nullptr, 1, 4, 49, 20);
        text->SetText(QStringLiteral("[#(Field1)#] N[#&S&#]"));
        item = text.get();
        doc.FItems.push_back(std::move(text));
    }
    int PrintCounts() const
    {
        int sum = 0;
        for (int row = 0; row < table.RecordCount(); ++row)
            sum += table.ValueAt(row, TdmBar::kPrintCnt).toInt();
        return sum;
    }

    TLabelSN *serial = nullptr;
    TPrintTextItem *item = nullptr;
};

} // namespace

TEST_F(CupsRunStop, AJobCupsDoesNotTakeCountsNothingAndAHeldOneCountsAll)
{
    const struct {
        const char *id;
        const char *before;    // a tool run on the queue before the run
        const char *meanwhile; // ... while the run draws its third label
        bool deleted;          // the queue is deleted while the third label is drawn
        TCupsQueueState refusal;
        int counted;
    } cases[] = {
        {"rejecting jobs from the start", "cupsreject", nullptr, false, TCupsQueueState::NotAccepting, 0},
        {"set to reject jobs while the run draws", nullptr, "cupsreject", false, TCupsQueueState::NotAccepting, 0},
        {"deleted while the run draws", nullptr, nullptr, true, TCupsQueueState::NotInstalled, 0},
        {"disabled: it holds its jobs", "cupsdisable", nullptr, false, TCupsQueueState::Ready, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TOwnQueue queue;
        doc.FPrinterName = queue.Name();
        serial->ValueCur = QStringLiteral("1");
        table.First();
        title = FixRandomJobTitle();
        if (c.before)
            queue.Run(c.before);
        item->OnPrint = [&](const QString &text) {
            if (!text.startsWith(QLatin1String("rec3 ")))
                return;
            if (c.meanwhile)
                queue.Run(c.meanwhile);
            if (c.deleted)
                Tool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue.Name()});
        };
        const QString error = ErrorOf([&] { doc.Print(1, 5, false, cups); });
        EXPECT_EQ(error.toStdString(), CupsQueueStateMessage(queue.Name(), c.refusal).toStdString());
        EXPECT_EQ(doc.PrintedLabels, c.counted);
        EXPECT_EQ(serial->ValueCur.toInt() - 1, c.counted);
        EXPECT_EQ(PrintCounts(), c.counted);
        EXPECT_EQ(table.RecNo(), std::min(c.counted, 4));
        if (c.counted == 0) {
            EXPECT_TRUE(queue.Jobs().trimmed().isEmpty()) << queue.Jobs().toStdString();
            continue;
        }
        // What was counted comes out once the queue prints again.
        queue.Run("cupsenable");
        const QString pdf = WaitForPdf(title);
        ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString();
        EXPECT_EQ(PageTexts(SpooledDocument(pdf)),
                  QStringList({"rec1 N1", "rec2 N2", "rec3 N3", "rec4 N4", "rec5 N5"}));
    }
}
