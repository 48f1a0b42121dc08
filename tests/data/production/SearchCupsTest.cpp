// A search through the real CUPS PDF queue: the matched record's label, in its copies, is what
// pdftotext reads back, although the document's runs start at the first record.
#include <gtest/gtest.h>

#include "data/production/SearchPrint.h"
#include "engine/binding/LabelBinding.h"
#include "tests/data/production/SearchTestSupport.h"
#include "tests/engine/document/print/PrintTestItems.h"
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
