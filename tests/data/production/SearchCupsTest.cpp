// A search through the real CUPS PDF queue: the matched record's label, in its copies, is what
// pdftotext reads back, although the document's runs start at the first record; and through a
// queue of the test's own that does not take the job.
#include <gtest/gtest.h>

#include "data/production/SearchPrint.h"
#include "engine/binding/LabelBinding.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "tests/data/production/SearchTestSupport.h"
#include "tests/engine/document/print/PrintTestItems.h"
#include "tests/support/CupsQueue.h"
#include "tests/support/CupsTestSupport.h"

namespace {

using namespace brxtest;

class SearchCups : public TCupsJobTest {};

TEST_F(SearchCups, TheMatchedRecordPrintsInItsCopies)
{
    AddKeyedRows(table, {{"alpha", "K-100"}, {"bravo", "K-200"}, {"charlie", "K-300"}});
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(50);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(24);
    doc.FColumnCount = 1;
    doc.FRowCount = 1;
    doc.FDataPrintPos1 = 0;
    doc.FItems.push_back(std::make_unique<TPrintTextItem>(&doc, nullptr, 1, 4, 49, 20));
    doc.FItems.back()->SetText(QStringLiteral("[#(Field1)#] [#(Field2)#]"));

    TLabelSearchSet set;
    set.FieldName = QStringLiteral("字段2");
    set.RepeatCnt = 2;
    TSearchPrint search(doc, set);
    search.SetPrintSystem(&cups);
    ASSERT_TRUE(search.SearchAndPrint(SearchCodeFromText(QStringLiteral("k-200\r\n"))));

    const QString pdf = WaitForPdf(title);
    ASSERT_FALSE(pdf.isEmpty()) << "no PDF for " << title.toStdString() << " in " << CupsOutputDir().toStdString();
    // One label a page, whose copies the PDF queue's driver does not make: the program sends
    // both, one after the other.
    EXPECT_EQ(PdfPageCount(ToolOutput(QStringLiteral("pdfinfo"), {pdf})), 2);
    EXPECT_EQ(PageTexts(SpooledDocument(pdf)), QStringList({"bravo K-200", "bravo K-200"}));
}

} // namespace

namespace {

// A queue of the test's own that rejects jobs, or is deleted as the second copy starts: the
// search raises the queue's message, and the record found keeps its print count.
TEST_F(SearchCups, AQueueThatDoesNotTakeTheJobCountsNothing)
{
    AddKeyedRows(table, {{"alpha", "K-100"}, {"bravo", "K-200"}});
    doc.FPaperWidth = doc.FWidth = TFixed::FromInt(50);
    doc.FPaperHeight = doc.FHeight = TFixed::FromInt(24);
    doc.FItems.push_back(std::make_unique<TPrintTextItem>(&doc, nullptr, 1, 4, 49, 20));
    doc.FItems.back()->SetText(QStringLiteral("[#(Field1)#]"));
    TLabelSearchSet set;
    set.FieldName = QStringLiteral("字段2");
    set.RepeatCnt = 2; // the second copy is the job's second page
    for (const bool reject : {true, false}) {
        TRefusingQueue queue(reject);
        SCOPED_TRACE(queue.Id());
        doc.FPrinterName = queue.Name();
        TSearchPrint search(doc, set);
        search.SetPrintSystem(queue.Printers().get());
        try {
            search.SearchAndPrint(QStringLiteral("K-200"));
            ADD_FAILURE() << "printed";
        } catch (const EAppError &e) {
            EXPECT_EQ(e.Message(), queue.Message());
        }
        EXPECT_EQ(table.ValueAt(1, TdmBar::kPrintCnt).toInt(), 0);
        EXPECT_TRUE(queue.Jobs().trimmed().isEmpty()) << queue.Jobs().toStdString();
    }
}

} // namespace
