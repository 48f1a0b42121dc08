// What a request's fields do to the printed job, read from the pages themselves: the paper
// and label sizes, who makes the copies on a sheet of one or of several labels, values
// without text, and what a run that stops part-way leaves in its label file.
#define ZX_USE_UTF8 1
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/table/DmBar.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/data/server/ServerTestSupport.h"
#include "tests/support/FailingPrinters.h"
#include "tests/support/TestSupport.h"
#include "tests/support/ZxingTestSupport.h"

using namespace srvtest;

namespace {

constexpr int kDpi = 200;

int Px(double mm)
{
    return static_cast<int>(std::nearbyint(mm * kDpi / 25.4));
}

int Mm(int px)
{
    return static_cast<int>(std::nearbyint(px * 25.4 / kDpi));
}

// The Code 128 symbol inside `area` of the page; "?" when there is none.
QString CodeIn(const QImage &page, const QRect &area)
{
    const ZXing::Result result =
        brxtest::ZxingReadImage(page.copy(area), brxtest::ZxingHardHints().setFormats(ZXing::BarcodeFormat::Code128));
    return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("?");
}

bool RowIsBlank(const QImage &image, int y)
{
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128)
            return false;
    }
    return true;
}

struct TBand {
    int Top, Bottom; // whole millimetres from the top of the page
    bool operator==(const TBand &) const = default;
};

std::ostream &operator<<(std::ostream &out, const TBand &band)
{
    return out << '[' << band.Top << ',' << band.Bottom << ']';
}

// The stretches of pixel rows that hold something dark, top to bottom: where each row of
// labels put its symbol.
std::vector<TBand> DarkBands(const QImage &page)
{
    std::vector<TBand> bands;
    int top = -1;
    for (int y = 0; y <= page.height(); ++y) {
        const bool blank = y == page.height() || RowIsBlank(page, y);
        if (!blank && top < 0)
            top = y;
        if (blank && top >= 0) {
            bands.push_back({Mm(top), Mm(y)});
            top = -1;
        }
    }
    return bands;
}

// The server printing to in-memory printers that keep every page: "Rec" makes copies
// itself, "NoCopies" cannot; "Dropping" drops a job at its second page, "Refusing" refuses
// every job.
struct ServerFields : ::testing::Test {
    ServerFields()
        : printers(std::make_shared<TRecordingPrintSystem>()),
          server(brxtest::FreshDir(QStringLiteral("server-fields-") + Name()), Options(printers))
    {
    }
    static QString Name() { return QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()); }
    static TPrintServerOptions Options(const std::shared_ptr<TRecordingPrintSystem> &printers)
    {
        printers->AddPrinter({QStringLiteral("Rec"), {}, kDpi, true, true});
        printers->AddPrinter({QStringLiteral("NoCopies"), {}, kDpi, false, false});
        brxtest::AddFailingPrinters(*printers, kDpi);
        TPrintServerOptions options;
        options.Printers = printers;
        return options;
    }
    QString Label(const TLabelRecipe &recipe = {})
    {
        const QString path = server.File(QStringLiteral("a.qzd"));
        WriteLabel(path, recipe);
        return path;
    }
    QByteArray Ask(const QString &path, const QString &more)
    {
        return server.Ask(QStringLiteral("{\"FILE_NAME\":\"%1\"%2}").arg(path, more).toUtf8());
    }
    // The pages of the only job, each as the codes of its labels, row by row.
    std::vector<QStringList> PrintedLabels(int columns, int rows) const
    {
        std::vector<QStringList> pages;
        const auto job = printers->LastJob();
        if (!job)
            return pages;
        for (const QImage &page : job->Pages) {
            QStringList labels;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c)
                    labels << CodeIn(page, QRect(QPoint(Px(50 * c), Px(24 * r)),
                                                 QPoint(Px(50 * (c + 1)) - 1, Px(24 * (r + 1)) - 1)));
            pages.push_back(labels);
        }
        return pages;
    }

    std::shared_ptr<TRecordingPrintSystem> printers;
    TServerHarness server;
};

const QByteArray kOk = QStringLiteral("OK,打印完成").toUtf8();

} // namespace

TEST_F(ServerFields, SizesShapeThePrintedPage)
{
    // Two labels one above the other, 50 x 24 mm each, on a sheet of 50 x 48 mm; the
    // symbol of each lies 3 to 20 mm below the top of its label.
    const struct {
        const char *name;
        const char *members;
        int paperWidth, paperHeight; // tenths of a millimetre, as the printer is given them
        std::vector<TBand> symbols;
    } cases[] = {
        {"file's sizes", "", 500, 480, {{3, 20}, {27, 44}}},
        {"all applied", R"(,"PAPER_WIDTH":70,"PAPER_HEIGHT":"90","LABEL_HEIGHT":"40")", 700, 900, {{3, 20}, {43, 60}}},
        {"decimals", R"(,"PAPER_WIDTH":"60.5","PAPER_HEIGHT":75.5,"LABEL_HEIGHT":30.0)", 605, 755, {{3, 20}, {33, 50}}},
        {"2 mm and no number are not applied",
         R"(,"PAPER_WIDTH":2,"PAPER_HEIGHT":"abc","LABEL_HEIGHT":"2")",
         500,
         480,
         {{3, 20}, {27, 44}}},
    };
    for (const auto &c : cases) {
        const QString path = Label({.Rows = 2});
        ASSERT_EQ(Ask(path, QString::fromUtf8(c.members) + QStringLiteral(",\"PRINT_COUNT\":2")), kOk) << c.name;
        const auto job = printers->LastJob();
        ASSERT_TRUE(job) << c.name;
        EXPECT_EQ(job->PaperWidth, c.paperWidth) << c.name;
        EXPECT_EQ(job->PaperLength, c.paperHeight) << c.name;
        ASSERT_EQ(job->Pages.size(), 1u) << c.name;
        const QImage &page = job->Pages.front();
        EXPECT_EQ(page.size(), QSize(Px(c.paperWidth / 10.0), Px(c.paperHeight / 10.0))) << c.name;
        EXPECT_EQ(DarkBands(page), c.symbols) << c.name;
        // Each symbol is its own label's.
        QStringList codes;
        for (const TBand &band : DarkBands(page))
            codes << CodeIn(page, QRect(0, Px(band.Top - 1), page.width(), Px(band.Bottom - band.Top + 2)));
        EXPECT_EQ(codes, QStringList({"000001", "000002"})) << c.name;
    }
}

TEST_F(ServerFields, PrinterMakesTheCopiesOnlyOfASheetWithOneLabel)
{
    // Two records, three copies each.
    const struct {
        const char *name;
        int columns, rows;
        const char *printer;
        int copies; // what the printer is asked to make of each page
        std::vector<QStringList> pages;
    } cases[] = {
        {"one label", 1, 1, "Rec", 3, {{"000001"}, {"000002"}}},
        {"one label, printer without copies",
         1,
         1,
         "NoCopies",
         1,
         {{"000001"}, {"000001"}, {"000001"}, {"000002"}, {"000002"}, {"000002"}}},
        {"two across", 2, 1, "Rec", 1, {{"000001", "000001"}, {"000001", "000002"}, {"000002", "000002"}}},
        {"two down", 1, 2, "Rec", 1, {{"000001", "000001"}, {"000001", "000002"}, {"000002", "000002"}}},
    };
    for (const auto &c : cases) {
        const QString path = Label({.Columns = c.columns, .Rows = c.rows});
        ASSERT_EQ(Ask(path, QStringLiteral(",\"PRINT_COUNT\":2,\"PRINT_REPEAT\":3,\"PRINTER_NAME\":\"%1\"")
                                .arg(QLatin1String(c.printer))),
                  kOk)
            << c.name;
        EXPECT_EQ(printers->LastJob()->Copies, c.copies) << c.name;
        EXPECT_EQ(PrintedLabels(c.columns, c.rows), c.pages) << c.name;
        EXPECT_EQ(SavedSN(path), QStringLiteral("3")) << c.name;
    }
}

TEST_F(ServerFields, ValueWithoutTextFailsTheRequest)
{
    const QString path = Label({.Paras = {"x=0"}});
    const QByteArray before = brxtest::ReadAll(path);
    for (const char *name : {"P_x", "PRINT_COUNT", "PRINT_REPEAT", "PRINTER_NAME", "PAPER_WIDTH", "PAPER_HEIGHT",
                             "LABEL_WIDTH", "LABEL_HEIGHT", "PARA_GET", "SN_GET_SN1", "SN_SET_SN1", "Remark"}) {
        // The null comes after a member that did apply: the file still keeps what it had.
        EXPECT_EQ(Ask(path, QStringLiteral(",\"P_x\":\"1\",\"%1\":null").arg(QLatin1String(name))),
                  QStringLiteral("NG,%1 没有值").arg(QLatin1String(name)).toUtf8());
        EXPECT_TRUE(brxtest::ReadAll(path) == before) << name << ": the file was written";
    }
    EXPECT_TRUE(printers->Jobs().empty());
    EXPECT_FALSE(PrintLockHeld());
}

TEST_F(ServerFields, RunThatStopsPartWayKeepsWhatPrinted)
{
    const TGLang &lang = CurrentLang();
    // Three records; the second item reads field2 as EAN-13.
    const auto withRecords = [](const QStringList &field2, int printedRow) {
        return [=](TLabelPrint &doc, TRecordTable &table) {
            for (int row = 0; row < field2.size(); ++row) {
                table.Append();
                table.SetValue(QStringLiteral("field1"), QStringLiteral("r%1").arg(row + 1));
                table.SetValue(QStringLiteral("field2"), field2[row]);
                table.SetValue(QStringLiteral("print_cnt"), row == printedRow ? 1 : 0);
                table.Post();
            }
            doc.FDataPrintOnce1 = 1;
            auto ean = std::make_unique<TLabelBar1D>(&doc);
            ean->SetText(QStringLiteral("[#(field2)#]"));
            ean->SetBarcodeType(bcCodeEAN13);
            ean->SetLeft(TFixed::FromInt(4));
            ean->SetTop(TFixed::FromInt(21));
            ean->SetRight(TFixed::FromInt(30));
            ean->SetBottom(TFixed::FromInt(23));
            doc.FItems.push_back(std::move(ean));
        };
    };
    const QStringList digits = {"590123412345", "400638133393", "501234567890"};
    const struct {
        const char *name;
        QStringList field2;
        int printedRow; // a record printed by an earlier run
        QString message;
        int labels;
    } cases[] = {
        {"a record printed before", digits, 2, lang.sMsgRecPrinted, 2},
        {"a content the symbol cannot hold",
         {"590123412345", "400638133393", "ABC"},
         -1,
         lang.sMsgBarcodeContentError + QStringLiteral(":"),
         2},
        {"the first record printed before", digits, 0, lang.sMsgRecPrinted, 0},
    };
    for (const auto &c : cases) {
        const QString path = Label({.SNCur = QStringLiteral("7"), .Paras = {"Lot=A"}});
        EditLabel(path, withRecords(c.field2, c.printedRow));
        const QByteArray before = brxtest::ReadAll(path);
        const std::size_t jobsBefore = printers->Jobs().size();

        const QByteArray reply = Ask(path, QStringLiteral(",\"PRINT_COUNT\":5,\"P_Lot\":\"L9\""));
        EXPECT_TRUE(reply.startsWith(("NG," + c.message).toUtf8())) << c.name << ": " << reply.constData();
        EXPECT_FALSE(PrintLockHeld()) << c.name;
        if (c.labels == 0) {
            // Nothing printed: the file stays as it was.
            EXPECT_EQ(printers->Jobs().size(), jobsBefore) << c.name;
            EXPECT_TRUE(brxtest::ReadAll(path) == before) << c.name << ": the file was written";
            continue;
        }
        EXPECT_EQ(PrintedLabels(1, 1), std::vector<QStringList>({{"000007"}, {"000008"}})) << c.name;
        // The next run goes on after what printed, and each printed record is counted.
        TSavedLabel saved(path);
        EXPECT_EQ(saved.Doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("L9")) << c.name;
        EXPECT_EQ(saved.Doc.FindSN(QStringLiteral("SN1"))->ValueCur, QStringLiteral("9")) << c.name;
        for (int row = 0; row < 3; ++row) {
            const bool printed = row < c.labels || row == c.printedRow;
            EXPECT_EQ(saved.Table.ValueAt(row, TdmBar::kPrintCnt).toInt(), printed ? 1 : 0) << c.name << " " << row;
        }
    }
}

// A job the printer drops or the print system refuses printed nothing: the answer is NG with
// the printer's message, and the file keeps its serial number and parameters.
TEST_F(ServerFields, AJobNotPrintedAnswersNgAndWritesNothing)
{
    for (const char *printer : {"Dropping", "Refusing"}) {
        const QString path = Label({.SNCur = QStringLiteral("7"), .Paras = {"Lot=A"}});
        const QByteArray before = brxtest::ReadAll(path);
        const QByteArray reply = Ask(
            path,
            QStringLiteral(",\"PRINTER_NAME\":\"%1\",\"PRINT_COUNT\":3,\"P_Lot\":\"L9\"").arg(QLatin1String(printer)));
        EXPECT_EQ(reply, (QStringLiteral("NG,") + brxtest::NotPrintedMessage(QLatin1String(printer))).toUtf8())
            << printer;
        EXPECT_TRUE(brxtest::ReadAll(path) == before) << printer << ": the file was written";
        EXPECT_EQ(printers->LastJob()->PrintedPages(), 0u) << printer;
        EXPECT_FALSE(PrintLockHeld()) << printer;
    }
}

// A label whose PDF417 symbol would print empty (a module width of 0 or less, as an edited or
// foreign file may hold) is refused with the reason: never a page without the symbol
// answered with "completed".
TEST_F(ServerFields, SymbolThatWouldPrintEmptyFailsTheRequest)
{
    const QString refused = CurrentLang().sMsgBarcodeContentError + QStringLiteral(":Code1 (");
    for (int moduleWidth : {2, 0, -1}) {
        const QString path = Label();
        EditLabel(path, [moduleWidth](TLabelPrint &doc, TRecordTable &) {
            auto pdf = std::make_unique<TLabelBar2D>(&doc);
            pdf->FBarcodeType = bcCodePDF417;
            pdf->FPDFPixelWidth = moduleWidth;
            pdf->SetText(QStringLiteral("4711"));
            doc.AddItem(std::move(pdf))->SetName(QStringLiteral("Code1"));
        });
        const std::size_t jobsBefore = printers->Jobs().size();
        const QByteArray reply = Ask(path, QStringLiteral(",\"PRINT_COUNT\":1"));
        if (moduleWidth > 0) {
            EXPECT_EQ(reply, kOk);
            continue;
        }
        EXPECT_TRUE(reply.startsWith(("NG," + refused).toUtf8())) << moduleWidth << ": " << reply.constData();
        EXPECT_EQ(printers->Jobs().size(), jobsBefore) << moduleWidth << ": nothing printed";
        EXPECT_FALSE(PrintLockHeld());
    }
}
