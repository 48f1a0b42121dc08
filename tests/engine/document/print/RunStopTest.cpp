// Every way a print run can stop part way, judged by one rule: the labels in the job the
// printer accepted are exactly what the run counted, in the serial number, the record table's
// print counts and position, and the text file's line; the next run starts right after them,
// so no serial number is printed on two labels. A job the printer drops or refuses counts
// nothing, and so does one that would hold a label the run could not count.
#include <QFile>
#include <gtest/gtest.h>

#include "engine/document/DocumentTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/table/DmBar.h"
#include "tests/engine/document/print/PrintRunSupport.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kRecords = 8;

// A label of one record a page bound to all three counting things: the record table's field1,
// the text file's first column and the serial number S. Runs go on from the current record
// and line, so each run starts where the one before stopped.
struct TCountedLabel {
    TCountedLabel()
    {
        DefineRecordFields(table);
        table.Open();
        for (int i = 1; i <= kRecords; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QStringLiteral("r%1").arg(i));
            table.Post();
        }
        table.First();
        doc.SetTable(&table);
        doc.FDataPrintPos1 = 1;
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(30);
        doc.FPaperHeight = doc.FHeight = TFixed::FromInt(20);
        doc.FLabelTxtData.FileName = brxtest::FreshDir(QStringLiteral("runstop")) + QStringLiteral("/lines.txt");
        doc.FLabelTxtData.Delimeter = 2; // ";"
        doc.FLabelTxtData.BeginPos = 1;
        QStringList lines;
        for (int i = 1; i <= kRecords; ++i)
            lines << QStringLiteral("t%1").arg(i);
        brxtest::WriteAll(doc.FLabelTxtData.FileName, lines.join(QStringLiteral("\r\n")).toUtf8());
        serial = TPrintRuns::AddSerial(doc);
        brxtest::AddFailingPrinters(runs.printers, 100, true, 3);
        runs.AddText(doc, QStringLiteral("[#(Field1)#] [#T0T#] [#&S&#]"));
    }
    TPrintTextItem &Text() { return static_cast<TPrintTextItem &>(*doc.FItems.front()); }
    void UsePrinter(const QString &name)
    {
        doc.FIsDefPrinter = false;
        doc.FPrinterName = name;
    }
    void MarkPrinted(int row)
    {
        table.MoveTo(row);
        table.Edit();
        table.SetValue(QStringLiteral("print_cnt"), 1);
        table.Post();
        table.First();
    }
    int PrintCounts() const
    {
        int sum = 0;
        for (int row = 0; row < kRecords; ++row)
            sum += table.ValueAt(row, TdmBar::kPrintCnt).toInt();
        return sum;
    }
    // Labels that came out of the printer in the last run.
    int Printed() const
    {
        const auto job = runs.printers.LastJob();
        return job ? static_cast<int>(job->PrintedPages()) : 0;
    }

    TRecordTable table;
    TLabelPrint doc;
    TPrintRuns runs;
    TLabelSN *serial = nullptr;
};

} // namespace

TEST(RunStop, WhatTheJobPrintedIsWhatTheRunCounted)
{
    const TGLang &lang = CurrentLang();
    const TDocumentTexts texts = TDocumentTexts::Current();
    const auto stoppedAt = [&](const QString &why, int record) {
        return texts.sMsgRunStoppedAt.arg(why, QString::number(record), QStringLiteral("5"));
    };
    const struct {
        const char *id;
        std::function<void(TCountedLabel &)> setUp;
        int counted;
        std::function<QString()> message; // the whole message; empty: none
        const char *why;
    } cases[] = {
        {"the run prints all it was asked for", [](TCountedLabel &) {}, 5, [] { return QString(); },
         "nothing stops it"},
        {"the third record was printed before",
         [](TCountedLabel &l) {
             l.doc.FDataPrintOnce1 = 1;
             l.MarkPrinted(2);
         },
         2, [&] { return stoppedAt(lang.sMsgRecPrinted, 3); },
         "the two records before it print, count and are named in the message"},
        {"a symbol cannot hold the third record",
         [](TCountedLabel &l) {
             auto symbol = std::make_unique<TPrintTextItem>(&l.doc, nullptr, 1, 1, 2, 2);
             symbol->SetText(QStringLiteral("[#(Field2)#]"));
             l.doc.FItems.push_back(std::move(symbol));
             l.table.MoveTo(2);
             l.table.Edit();
             l.table.SetValue(QStringLiteral("field2"), QStringLiteral("bad"));
             l.table.Post();
             l.table.First();
         },
         2, [&] { return stoppedAt(lang.sMsgBarcodeContentError + QStringLiteral(": (cannot encode)"), 3); },
         "the check of the next record stops the run after the two counted"},
        {"the serial number's last value is 2", [](TCountedLabel &l) { l.serial->ValueLast = QStringLiteral("2"); }, 2,
         [] { return QString(); }, "the run stops at the serial number's end, every label counted"},
        {"the text file goes away while the run prints",
         [](TCountedLabel &l) {
             l.Text().OnPrint = [&l](const QString &) { QFile::remove(l.doc.FLabelTxtData.FileName); };
         },
         5, [] { return QString(); }, "the run prints the lines it read, and counts them"},
        {"the printer drops the job at its third page",
         [](TCountedLabel &l) { l.UsePrinter(QStringLiteral("Dropping")); }, 0,
         [] { return brxtest::NotPrintedMessage(QStringLiteral("Dropping")); },
         "nothing of a dropped job prints: nothing counts"},
        {"the print system refuses the job", [](TCountedLabel &l) { l.UsePrinter(QStringLiteral("Refusing")); }, 0,
         [] { return brxtest::NotPrintedMessage(QStringLiteral("Refusing")); },
         "nothing of a refused job prints: nothing counts, the message names the printer"},
        {"the third label fails as it is drawn",
         [](TCountedLabel &l) {
             l.Text().OnPrint = [](const QString &text) {
                 if (text.startsWith(QLatin1String("r3 ")))
                     throw EAppError(QStringLiteral("drawing failed"));
             };
         },
         0, [&] { return texts.sMsgNothingCounted.arg(QStringLiteral("drawing failed")); },
         "a page holding a label that was not counted is never sent"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TCountedLabel l;
        c.setUp(l);
        const int countsBefore = l.PrintCounts();
        const QString error = ErrorOf([&] { l.runs.Print(l.doc, 5); });
        EXPECT_EQ(error, c.message()) << c.why;
        EXPECT_EQ(l.Printed(), c.counted) << c.why;
        EXPECT_EQ(l.doc.PrintedLabels, c.counted) << c.why;
        EXPECT_EQ(l.serial->ValueCur.toInt() - 1, c.counted) << c.why;
        EXPECT_EQ(l.PrintCounts() - countsBefore, c.counted) << c.why;
        EXPECT_EQ(l.table.RecNo(), c.counted) << c.why;
        EXPECT_EQ(l.doc.FLabelTxtData.CurPos, c.counted) << c.why;

        // The next run on a printer that takes it goes on right after what printed.
        l.Text().OnPrint = nullptr;
        l.serial->ValueLast = QStringLiteral("99");
        l.UsePrinter(QStringLiteral("Office"));
        l.doc.FDataPrintOnce1 = 0;
        l.table.Edit();
        l.table.SetValue(QStringLiteral("field2"), QString());
        l.table.Post();
        brxtest::WriteAll(l.doc.FLabelTxtData.FileName,
                          QStringLiteral("t1\r\nt2\r\nt3\r\nt4\r\nt5\r\nt6\r\nt7\r\nt8").toUtf8());
        EXPECT_EQ(l.runs.Print(l.doc, 1), QStringList{QStringLiteral("r%1 t%1 %1").arg(c.counted + 1)}) << c.why;
    }
}

// A run whose job was not printed leaves the document as it found it, also where the run had
// moved on to the end of its records.
TEST(RunStop, ARefusedJobAtTheEndLeavesTheLastRecordToPrint)
{
    TCountedLabel l;
    l.table.MoveTo(kRecords - 2);
    l.doc.FLabelTxtData.CurPos = kRecords - 2;
    l.UsePrinter(QStringLiteral("Refusing"));
    EXPECT_FALSE(ErrorOf([&] { l.runs.Print(l.doc, 9); }).isEmpty());
    EXPECT_EQ(l.table.RecNo(), kRecords - 2);
    EXPECT_EQ(l.doc.FLabelTxtData.CurPos, kRecords - 2);
    EXPECT_EQ(l.PrintCounts(), 0);
    l.UsePrinter(QStringLiteral("Office"));
    EXPECT_EQ(l.runs.Print(l.doc, 9), QStringList({"r7 t7 1", "r8 t8 2"}));
    EXPECT_EQ(ErrorOf([&] { l.runs.Print(l.doc, 1); }), TDocumentTexts::Current().sMsgAllRecordsPrinted);
}
