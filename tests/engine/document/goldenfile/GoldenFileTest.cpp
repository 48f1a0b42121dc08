// A label file kept byte for byte in tests/fixtures/engine/golden.qzd: one item of each of the
// nine kinds, two parameters, a serial number and a record table of two rows, saved at a fixed
// time. Saving the same document must give exactly these bytes, and loading the file and
// saving it again must too: a change of the writer that would make existing files read or
// compare differently shows here first.
//
// After a deliberate change of the format, BRX_UPDATE_GOLDEN=1 rewrites the fixture; look at
// the difference before committing it.
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTime>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/items/LabelBar1D.h"
#include "engine/items/LabelBar2D.h"
#include "engine/items/LabelConvert.h"
#include "engine/items/LabelGrid.h"
#include "engine/items/LabelLine.h"
#include "engine/items/LabelPdf.h"
#include "engine/items/LabelPic.h"
#include "engine/items/LabelRect.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"
#include "tests/support/TestSupport.h"

namespace {

const QDateTime kSavedAt(QDate(2024, 3, 15), QTime(9, 30, 5));

QString GoldenPath()
{
    return brxtest::Fixture(QStringLiteral("engine/golden.qzd"));
}

TFixed Mm(double mm)
{
    return TFixed::FromDouble(mm);
}

// A one-page PDF written out by hand, so its bytes never change (a PDF writer stamps the
// time and a random identifier into every file): a 1 x 2 / 3 inch page, its left half black
// and a grey block on the right.
QByteArray FixedPdf()
{
    const QByteArray content = "0 g 0 0 36 48 re f\n0.5 g 45 12 18 24 re f\n";
    const QByteArray objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 48] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < 4; ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A document with a record table of its own and the process's clock and GUIDs fixed.
class GoldenFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClock([] { return kSavedAt; });
        SetGuidSource([] { return QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"); });
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
    }
    void TearDown() override
    {
        SetClock({});
        SetGuidSource({});
    }

    template <typename TItem> TItem &Add(const QString &name, double l, double t, double r, double b)
    {
        auto item = std::make_unique<TItem>(&doc);
        item->SetName(name);
        item->SetLeft(Mm(l));
        item->SetTop(Mm(t));
        item->SetRight(Mm(r));
        item->SetBottom(Mm(b));
        item->SetOrder(static_cast<int>(doc.FItems.size()) + 1);
        TItem &ref = *item;
        doc.FItems.push_back(std::move(item));
        return ref;
    }

    void AddRecord(const QString &name, const QString &price)
    {
        table.Append();
        table.SetValue(QStringLiteral("id"), table.RecordCount());
        table.SetValue(QStringLiteral("field1"), name);
        table.SetValue(QStringLiteral("field2"), price);
        table.SetValue(QStringLiteral("print_cnt"), 0);
        table.Post();
    }

    // The golden document, built the way the designer builds one.
    void Build()
    {
        doc.FPaperWidth = Mm(104);
        doc.FPaperHeight = Mm(64);
        doc.FWidth = Mm(100);
        doc.FHeight = Mm(60);
        doc.FLeft = Mm(2);
        doc.FTop = Mm(2.5);
        doc.FColumnMargin = Mm(1.25);
        doc.FIsDefPrinter = false;
        doc.FPrinterName = QStringLiteral("BrindomexPDF");
        doc.FIsPrintRect = true;
        doc.FDataMoveStep1 = 1;
        doc.FdataLastModiDate1 = 45366.5;
        doc.FzoomRate = 150;
        doc.FLabelScanSet.ParaName = QStringLiteral("Lot");
        doc.FLabelSql.SqlRead = {QStringLiteral("select name, price"), QStringLiteral("from goods")};

        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A1-7")));
        doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Shift"), QStringLiteral("Nacht & Tag <2>")));
        auto sn = std::make_unique<TLabelSN>(QStringLiteral("S1"));
        sn->SNLen = 4;
        sn->ValueLast = QStringLiteral("9999");
        sn->ValueCur = QStringLiteral("42");
        doc.AddSN(std::move(sn));

        AddRecord(QStringLiteral("apple"), QStringLiteral("12.50"));
        AddRecord(QStringLiteral("Birne – poire 梨"), QStringLiteral("3"));
        // The first record has been printed once, at the fixed time.
        table.First();
        doc.WriteDataToDB(true, false, {});
        table.MoveTo(1);

        auto &text = Add<TLabelText>(QStringLiteral("Text1"), 4, 3, 60, 9);
        text.SetText(QStringLiteral("Lot [#%Lot%#] No. [#&S1&#]\r\n[#(field1)#] [#(field2)#] EUR"));
        text.SetFontName(QStringLiteral("DejaVu Sans"));
        text.SetFontHeight(Mm(4.5));
        text.SetFontWeight(800); // bold, as the designer sets it
        text.SetWordWrap(true);
        auto &bar1d = Add<TLabelBar1D>(QStringLiteral("Barcode1"), 4, 12, 50, 24);
        bar1d.SetText(QStringLiteral("BRX[#&S1&#]"));
        bar1d.SetBarcodeType(bcCode128);
        bar1d.SetIsCheckField(true);
        auto &bar2d = Add<TLabelBar2D>(QStringLiteral("QR1"), 70, 4, 90, 24);
        bar2d.SetText(QStringLiteral("https://example.com/l/[#(field1)#]?lot=[#%Lot%#]"));
        bar2d.FQRErrorLevels = 1;
        bar2d.SetSelected(true);
        auto &line = Add<TLabelLine>(QStringLiteral("Line1"), 4, 27, 96, 27);
        line.SetLineWidth(Mm(0.3));
        line.SetPenStyle(1);
        auto &rect = Add<TLabelRect>(QStringLiteral("Rect1"), 2, 2, 98, 58);
        rect.SetRectShape(1);
        rect.SetRadius(Mm(1.5));
        auto &pic = Add<TLabelPic>(QStringLiteral("Picture1"), 4, 30, 24, 50);
        EXPECT_TRUE(pic.LoadImageFromFile(QStringLiteral(BRX_FIXTURES_DIR "/pictures/qr.png")));
        auto &pdf = Add<TLabelPdf>(QStringLiteral("Pdf1"), 28, 30, 52, 46);
        pdf.LoadFromBytes(FixedPdf());
        pdf.FIsBlack = true;
        auto &grid = Add<TLabelGrid>(QStringLiteral("Grid1"), 56, 30, 0, 0);
        EXPECT_TRUE(grid.SetRowHeights(QStringLiteral("8,8,6.5")));
        EXPECT_TRUE(grid.SetColumnWidths(QStringLiteral("20,18.25")));
        grid.SetHasRightLine(false);
        Add<TLabelConvert>(QStringLiteral("Reverse1"), 56, 30, 76, 38);
        doc.UpdateTextValue();
        // As the designer fits a text it adds, and as loading fits it: the file holds the
        // sizes the document has.
        doc.FitToContent();
    }

    QByteArray SavedBytes(const QString &name)
    {
        const QString path = brxtest::FreshDir(QStringLiteral("golden")) + QLatin1Char('/') + name;
        doc.SaveToFile(path);
        return brxtest::ReadAll(path);
    }

    TRecordTable table;
    TLabelPrint doc;
};

// Where two files first differ, as "line n: expected | actual", for a readable failure.
std::string FirstDifference(const QByteArray &expected, const QByteArray &actual)
{
    const QList<QByteArray> a = expected.split('\n');
    const QList<QByteArray> b = actual.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i))
            return "line " + std::to_string(i + 1) + ": " + a.value(i).toStdString() + " | " + b.value(i).toStdString();
    }
    return "same lines";
}

// The element names of the lines that open an element `depth` tabs deep.
QStringList ElementsAtDepth(const QByteArray &file, int depth)
{
    const QRegularExpression open(QStringLiteral("^\\t{%1}<([A-Za-z0-9_]+)").arg(depth));
    QStringList names;
    for (const QByteArray &line : file.split('\n')) {
        const auto m = open.match(QString::fromUtf8(line));
        if (m.hasMatch())
            names << m.captured(1);
    }
    return names;
}

} // namespace

TEST_F(GoldenFile, SavingTheDocumentGivesTheCommittedBytes)
{
    Build();
    const QByteArray saved = SavedBytes(QStringLiteral("built.qzd"));
    ASSERT_FALSE(saved.isEmpty());
    if (qEnvironmentVariableIsSet("BRX_UPDATE_GOLDEN"))
        brxtest::WriteAll(GoldenPath(), saved);
    const QByteArray golden = brxtest::ReadAll(GoldenPath());
    ASSERT_FALSE(golden.isEmpty()) << GoldenPath().toStdString() << " is missing";
    EXPECT_TRUE(saved == golden) << FirstDifference(golden, saved);
    // The text form is the same document.
    EXPECT_TRUE(doc.SaveToString().toUtf8() == golden);
}

TEST_F(GoldenFile, LoadingAndSavingAgainKeepsEveryByte)
{
    const QByteArray golden = brxtest::ReadAll(GoldenPath());
    ASSERT_FALSE(golden.isEmpty()) << GoldenPath().toStdString() << " is missing";
    ASSERT_TRUE(doc.LoadFromFile(GoldenPath()));

    // What was read, before it is written again.
    QStringList kinds;
    for (const auto &item : doc.FItems)
        kinds << item->ClassName() + QLatin1Char(':') + item->Name();
    EXPECT_EQ(kinds, QStringList({"TLabelText:Text1", "TLabelBar1D:Barcode1", "TLabelBar2D:QR1", "TLabelLine:Line1",
                                  "TLabelRect:Rect1", "TLabelPic:Picture1", "TLabelPdf:Pdf1", "TLabelGrid:Grid1",
                                  "TLabelConvert:Reverse1"}));
    ASSERT_EQ(doc.FItems.size(), 9u);
    EXPECT_EQ(doc.CurPrintItem, doc.FItems[2].get()); // the selected QR code
    EXPECT_EQ(doc.FItems[0]->TextValue(), QStringLiteral("Lot A1-7 No. 0042\r\nBirne – poire 梨 3 EUR"));
    EXPECT_EQ(static_cast<const TLabelPic &>(*doc.FItems[5]).FFileType, QStringLiteral("png"));
    EXPECT_TRUE(static_cast<const TLabelPdf &>(*doc.FItems[6]).IsOpen());
    EXPECT_EQ(static_cast<const TLabelPdf &>(*doc.FItems[6]).Bytes(), FixedPdf());
    EXPECT_EQ(static_cast<const TLabelGrid &>(*doc.FItems[7]).RowHeights(), QStringLiteral("8,8,6.5"));
    EXPECT_EQ(doc.GetParaValue(QStringLiteral("Shift")), QStringLiteral("Nacht & Tag <2>"));
    EXPECT_EQ(doc.GetSNValue(QStringLiteral("S1")), QStringLiteral("0042"));
    ASSERT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.StringAt(0, TdmBar::kPrintTime), QStringLiteral("2024-03-15 09:30:05"));
    EXPECT_EQ(table.StringAt(0, TdmBar::kPrintCnt), QStringLiteral("1"));
    EXPECT_EQ(table.StringAt(1, TdmBar::kPrintCnt), QStringLiteral("0"));

    const QByteArray again = SavedBytes(QStringLiteral("again.qzd"));
    EXPECT_TRUE(again == golden) << FirstDifference(golden, again);
}

TEST_F(GoldenFile, TheFileIsTheReadableLabelFileLayout)
{
    const QByteArray golden = brxtest::ReadAll(GoldenPath());
    ASSERT_FALSE(golden.isEmpty()) << GoldenPath().toStdString() << " is missing";
    EXPECT_TRUE(golden.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LablePrint>\r\n"));
    EXPECT_TRUE(golden.endsWith("</LablePrint>\r\n"));
    // One element a line, indented by tabs alone, each line ending in CR LF. A value of several
    // lines (the Base64 of pictures, PDF pages and the record table) keeps its inner breaks as
    // bare LF, as every value does, so only lines that end an element end in CR LF.
    const QRegularExpression elementLine(QStringLiteral("^\\t*<[^\\s<].*>$"));
    const QRegularExpression valueLine(QStringLiteral("^\\t*(<[A-Za-z0-9_]+>)?[A-Za-z0-9+/=]+(</[A-Za-z0-9_]+>)?$"));
    int lineNo = 0;
    for (QByteArray line : golden.split('\n')) {
        ++lineNo;
        if (line.isEmpty() && lineNo > 1)
            continue; // after the last line break
        const bool crlf = line.endsWith('\r');
        if (crlf)
            line.chop(1);
        EXPECT_FALSE(line.contains('\r')) << "line " << lineNo;
        const QString text = QString::fromUtf8(line);
        if (text.endsWith(QLatin1Char('>')))
            EXPECT_TRUE(crlf) << "line " << lineNo << " ends an element without CR LF";
        else
            EXPECT_FALSE(crlf) << "line " << lineNo << " breaks a value with CR LF";
        EXPECT_TRUE(elementLine.match(text).hasMatch() || valueLine.match(text).hasMatch())
            << "line " << lineNo << ": " << line.toStdString();
    }

    EXPECT_EQ(ElementsAtDepth(golden, 1),
              QStringList({"Global", "LabelScanSet", "LabelSearchSet", "LabelSql", "LabelTxtData",
                           "LabelBatchGenNoRepeat", "Paras", "SNs", "Items", "Table1"}));
    const QByteArray global =
        golden.mid(golden.indexOf("<Global>"), golden.indexOf("</Global>") - golden.indexOf("<Global>"));
    EXPECT_EQ(ElementsAtDepth(global, 2), QStringList({"PaperIndex",
                                                       "PaperWidth",
                                                       "PaperHeight",
                                                       "DPI",
                                                       "Width",
                                                       "Height",
                                                       "AutoWidth",
                                                       "AutoHeight",
                                                       "RowCount",
                                                       "ColumnCount",
                                                       "Left",
                                                       "Top",
                                                       "ColumnMargin",
                                                       "RowMargin",
                                                       "RotateAngle",
                                                       "IsDefPrinter",
                                                       "PrinterName",
                                                       "IsLock",
                                                       "IsLockRepeatCnt",
                                                       "IsPrintRect",
                                                       "dataPrintPos1",
                                                       "dataMoveStep1",
                                                       "dataPrintOnce1",
                                                       "dataAutoImport1",
                                                       "dataImportFile1",
                                                       "dataIgnoreFirsLine1",
                                                       "dataLastModiDate1",
                                                       "zoomRate"}));
    const auto section = [&golden](const char *name) {
        const QByteArray open = QByteArray("\t<") + name + ">";
        const QByteArray close = QByteArray("\t</") + name + ">";
        const qsizetype from = golden.indexOf(open);
        return golden.mid(from, golden.indexOf(close) - from);
    };
    EXPECT_EQ(ElementsAtDepth(section("Items"), 2),
              QStringList({"TLabelText", "TLabelBar1D", "TLabelBar2D", "TLabelLine", "TLabelRect", "TLabelPic",
                           "TLabelPdf", "TLabelGrid", "TLabelConvert"}));
    EXPECT_EQ(ElementsAtDepth(section("Paras"), 2), QStringList({"TLabelPara", "TLabelPara"}));
    EXPECT_EQ(ElementsAtDepth(section("SNs"), 2), QStringList({"TLabelSN"}));
    EXPECT_EQ(ElementsAtDepth(section("Table1"), 2), QStringList({"RecNo", "Data"}));
    EXPECT_TRUE(golden.contains("\t\t<RecNo>2</RecNo>\r\n"));
    EXPECT_TRUE(
        golden.contains("\t\t<Left>2</Left>\r\n\t\t<Top>2.5</Top>\r\n\t\t<ColumnMargin>1.25</ColumnMargin>\r\n"));
    EXPECT_TRUE(golden.contains("\t\t<dataLastModiDate1>45366.5000000000000000</dataLastModiDate1>\r\n"));
    EXPECT_TRUE(golden.contains("<Value>Nacht &amp; Tag &lt;2&gt;</Value>"));
}

TEST_F(GoldenFile, AFieldTheTableLacksStillLoadsTheWholeFile)
{
    // The QR code, third of the nine items, names a field the record table does not have.
    QByteArray file = brxtest::ReadAll(GoldenPath());
    const QByteArray used = "https://example.com/l/[#(field1)#]";
    ASSERT_TRUE(file.contains(used));
    file.replace(used, "https://example.com/l/[#(field0)#]");
    doc.FRowCount = 5;
    ASSERT_TRUE(doc.LoadFromBytes(file));

    EXPECT_EQ(doc.FItems.size(), 9u);
    EXPECT_EQ(doc.FPaperWidth, Mm(104));
    EXPECT_EQ(doc.FRowCount, 1);
    EXPECT_EQ(doc.GetSNValue(QStringLiteral("S1")), QStringLiteral("0042"));
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_TRUE(doc.LoadTextError.contains(QLatin1String("field0"))) << doc.LoadTextError.toStdString();
    // The items after the failing one have their texts too.
    ASSERT_EQ(doc.FItems.size(), 9u);
    EXPECT_EQ(doc.FItems[0]->TextValue(), QStringLiteral("Lot A1-7 No. 0042\r\nBirne – poire 梨 3 EUR"));
    EXPECT_EQ(doc.FItems[1]->TextValue(), QStringLiteral("BRX0042"));
    EXPECT_EQ(doc.listPos, 0);
    EXPECT_FALSE(doc.IsModified);
}
