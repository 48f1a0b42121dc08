// The print loop and the preview on the recording device: how records and copies spread
// over pages, the caps and refusals, the paper and title given to the printer, and what
// the preview leaves behind.
#include <QImage>
#include <gtest/gtest.h>
#include <thread>

#include "engine/document/DocumentTexts.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/GLang.h"
#include "engine/render/HelperPrint.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/engine/document/print/PrintRunSupport.h"
#include "tests/support/LanguageSupport.h"

namespace {

struct TPrintDoc {
    TPrintDoc()
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
        printers.AddPrinter({QStringLiteral("Office"), {}, 254, true, true});
        printers.AddPrinter({QStringLiteral("QX4417"), {}, 100, true, true});
        printers.AddPrinter({QStringLiteral("NoCopies"), {}, 100, false, false});
        printers.AddPrinter({QStringLiteral("Roll"), {QStringLiteral("lino Printer")}, 100, true, true});
        doc.FPaperWidth = doc.FWidth = TFixed::FromInt(30);
        doc.FPaperHeight = doc.FHeight = TFixed::FromInt(20);
    }
    TPrintTextItem *AddText(const QString &text, double l = 1, double t = 1, double r = 29, double b = 19)
    {
        auto item = std::make_unique<TPrintTextItem>(&doc, &log, l, t, r, b);
        item->SetText(text);
        TPrintTextItem *raw = item.get();
        doc.FItems.push_back(std::move(item));
        return raw;
    }
    void AddRecords(int n)
    {
        for (int i = 0; i < n; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QStringLiteral("r%1").arg(i + 1));
            table.Post();
        }
        table.First();
    }
    TLabelSN *AddSN(const QString &name, const QString &cur, const QString &last)
    {
        auto sn = std::make_unique<TLabelSN>(name);
        sn->ValueCur = cur;
        sn->ValueLast = last;
        sn->SNLen = 1;
        return doc.AddSN(std::move(sn));
    }
    // A sheet of columns x rows labels of 30 x 20 mm, 2 mm apart, 4 mm and 2 mm in.
    void Sheet(int columns, int rows)
    {
        doc.FColumnCount = columns;
        doc.FRowCount = rows;
        doc.FLeft = TFixed::FromInt(4);
        doc.FTop = TFixed::FromInt(2);
        doc.FColumnMargin = doc.FRowMargin = TFixed::FromInt(2);
        doc.FPaperWidth = TFixed::FromInt(4 + columns * 32);
        doc.FPaperHeight = TFixed::FromInt(2 + rows * 22);
    }
    void UsePrinter(const QString &name)
    {
        doc.FIsDefPrinter = false;
        doc.FPrinterName = name;
    }
    // page:text of every printed label, in order.
    QStringList Printed() const
    {
        QStringList out;
        for (const TPrinted &p : log)
            out << QStringLiteral("%1:%2").arg(p.Page).arg(p.Text);
        return out;
    }
    int PrintCount(int row) const { return static_cast<int>(table.ValueAt(row, TdmBar::kPrintCnt).toLongLong()); }

    TRecordTable table;
    TLabelPrint doc;
    TRecordingPrintSystem printers;
    TPrintLog log;
};

bool IsBlack(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

} // namespace

TEST(PrintLoop, RecordsAndCopiesFillPagesRowByRow)
{
    TPrintDoc d;
    d.Sheet(2, 2);
    d.AddRecords(3);
    d.AddText(QStringLiteral("[#(Field1)#]"));
    d.doc.Print(3, 2, false, d.printers);

    EXPECT_EQ(d.Printed(), QStringList({"1:r1", "1:r1", "1:r1", "1:r2", "2:r2", "2:r2"}));
    EXPECT_EQ(d.doc.gPageCnt, 2);
    // Column by column in a row, then the next row: (4, 2), (36, 2), (4, 24), (36, 24).
    ASSERT_EQ(d.log.size(), 6u);
    const TFixed xs[] = {TFixed::FromInt(4), TFixed::FromInt(36), TFixed::FromInt(4), TFixed::FromInt(36)};
    const TFixed ys[] = {TFixed::FromInt(2), TFixed::FromInt(2), TFixed::FromInt(24), TFixed::FromInt(24)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(d.log[i].X, xs[i]) << i;
        EXPECT_EQ(d.log[i].Y, ys[i]) << i;
    }
    const auto job = d.printers.LastJob();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->Pages.size(), 2u);
    EXPECT_EQ(job->Copies, 1);
    EXPECT_TRUE(job->Ended);
    EXPECT_EQ(job->Calls.filter(QStringLiteral("NewPage")).size(), 1);
    // Both records were written back, the third was not printed.
    EXPECT_EQ(d.PrintCount(0), 1);
    EXPECT_EQ(d.PrintCount(1), 1);
    EXPECT_EQ(d.PrintCount(2), 0);
    EXPECT_FALSE(d.table.StringAt(0, TdmBar::kPrintTime).isEmpty());
}

TEST(PrintLoop, SystemCopiesGoToTheDriverOrAreMadeByTheLoop)
{
    TPrintDoc d;
    d.AddRecords(2);
    d.AddText(QStringLiteral("[#(Field1)#]"));
    d.doc.Print(3, 2, true, d.printers);
    auto job = d.printers.LastJob();
    EXPECT_EQ(job->Copies, 3);
    EXPECT_EQ(job->Pages.size(), 2u);
    EXPECT_EQ(d.Printed(), QStringList({"1:r1", "2:r2"}));
    EXPECT_EQ(d.doc.gPageCnt, 2);
    EXPECT_EQ(d.PrintCount(0), 1);
    EXPECT_EQ(d.PrintCount(1), 1);

    // A driver without copies of its own: every copy is a page, no record is lost.
    d.log.clear();
    d.UsePrinter(QStringLiteral("NoCopies"));
    d.doc.Print(3, 2, true, d.printers);
    job = d.printers.LastJob();
    EXPECT_TRUE(job->Calls.contains(QStringLiteral("SetCopies 1")));
    EXPECT_EQ(job->Pages.size(), 6u);
    EXPECT_EQ(d.Printed(), QStringList({"1:r1", "2:r1", "3:r1", "4:r2", "5:r2", "6:r2"}));
    EXPECT_EQ(d.doc.gPageCnt, 6);
}

TEST(PrintLoop, CountsAreCappedAndValidated)
{
    struct Case {
        int records, current, asked, repeat;
        int printPos;
        int labels; // printed
    } cases[] = {
        {10, 5, 10, 1, 1, 5},  // from the sixth record: the current one and the 4 after it
        {10, 5, 10, 1, 0, 10}, // from the first record
        {3, 0, 0, 1, 0, 1},    // 0 records count as one
        {3, 0, -4, -2, 0, 1},  // so do negative counts from a print request
        {3, 0, 2, 0, 0, 2},
    };
    for (const Case &c : cases) {
        TPrintDoc d;
        d.AddRecords(c.records);
        d.table.MoveTo(c.current);
        d.doc.FDataPrintPos1 = c.printPos;
        d.AddText(QStringLiteral("[#(Field1)#]"));
        d.doc.Print(c.repeat, c.asked, false, d.printers);
        EXPECT_EQ(static_cast<int>(d.log.size()), c.labels) << c.asked << " from " << c.current;
        if (c.printPos == 1 && !d.log.empty()) {
            EXPECT_EQ(d.log.front().Text, QStringLiteral("r%1").arg(c.current + 1));
        }
    }
}

TEST(PrintLoop, RunsThatWouldPrintNothingAreRefused)
{
    const TGLang &lang = CurrentLang();
    // A paper layout without rows or columns holds no label: the message names the layout,
    // not the data.
    for (const auto &[rows, columns] : {std::pair{0, 1}, std::pair{3, 0}}) {
        TPrintDoc d;
        d.doc.FRowCount = rows;
        d.doc.FColumnCount = columns;
        d.AddText(QStringLiteral("x"));
        QImage page;
        const QString expected = TDocumentTexts::Current().sMsgNoLabelOnPage.arg(rows).arg(columns);
        EXPECT_EQ(ErrorOf([&] { d.doc.Print(1, 1, false, d.printers); }), expected);
        EXPECT_EQ(ErrorOf([&] { d.doc.Preview(1, 1, page, 0, d.printers); }), expected);
        EXPECT_TRUE(d.printers.Jobs().empty()); // refused before a printer was opened
    }
    {
        // The record table is used and empty.
        TPrintDoc d;
        d.AddText(QStringLiteral("[#(Field1)#]"));
        EXPECT_EQ(ErrorOf([&] { d.doc.Print(1, 1, false, d.printers); }), lang.sMsgNoData);
        EXPECT_TRUE(d.printers.Jobs().empty());
    }
    {
        // Going on from the current record after a run that printed the last one and moved
        // on: nothing is left, and the last record is not printed a second time.
        TPrintDoc d;
        d.AddRecords(3);
        d.table.MoveTo(1);
        d.doc.FDataPrintPos1 = 1;
        d.AddText(QStringLiteral("[#(Field1)#]"));
        d.doc.Print(1, 5, false, d.printers);
        EXPECT_EQ(d.Printed(), QStringList({"1:r2", "2:r3"}));
        d.log.clear();
        const QString nothingLeft = TDocumentTexts::Current().sMsgAllRecordsPrinted;
        EXPECT_EQ(ErrorOf([&] { d.doc.Print(1, 5, false, d.printers); }), nothingLeft);
        QImage page;
        EXPECT_EQ(ErrorOf([&] { d.doc.Preview(1, 5, page, 0, d.printers); }), nothingLeft);
        EXPECT_TRUE(d.Printed().isEmpty());
        EXPECT_EQ(d.printers.Jobs().size(), 1u);
        EXPECT_EQ(d.PrintCount(2), 1);
        EXPECT_EQ(d.table.RecNo(), 2);
    }
}

TEST(PrintLoop, GoingOnAfterTheLastRecordStartsAfterIt)
{
    TPrintDoc d;
    d.AddRecords(3);
    d.doc.FDataPrintPos1 = 1;
    d.AddText(QStringLiteral("[#(Field1)#]"));
    const auto print = [&d](int records) {
        d.log.clear();
        const QString error = ErrorOf([&] { d.doc.Print(1, records, false, d.printers); });
        return error.isEmpty() ? d.Printed().join(' ') : QStringLiteral("refused");
    };
    EXPECT_EQ(print(9), QStringLiteral("1:r1 2:r2 3:r3"));
    EXPECT_EQ(print(1), QStringLiteral("refused"));

    // A run that does not move on prints the current record every time.
    d.doc.FDataMoveStep1 = 0;
    EXPECT_EQ(print(2), QStringLiteral("1:r3 2:r3"));
    d.doc.FDataMoveStep1 = 1;
    EXPECT_EQ(print(1), QStringLiteral("refused"));

    // A record added after the end is what the next run prints.
    d.table.Append();
    d.table.SetValue(QStringLiteral("field1"), QStringLiteral("r4"));
    d.table.Post();
    d.table.MoveTo(2);
    EXPECT_EQ(print(9), QStringLiteral("1:r4"));
    EXPECT_EQ(print(9), QStringLiteral("refused"));

    // The table moved elsewhere: the run starts at the record it is on.
    d.table.MoveTo(1);
    EXPECT_EQ(print(9), QStringLiteral("1:r2 2:r3 3:r4"));

    // Picking the record the run ended on (a grid click, a search match) prints it again.
    EXPECT_EQ(print(1), QStringLiteral("refused"));
    d.doc.RecordPicked(TPrintSource::Table);
    EXPECT_EQ(print(1), QStringLiteral("1:r4"));
    EXPECT_EQ(print(1), QStringLiteral("refused"));
    // Picking another source's record changes nothing here.
    d.doc.RecordPicked(TPrintSource::Sql);
    EXPECT_EQ(print(1), QStringLiteral("refused"));

    // A run from the first record ends the state too.
    d.doc.FDataPrintPos1 = 0;
    EXPECT_EQ(print(4), QStringLiteral("1:r1 2:r2 3:r3 4:r4"));
    d.doc.FDataPrintPos1 = 1;
    EXPECT_EQ(print(1), QStringLiteral("refused"));
    d.doc.FDataPrintPos1 = 0;
    EXPECT_EQ(print(1), QStringLiteral("1:r1"));
    d.doc.FDataPrintPos1 = 1;
    EXPECT_EQ(print(1), QStringLiteral("1:r2"));

    // Rows replaced since (an import) are other records, even on the same row number.
    EXPECT_EQ(print(9), QStringLiteral("1:r3 2:r4"));
    TRecordTable fresh;
    DefineRecordFields(fresh);
    fresh.Open();
    for (const char *name : {"n1", "n2", "n3", "n4"}) {
        fresh.Append();
        fresh.SetValue(QStringLiteral("field1"), QString::fromLatin1(name));
        fresh.Post();
    }
    d.table.SwapRows(fresh);
    d.table.Last();
    EXPECT_EQ(print(9), QStringLiteral("1:n4"));
}

TEST(PrintLoop, SerialNumberPrintsItsLastValueOnceAndThenRefusesTheRun)
{
    TPrintDoc d;
    TLabelSN *sn = d.AddSN(QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("3"));
    d.AddText(QStringLiteral("[#&S&#]"));
    d.doc.Print(1, 2, false, d.printers);
    EXPECT_EQ(d.Printed(), QStringList({"1:1", "2:2"}));
    d.log.clear();
    d.doc.Print(1, 10, false, d.printers); // capped at what is left: 3
    EXPECT_EQ(d.Printed(), QStringList({"1:3"}));
    EXPECT_EQ(ErrorOf([&] { d.doc.Print(1, 10, false, d.printers); }), CurrentLang().sMsgSnEnd);
    EXPECT_EQ(d.printers.Jobs().size(), 2u); // the refused run opened no printer
    EXPECT_EQ(sn->ValueCur, QStringLiteral("4"));
}

// A serial number counting past the largest value of its length is not at its end: the
// message says the value no longer fits and names both.
TEST(PrintLoop, ASerialNumberThatOutgrowsItsLengthSaysSoWithTheValueAndTheLength)
{
    const brxtest::TLanguageScope english(QStringLiteral("english.txt"));
    TPrintDoc d;
    TLabelSN *sn = d.AddSN(QStringLiteral("Box"), QStringLiteral("998"), QStringLiteral("99999"));
    sn->SNLen = 3;
    d.AddText(QStringLiteral("[#&Box&#]"));
    d.doc.Print(1, 10, false, d.printers); // capped at the values that fit: 998 and 999
    EXPECT_EQ(d.Printed(), QStringList({"1:998", "2:999"}));
    EXPECT_EQ(ErrorOf([&] { d.doc.Print(1, 10, false, d.printers); }).toStdString(),
              "The serial number Box has reached 1000, which no longer fits its length of 3 characters");
    EXPECT_EQ(sn->ValueCur, QStringLiteral("1000"));
}

TEST(PrintLoop, SerialNumberCloseToItsEndCapsTheRun)
{
    // Asked for ten records, a run prints what is left up to the last value or to the
    // largest value of the serial number's length, whichever comes first.
    const struct {
        const char *cur;
        int step;
        const char *last;
        int len;
        bool skip4;
        const char *printed;
    } cases[] = {
        {"990", 5, "999", 3, false, "990 995"},
        {"990", 5, "99999", 3, false, "990 995"}, // 1000 does not fit in three digits
        {"997", 1, "999", 3, false, "997 998 999"},
        {"999", 1, "999", 3, false, "999"},
        {"992", 1, "99999", 3, true, "992 993 995 996 997 998 999"}, // 994 is skipped
        {"7", -3, "1", 1, false, "7 4 1"},
        {"2", -3, "0", 1, false, "2"},
        {"99999998", 1, "99999999", 8, false, "99999998 99999999"},
        {"5", 0, "9", 1, false, "5"}, // a step of 0 prints its value once
        {"5", 0, "5", 1, false, "5"},
        {"7", 0, "5", 1, false, "7"},
    };
    for (const auto &c : cases) {
        TPrintDoc d;
        TLabelSN *sn = d.AddSN(QStringLiteral("S"), QString::fromLatin1(c.cur), QString::fromLatin1(c.last));
        sn->SNLen = c.len;
        sn->ValueStep = c.step;
        sn->LastJump4 = c.skip4;
        d.AddText(QStringLiteral("[#&S&#]"));
        d.doc.Print(1, 10, false, d.printers);
        QStringList printed;
        for (const TPrinted &p : d.log)
            printed << p.Text;
        EXPECT_EQ(printed.join(' '), QLatin1String(c.printed)) << c.cur << " step " << c.step;
        EXPECT_EQ(d.doc.gDataCnt, printed.size()) << c.cur << " step " << c.step;
    }
}

TEST(PrintLoop, PrintOnceStopsBeforeTheFirstOrAtALaterPrintedRecord)
{
    TPrintDoc d;
    d.AddRecords(5);
    d.doc.FDataPrintOnce1 = 1;
    d.AddText(QStringLiteral("[#(Field1)#]"));
    d.table.MoveTo(2);
    d.table.Edit();
    d.table.SetValue(QStringLiteral("print_cnt"), 1);
    d.table.Post();

    // The third record is already printed: the run prints the first two, then stops, and
    // says where.
    const QString error = ErrorOf([&] { d.doc.Print(1, 5, false, d.printers); });
    EXPECT_EQ(error, TDocumentTexts::Current().sMsgRunStoppedAt.arg(CurrentLang().sMsgRecPrinted, QStringLiteral("3"),
                                                                    QStringLiteral("5")));
    EXPECT_EQ(d.Printed(), QStringList({"1:r1", "2:r2"}));
    auto job = d.printers.LastJob();
    EXPECT_TRUE(job->Ended); // what was drawn is printed
    EXPECT_EQ(job->Pages.size(), 2u);
    EXPECT_EQ(d.PrintCount(0), 1);
    EXPECT_EQ(d.PrintCount(1), 1);
    EXPECT_EQ(d.table.RecNo(), 2); // the sources stay where the run stopped

    // Starting at the printed record prints nothing and opens no printer.
    d.doc.FDataPrintPos1 = 1;
    EXPECT_EQ(ErrorOf([&] { d.doc.Print(1, 5, false, d.printers); }), CurrentLang().sMsgRecPrinted);
    EXPECT_EQ(d.printers.Jobs().size(), 1u);
}

TEST(PrintLoop, ContentABarcodeCannotEncodeStopsTheRunNamingTheItem)
{
    TPrintDoc d;
    d.AddRecords(3);
    d.table.MoveTo(1);
    d.table.Edit();
    d.table.SetValue(QStringLiteral("field1"), QStringLiteral("bad"));
    d.table.Post();
    TPrintTextItem *item = d.AddText(QStringLiteral("[#(Field1)#]"));
    item->SetName(QStringLiteral("Code1"));
    const QString error = ErrorOf([&] { d.doc.Print(1, 3, false, d.printers); });
    EXPECT_TRUE(error.startsWith(CurrentLang().sMsgBarcodeContentError)) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String("Code1")));
    EXPECT_EQ(d.Printed(), QStringList({"1:r1"}));

    // The preview of the page holding that record refuses it as well; the page before it,
    // whose labels all print, shows.
    QImage bit;
    EXPECT_FALSE(ErrorOf([&] { d.doc.Preview(1, 3, bit, 1, d.printers); }).isEmpty());
    EXPECT_EQ(d.table.RecNo(), 1);
    d.table.First();
    d.log.clear();
    EXPECT_EQ(ErrorOf([&] { d.doc.Preview(1, 3, bit, 0, d.printers); }), QString());
    EXPECT_EQ(d.Printed(), QStringList({"1:r1"}));
}

TEST(PrintLoop, UserPaperFollowsTurnAndPrinterModel)
{
    const TFixed w = TFixed::FromInt(100), h = TFixed::FromInt(50);
    struct Case {
        int turn;
        QStringList names;
        TUserPaper paper;
    } cases[] = {
        {1, {"Office"}, {500, 1000, poPortrait}},           {3, {"QX4417"}, {500, 1000, poPortrait}},
        {0, {"QX4417"}, {500, 1000, poLandscape}},          {2, {"x", "lino Printer"}, {500, 1000, poLandscape}},
        {0, {"KORVELLATE GO.K"}, {500, 1000, poLandscape}}, {0, {"ZR7720"}, {500, 1000, poLandscape}},
        {0, {"qx4417"}, {1000, 500, poPortrait}},           {0, {"Office"}, {1000, 500, poPortrait}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserPaperFor(w, h, c.turn, c.names), c.paper) << c.turn << " " << c.names.join(',').toStdString();
    // Tenths of a millimetre are rounded halves to even.
    EXPECT_EQ(UserPaperFor(StrToFixed("50.05"), StrToFixed("24.15"), 0, {}), (TUserPaper{500, 242, poPortrait}));

    // Through a run: the paper is written before the job, with the manual source.
    TPrintDoc d;
    d.doc.FPaperWidth = w;
    d.doc.FPaperHeight = h;
    d.AddText(QStringLiteral("x"));
    d.UsePrinter(QStringLiteral("qx4417"));
    d.doc.Print(1, 1, false, d.printers);
    auto job = d.printers.LastJob();
    EXPECT_EQ(job->PrinterName, QStringLiteral("QX4417"));
    EXPECT_EQ(job->Calls.mid(0, 2), QStringList({"SetUserPaper 500 1000 2", "SetManualFeed"}));
    EXPECT_EQ(job->Pages.at(0).size(), QSize(394, 197)); // landscape: 100 x 50 mm at 100 dpi
    d.UsePrinter(QStringLiteral("Roll"));
    d.doc.FRotateAngle = 1;
    d.doc.Print(1, 1, false, d.printers);
    job = d.printers.LastJob();
    EXPECT_EQ(job->Calls.at(0), QStringLiteral("SetUserPaper 500 1000 1"));
    EXPECT_EQ(d.log.back().Turn, 1);
    EXPECT_EQ(job->Pages.at(0).size(), QSize(197, 394));
}

TEST(PrintLoop, PrinterChoice)
{
    TPrintDoc d;
    d.AddText(QStringLiteral("x"));
    d.printers.SetDefault(QStringLiteral("Roll"));
    d.doc.Print(1, 1, false, d.printers);
    EXPECT_EQ(d.printers.LastJob()->PrinterName, QStringLiteral("Roll"));
    d.UsePrinter(QStringLiteral("OFFICE"));
    d.doc.Print(1, 1, false, d.printers);
    EXPECT_EQ(d.printers.LastJob()->PrinterName, QStringLiteral("Office"));
    d.UsePrinter(QStringLiteral("Elsewhere"));
    EXPECT_EQ(ErrorOf([&] { d.doc.Print(1, 1, false, d.printers); }), CurrentLang().sMsgPrinterNotExist);
    EXPECT_EQ(d.printers.Jobs().size(), 2u);

    // The preview of a document that names no printer stays on the one selected last.
    d.UsePrinter(QString());
    QImage bit;
    SetSelectedPrinterName(QStringLiteral("Office"));
    d.doc.Preview(1, 1, bit, 0, d.printers);
    EXPECT_EQ(d.printers.LastJob()->PrinterName, QStringLiteral("Office"));
    EXPECT_EQ(bit.width(), 300); // 30 mm at 254 dpi
}

TEST(PrintLoop, JobTitleCarriesTheStartTime)
{
    SetClock([] { return QDateTime(QDate(2025, 3, 10), QTime(14, 25, 30, 123)); });
    TPrintDoc d;
    d.AddText(QStringLiteral("x"));
    d.doc.Print(1, 1, false, d.printers);
    SetClock({});
    EXPECT_EQ(d.printers.LastJob()->Title, QStringLiteral("Qued250310142530123"));
    EXPECT_EQ(PrintJobTitle(QDateTime(QDate(2009, 1, 2), QTime(3, 4, 5, 6))), QStringLiteral("Qued090102030405006"));
}

TEST(PrintLoop, FrameLiesExactlyOverTheLabel)
{
    TPrintDoc d;
    d.Sheet(2, 1);
    d.doc.FIsPrintRect = true;
    d.AddText(QStringLiteral("x"), 10, 8, 12, 10);
    d.doc.Print(1, 1, false, d.printers); // 254 dpi: 10 pixels a millimetre
    const QImage page = d.printers.LastJob()->Pages.at(0);
    EXPECT_TRUE(IsBlack(page, 40, 20));
    EXPECT_TRUE(IsBlack(page, 40, 219));
    EXPECT_TRUE(IsBlack(page, 339, 20));
    EXPECT_FALSE(IsBlack(page, 39, 20));
    EXPECT_FALSE(IsBlack(page, 40, 19));
    EXPECT_FALSE(IsBlack(page, 340, 100));
    EXPECT_FALSE(IsBlack(page, 41, 21)); // white inside
    // The second label was not printed: no frame at 36 mm.
    EXPECT_FALSE(IsBlack(page, 360, 100));
}

TEST(PrintLoop, CountersShowInEveryLabel)
{
    TPrintDoc d;
    d.Sheet(2, 1);
    d.AddRecords(2);
    d.doc.gDataCnt = 99; // what an earlier run left
    d.AddText(QStringLiteral("[#(Field1)#] [#<DataIdx>#]/[#<DataCnt>#] [#<RepeatIdx>#]/[#<RepeatCnt>#] "
                             "[#<PageIdx>#]/[#<PageCnt>#]"));
    d.doc.Print(2, 2, false, d.printers);
    EXPECT_EQ(d.Printed(),
              QStringList({"1:r1 1/2 1/2 1/2", "1:r1 1/2 2/2 1/2", "2:r2 2/2 1/2 2/2", "2:r2 2/2 2/2 2/2"}));
}

TEST(PrintLoop, ReverseVideoLabelIsComposedAsOneImage)
{
    TPrintDoc d;
    d.Sheet(2, 1);
    TPrintTextItem *block = d.AddText(QStringLiteral("x"), 0, 0, 10, 10);
    block->Filled = true;
    d.doc.FItems.push_back(std::make_unique<TPrintConvertItem>(&d.doc, 5, 0, 20, 10));
    d.doc.Print(1, 2, false, d.printers);
    const QImage page = d.printers.LastJob()->Pages.at(0);
    // Items drew into an image of the label alone (30 mm at 10 pixels a millimetre).
    ASSERT_EQ(d.log.size(), 2u);
    EXPECT_EQ(d.log[0].DeviceWidth, 300);
    // Black under the area turned white, white under it turned black: 4 mm, 2 mm in.
    EXPECT_TRUE(IsBlack(page, 40 + 20, 20 + 50));
    EXPECT_FALSE(IsBlack(page, 40 + 70, 20 + 50));
    EXPECT_TRUE(IsBlack(page, 40 + 150, 20 + 50));
    EXPECT_FALSE(IsBlack(page, 40 + 250, 20 + 50));
    EXPECT_TRUE(IsBlack(page, 360 + 150, 20 + 50)); // the second label likewise
}

TEST(Preview, PageTwoShowsItsRecordsAndLeavesSourcesAsTheyWere)
{
    TPrintDoc d;
    d.Sheet(2, 1);
    d.AddRecords(3);
    d.table.MoveTo(1);
    TLabelSN *sn = d.AddSN(QStringLiteral("S"), QStringLiteral("1"), QStringLiteral("9"));
    d.AddText(QStringLiteral("[#(Field1)#]-[#&S&#]"));
    QImage bit;
    d.doc.Preview(2, 3, bit, 0, d.printers);
    EXPECT_EQ(d.Printed(), QStringList({"1:r1-1", "1:r1-1"}));
    d.log.clear();
    d.doc.Preview(2, 3, bit, 1, d.printers);
    EXPECT_EQ(d.Printed(), QStringList({"2:r2-2", "2:r2-2"}));
    EXPECT_EQ(d.doc.gPageCnt, 3);
    EXPECT_EQ(sn->ValueCur, QStringLiteral("1"));
    EXPECT_EQ(d.table.RecNo(), 1);
    EXPECT_EQ(d.PrintCount(0), 0);                      // nothing written back
    EXPECT_TRUE(d.printers.LastJob()->Calls.isEmpty()); // the printer only gave its resolution

    // The paper at the printer's resolution, grey with a black outline, frames always drawn.
    EXPECT_EQ(bit.size(), QSize(680, 240));
    EXPECT_TRUE(IsBlack(bit, 0, 0));
    EXPECT_EQ(bit.pixelColor(20, 10), QColor(192, 192, 192));
    EXPECT_TRUE(IsBlack(bit, 40, 20));
    EXPECT_EQ(bit.pixelColor(45, 25), QColor(Qt::white));

    // The last page holds one label; a page past the run shows none.
    d.log.clear();
    d.doc.Preview(2, 3, bit, 2, d.printers);
    EXPECT_EQ(d.Printed(), QStringList({"3:r3-3", "3:r3-3"}));
    d.log.clear();
    d.doc.Preview(2, 3, bit, 7, d.printers);
    EXPECT_TRUE(d.log.empty());
}

TEST(Preview, TurnedLabelSwapsTheBitmap)
{
    TPrintDoc d;
    d.doc.FRotateAngle = 3;
    d.AddText(QStringLiteral("x"));
    QImage bit;
    d.doc.Preview(1, 1, bit, 0, d.printers);
    EXPECT_EQ(bit.size(), QSize(200, 300));
    EXPECT_EQ(d.log.at(0).Turn, 3);
}

TEST(PrintLoop, RunsOnTwoThreadsEachSeeTheirOwnPrinter)
{
    TPrintDoc a, b;
    a.UsePrinter(QStringLiteral("Office"));
    b.UsePrinter(QStringLiteral("QX4417"));
    a.AddText(QStringLiteral("a"));
    b.AddText(QStringLiteral("b"));
    std::thread other([&b] {
        for (int i = 0; i < 20; ++i)
            b.doc.Print(1, 3, false, b.printers);
    });
    for (int i = 0; i < 20; ++i)
        a.doc.Print(1, 3, false, a.printers);
    other.join();
    ASSERT_EQ(a.log.size(), 60u);
    ASSERT_EQ(b.log.size(), 60u);
    for (const TPrinted &p : a.log)
        EXPECT_DOUBLE_EQ(p.PenDx, 10.0);
    for (const TPrinted &p : b.log)
        EXPECT_DOUBLE_EQ(p.PenDx, 100 / 25.4);
}
