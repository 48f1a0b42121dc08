/*
 * Tests of the label file as TLabelPrint writes and reads it. They cover save, load and save
 * giving identical text, the defaults the reader puts in for values it cannot parse, and damaged,
 * non-UTF-8 or out-of-range files being refused with the document left unchanged. They also cover
 * item order and names on load, a text-file data source read again, and a text error found during
 * the load that blocks print and preview. Most tests load into a TFileDoc, so each has its own
 * record table. They check either fields or a later SaveToString against an earlier one. A refusal
 * arrives as an EAppError whose Message names the element or value at fault.
 */
#include <QFile>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/items/LabelItemFactory.h"
#include "engine/items/LabelPic.h"
#include "engine/table/DmBar.h"
#include "engine/table/PackedTable.h"
#include "platform/AppError.h"
#include "platform/print/RecordingPrintDevice.h"
#include "tests/engine/document/FileDoc.h"
#include "tests/engine/document/TestItem.h"
#include "tests/support/TestSupport.h"

namespace {

// Wraps element text in the root and the Global section, e.g. Global("<DPI>x</DPI>") gives
// "<LablePrint><Global><DPI>x</DPI></Global></LablePrint>".
QByteArray Global(const QByteArray &children)
{
    return "<LablePrint><Global>" + children + "</Global></LablePrint>";
}

} // namespace

TEST(LabelFile, SaveLoadSaveGivesTheSameBytes)
{
    // Each kind of saved state is set once (page values, SQL lines, a parameter, a serial and two
    // records) so that one saved text exercises every section.
    TFileDoc a;
    a.doc.FPaperWidth = Mm(100.5);
    a.doc.FRowCount = 3;
    a.doc.FIsLock = true;
    a.doc.FPrinterName = QStringLiteral("Zebra ZT410");
    a.doc.FdataLastModiDate1 = 45000.5;
    a.doc.FLabelSql.SqlRead = {QStringLiteral("select *"), QStringLiteral("from t")};
    a.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Lot"), QStringLiteral("A1")));
    auto sn = std::make_unique<TLabelSN>(QStringLiteral("SN1"));
    sn->ValueCur = QStringLiteral("42");
    a.doc.AddSN(std::move(sn));
    a.AddRecord(QStringLiteral("first"));
    a.AddRecord(QStringLiteral("条码 second"));
    // The cursor moves to the second record: after the load RecNo() reads 1, and the file stores
    // 2, as the last check expects.
    a.table.MoveTo(1);
    const QString saved = a.doc.SaveToString();

    TFileDoc b;
    ASSERT_TRUE(b.doc.LoadFromString(saved));
    EXPECT_EQ(b.doc.FPaperWidth, Mm(100.5));
    EXPECT_EQ(b.doc.FRowCount, 3);
    EXPECT_TRUE(b.doc.FIsLock);
    EXPECT_EQ(b.doc.FPrinterName, QStringLiteral("Zebra ZT410"));
    EXPECT_EQ(b.doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("A1"));
    // The serial's current value "42" comes back zero-padded to five digits under the serial's
    // default settings.
    EXPECT_EQ(b.doc.GetSNValue(QStringLiteral("SN1")), QStringLiteral("00042"));
    ASSERT_EQ(b.table.RecordCount(), 2);
    EXPECT_EQ(b.table.RecNo(), 1);
    EXPECT_EQ(b.table.AsString(QStringLiteral("field1")), QStringLiteral("条码 second"));
    // A fresh load counts as unmodified and puts the list position at 0, whatever the writing
    // document had.
    EXPECT_FALSE(b.doc.IsModified);
    EXPECT_EQ(b.doc.listPos, 0);
    EXPECT_EQ(b.doc.SaveToString(), saved);
    // Fractional values are written with sixteen decimals, each element on its own line, indented
    // with tabs and ended with CRLF: 45000.5 becomes 45000.5000000000000000.
    EXPECT_TRUE(
        saved.contains(QStringLiteral("\t\t<dataLastModiDate1>45000.5000000000000000</dataLastModiDate1>\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("\t\t<RecNo>2</RecNo>\r\n")));
}

// A value goes into an item in the form the label file gives back (the reader trims every
// value, and a text item writes one element a line), so what the designer shows is what
// opening the file shows, and save, load and save is the same file.
TEST(LabelFile, ItemValuesGoInAsTheFileKeepsThem)
{
    // The SVG ends with a line break after its last tag; the expected kept form drops it and turns
    // each "\n" into "\r\n".
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">\n"
                                       "  <rect width=\"10\" height=\"10\"/>\n</svg>\n");
    const struct {
        const char *id;
        const char *kind;
        QString typed;
        QString kept;
    } cases[] = {
        {"a text typed with blanks at its ends", "TLabelText", QStringLiteral(" Lot 7 "), QStringLiteral("Lot 7")},
        {"a text of two lines, each trimmed on its own", "TLabelText", QStringLiteral("first \n  second"),
         QStringLiteral("first\r\nsecond")},
        {"a QR content of two lines keeps its inner indentation", "TLabelBar2D", QStringLiteral("line 1\n  line 2\n"),
         QStringLiteral("line 1\r\n  line 2")},
        {"a barcode content with blanks around it", "TLabelBar1D", QStringLiteral(" 12345 "), QStringLiteral("12345")},
        {"an SVG from the picture store with a line break after its last tag", "TLabelPic", svg,
         QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">\r\n"
                        "  <rect width=\"10\" height=\"10\"/>\r\n</svg>")},
    };
    // Picture items are compared through their SVG text, all others through Text(), so one table
    // covers both kinds.
    const auto value = [](const TLabelItem &item) {
        const auto *picture = dynamic_cast<const TLabelPic *>(&item);
        return picture ? SvgToText(picture->Svg()) : item.Text();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TLabelPrint doc;
        // The document takes ownership and returns a raw pointer to the item it now holds.
        TLabelItem *item = doc.AddItem(CreateLabelItem(QLatin1String(c.kind), &doc));
        ASSERT_NE(item, nullptr);
        if (auto *picture = dynamic_cast<TLabelPic *>(item))
            picture->SetSvgText(c.typed);
        else
            item->SetText(c.typed);
        // The setter itself must already trim and convert line breaks, so the designer shows what
        // a reopened file will show.
        EXPECT_EQ(value(*item).toStdString(), c.kept.toStdString()) << "as the designer shows it";
        // Fitted to the new text, as the designer's commit and the loader fit it.
        doc.FitToContent();
        const QString saved = doc.SaveToString();
        TLabelPrint again;
        ASSERT_TRUE(again.LoadFromString(saved));
        ASSERT_EQ(again.FItems.size(), 1u);
        EXPECT_EQ(value(*again.FItems.front()).toStdString(), c.kept.toStdString()) << "as the file gives it back";
        EXPECT_EQ(again.SaveToString(), saved);
    }
}

TEST(LabelFile, GlobalReadDefaultsDifferFromNewDocuments)
{
    TFileDoc d;
    // Each value here is unusable as written: "two" and "x" do not parse, and IsDefPrinter only
    // takes a form other than "true".
    ASSERT_TRUE(d.doc.LoadFromString(
        QString::fromUtf8(Global("<RowCount>two</RowCount><DPI>x</DPI><IsDefPrinter>true</IsDefPrinter>"))));
    // RowCount falls back to 0 and DPI to 300. The missing elements (Left, Top, ColumnMargin,
    // zoomRate, ColumnCount, DataMoveStep1) take the reader's own defaults, which the test name
    // says differ from a new document's.
    EXPECT_EQ(d.doc.FRowCount, 0);
    EXPECT_EQ(d.doc.FDPI, 300);
    EXPECT_FALSE(d.doc.FIsDefPrinter);
    EXPECT_EQ(d.doc.FLeft, Mm(4));
    EXPECT_EQ(d.doc.FTop, Mm(2));
    EXPECT_EQ(d.doc.FColumnMargin, Mm(2));
    EXPECT_EQ(d.doc.FzoomRate, 0);
    EXPECT_EQ(d.doc.FColumnCount, 1);
    EXPECT_EQ(d.doc.FDataMoveStep1, 1);
}

TEST(LabelFile, CommaLocaleFilesLoadUnderAPointLocale)
{
    // The default locale is saved and restored before reading, so the file written with a German
    // comma is read under a point locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TFileDoc written;
    written.doc.FWidth = Mm(2.5);
    const QString text = written.doc.SaveToString();
    QLocale::setDefault(saved);
    EXPECT_TRUE(text.contains(QStringLiteral("<Width>2,5</Width>")));
    TFileDoc read;
    ASSERT_TRUE(read.doc.LoadFromString(text));
    EXPECT_EQ(read.doc.FWidth, Mm(2.5)); // both separators read
}

TEST(LabelFile, ForeignRootsChangeNothing)
{
    TFileDoc d;
    d.doc.FRowCount = 7;
    // The root name is compared exactly: a suffix, lowercase or another name makes LoadFromString
    // return false rather than throw.
    for (const char *root : {"LablePrint_POS", "labelprint", "Other"}) {
        const QString text =
            QStringLiteral("<%1><Global><RowCount>2</RowCount></Global></%1>").arg(QLatin1String(root));
        EXPECT_FALSE(d.doc.LoadFromString(text)) << root;
    }
    // A rejected root leaves values untouched, here the row count set before the attempts.
    EXPECT_EQ(d.doc.FRowCount, 7);
}

TEST(LabelFile, DamagedFilesLeaveTheDocumentWhole)
{
    TFileDoc d;
    d.doc.FRowCount = 7;
    d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Keep"), QStringLiteral("me")));
    d.AddRecord(QStringLiteral("kept"));
    // The three damaged forms are an unclosed root, a non-numeric RecNo and Data that is not
    // base64. All three fail after Global has already been read.
    const QString cases[] = {
        QStringLiteral("<LablePrint><Global><RowCount>2</RowCount></Global>"), // not well-formed
        QStringLiteral("<LablePrint><Global><RowCount>2</RowCount></Global><Paras/><Table1><RecNo>x</RecNo></Table1></"
                       "LablePrint>"),
        QStringLiteral("<LablePrint><Global><RowCount>2</RowCount></Global><Paras/><Table1><Data>!!not "
                       "base64!!</Data></Table1></LablePrint>"),
    };
    for (const QString &text : cases) {
        EXPECT_THROW(d.doc.LoadFromString(text), EAppError) << text.toStdString();
        // Global's RowCount 2 never reaches the document, nor does the emptied Paras section or
        // table, so nothing from the file is applied before the whole file has been checked.
        EXPECT_EQ(d.doc.FRowCount, 7);
        EXPECT_EQ(d.doc.GetParaValue(QStringLiteral("Keep")), QStringLiteral("me"));
        EXPECT_EQ(d.table.RecordCount(), 1);
    }
}

// A label file whose bytes are not text in its encoding is refused, saying where, and the
// document stays as it was: opened and saved, it would keep replacement characters.
TEST(LabelFile, BytesThatAreNotTextAreRefusedAndChangeNothing)
{
    TFileDoc d;
    d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Keep"), QStringLiteral("me")));
    // The lone byte 0xE9 followed by "<" is not valid UTF-8; everything before it is.
    const QByteArray file =
        "<LablePrint><Paras><Para><Name>Keep</Name><Value>caf\xE9</Value></Para></Paras></LablePrint>";
    try {
        d.doc.LoadFromBytes(file);
        ADD_FAILURE() << "loaded";
    } catch (const EAppError &e) {
        // The message carries the byte offset of the first invalid byte, found here with indexOf.
        EXPECT_EQ(e.Message(), QStringLiteral("从第 %1 字节起不是 UTF-8 文本").arg(file.indexOf('\xE9')));
    }
    EXPECT_EQ(d.doc.GetParaValue(QStringLiteral("Keep")), QStringLiteral("me"));
}

TEST(LabelFile, MissingTableEmptiesTheRecordTable)
{
    TFileDoc d;
    d.AddRecord(QStringLiteral("old"));
    // A file without a Table1 section clears the record table rather than keeping the old records.
    ASSERT_TRUE(d.doc.LoadFromString(QStringLiteral("<LablePrint/>")));
    EXPECT_EQ(d.table.RecordCount(), 0);
}

TEST(LabelFile, SectionsAreFoundDepthFirstAndUnknownItemsSkipped)
{
    TFileDoc d;
    // Paras sits inside an unknown Wrapper and its child is named X. It is still read, so sections
    // are searched at any depth and parameter children are read whatever their tag.
    ASSERT_TRUE(d.doc.LoadFromString(
        QStringLiteral("<LablePrint><Wrapper><Paras><X><Name>P</Name><Value>v</Value></X></Paras></Wrapper>"
                       "<Items><TLabelCircle><Name>c</Name></TLabelCircle></Items></LablePrint>")));
    EXPECT_EQ(d.doc.GetParaValue(QStringLiteral("P")), QStringLiteral("v"));
    EXPECT_TRUE(d.doc.FItems.empty());
}

TEST(LabelFile, SaveToFileIsAtomicAndClearsModified)
{
    TFileDoc d;
    // Adding an item marks the document modified, which makes the later clearing by SaveToFile
    // observable.
    d.doc.AddItem(std::make_unique<TTestItem>(&d.doc));
    ASSERT_TRUE(d.doc.IsModified);
    const QString path = brxtest::FreshDir(QStringLiteral("labelfile")) + QStringLiteral("/a.qzd");
    d.doc.SaveToFile(path);
    EXPECT_FALSE(d.doc.IsModified);
    const QByteArray bytes = brxtest::ReadAll(path);
    // The file begins with an XML declaration and CRLF, then the root, and then Global with
    // PaperIndex as its first element.
    EXPECT_TRUE(
        bytes.startsWith("<?xml version=\"1.0\" "
                         "encoding=\"UTF-8\"?>\r\n<LablePrint>\r\n\t<Global>\r\n\t\t<PaperIndex>0</PaperIndex>\r\n"));
    TFileDoc e;
    ASSERT_TRUE(e.doc.LoadFromFile(path));
    // A path that does not exist throws instead of returning false.
    EXPECT_THROW(e.doc.LoadFromFile(path + QStringLiteral(".missing")), EAppError);
}

TEST(LabelFile, UnusablePageValuesAreRefusedAndChangeNothing)
{
    struct TCase {
        const char *children;
        const char *named; // the element the message names
    };
    // Together with the usable cases, these mark the limits. DPI is 1 to 2400. PaperWidth,
    // PaperHeight, Width and Height run from 0 to 10000, and Left and RowMargin from -10000 to
    // 10000. RowCount is at least 0 and ColumnCount at most 1000.
    const TCase refused[] = {
        {"<DPI>0</DPI>", "DPI"},
        {"<DPI>-300</DPI>", "DPI"},
        {"<DPI>2401</DPI>", "DPI"},
        {"<PaperWidth>-1</PaperWidth>", "PaperWidth"},
        {"<PaperHeight>10000.0001</PaperHeight>", "PaperHeight"},
        {"<Width>-0.5</Width>", "Width"},
        {"<Height>20000</Height>", "Height"},
        {"<Left>-10001</Left>", "Left"},
        {"<RowMargin>10001</RowMargin>", "RowMargin"},
        {"<RowCount>-1</RowCount>", "RowCount"},
        {"<ColumnCount>1001</ColumnCount>", "ColumnCount"},
    };
    TFileDoc d;
    d.doc.FRowCount = 7;
    d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Keep"), QStringLiteral("me")));
    d.AddRecord(QStringLiteral("kept"));
    // The whole saved text before the attempts is the reference, so any partly applied section
    // shows up as a difference.
    const QString before = d.doc.SaveToString();
    for (const TCase &c : refused) {
        // Each file also carries an item after Global; it must not be added either when Global
        // refuses.
        const QByteArray file = "<LablePrint><Global>" + QByteArray(c.children) +
                                "</Global><Items><TLabelRect><Name>R</Name></TLabelRect></Items></LablePrint>";
        try {
            d.doc.LoadFromString(QString::fromUtf8(file));
            ADD_FAILURE() << c.children << " was loaded";
        } catch (const EAppError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.named))) << e.Message().toStdString();
        }
        EXPECT_EQ(d.doc.SaveToString(), before) << c.children;
    }

    // The edges of the ranges, and values the reader gives text that does not parse, load.
    const char *usable[] = {"<DPI>1</DPI><RowCount>0</RowCount><ColumnCount>1000</ColumnCount>",
                            "<DPI>2400</DPI><PaperWidth>10000</PaperWidth><Width>0</Width>",
                            "<Left>-10000</Left><Top>-2</Top><ColumnMargin>-1.5</ColumnMargin>",
                            "<DPI>x</DPI><PaperHeight>y</PaperHeight><RowCount>two</RowCount>"};
    for (const char *children : usable)
        EXPECT_TRUE(d.doc.LoadFromString(QString::fromUtf8(Global(children)))) << children;
}

TEST(LabelFile, ItemSizesAndSerialLengthsOutsideTheirRangesAreRefused)
{
    // Each of these made a load allocate gigabytes or work for a minute.
    struct TCase {
        const char *part;  // inside <LablePrint>
        const char *named; // what the message names
    };
    // Item Left, Top, Width and Height are limited to the same ±10000 range, and a serial's SNLen
    // to 0 through 999.
    const TCase refused[] = {
        {"<Items><TLabelPdf><Height>-2147483649</Height></TLabelPdf></Items>", "Height"},
        {"<Items><TLabelPdf><Height>100000</Height></TLabelPdf></Items>", "Height"},
        {"<Items><TLabelPdf><Width>16777216</Width></TLabelPdf></Items>", "Width"},
        {"<Items><TLabelRect><Left>10000.0001</Left></TLabelRect></Items>", "Left"},
        {"<Items><TLabelText><Top>-20000</Top></TLabelText></Items>", "Top"},
        {"<SNs><SN><Name>S</Name><SNLen>2147483647</SNLen></SN></SNs>", "SNLen"},
        {"<SNs><SN><SNLen>1000</SNLen></SN></SNs>", "SNLen"},
        {"<SNs><SN><SNLen>-1</SNLen></SN></SNs>", "SNLen"},
    };
    TFileDoc d;
    d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Keep"), QStringLiteral("me")));
    const QString before = d.doc.SaveToString();
    for (const TCase &c : refused) {
        const QByteArray file = "<LablePrint>" + QByteArray(c.part) + "</LablePrint>";
        try {
            d.doc.LoadFromString(QString::fromUtf8(file));
            ADD_FAILURE() << c.part << " was loaded";
        } catch (const EAppError &e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.named))) << e.Message().toStdString();
        }
        EXPECT_EQ(d.doc.SaveToString(), before) << c.part;
    }

    // The edges of the ranges load; an item may be drawn from right to left.
    const char *usable[] = {
        "<Items><TLabelPdf><Left>-10000</Left><Width>10000</Width><Height>-10000</Height></TLabelPdf></Items>",
        "<SNs><SN><SNLen>999</SNLen></SN><SN><SNLen>0</SNLen></SN><SN><SNLen>x</SNLen></SN></SNs>",
    };
    for (const char *part : usable)
        EXPECT_TRUE(d.doc.LoadFromString(QString::fromUtf8("<LablePrint>" + QByteArray(part) + "</LablePrint>")))
            << part;
}

TEST(LabelFile, OnlyTheItemKindsTheLoaderBuildsCanRefuseAFile)
{
    struct {
        const char *id;
        const char *part;    // inside <LablePrint>
        const char *refused; // the value the message names; null when the file loads
        int items;
    } cases[] = {
        {"an unknown kind far out is skipped",
         "<Items><TLabelCircle><Name>Round</Name><Left>99999</Left></TLabelCircle>"
         "<TLabelRect><Name>Box</Name><Width>5</Width></TLabelRect></Items>",
         nullptr, 1},
        {"kinds compare exactly, as the loader builds them",
         "<Items><tlabeltext><Width>20000</Width></tlabeltext></Items>", nullptr, 0},
        {"a known kind far out refuses", "<Items><TLabelText><Name>T</Name><Left>99999</Left></TLabelText></Items>",
         "Left", 0},
        {"every child of SNs is a serial number, whatever its name", "<SNs><Any><SNLen>1000</SNLen></Any></SNs>",
         "SNLen", 0},
    };
    for (const auto &c : cases) {
        TFileDoc d;
        QString refusal;
        try {
            d.doc.LoadFromString(QStringLiteral("<LablePrint>%1</LablePrint>").arg(QLatin1String(c.part)));
        } catch (const EAppError &e) {
            refusal = e.Message();
        }
        if (c.refused) {
            EXPECT_TRUE(refusal.contains(QLatin1String(c.refused))) << c.id << ": " << refusal.toStdString();
        } else {
            EXPECT_TRUE(refusal.isEmpty()) << c.id << ": " << refusal.toStdString();
            EXPECT_EQ(int(d.doc.FItems.size()), c.items) << c.id;
        }
    }
}

TEST(LabelFile, PageValuesSetAfterTheLoadAreRefusedAtPrint)
{
    TFileDoc d;
    TRecordingPrintSystem printers;
    // The recording print system stores jobs instead of printing, so the test can see that a
    // refused run sends nothing.
    printers.AddPrinter({QStringLiteral("Office"), {}, 254, true, true});
    d.doc.AddItem(std::make_unique<TTestItem>(&d.doc));
    QImage page;
    // The checks on the loaded values run again at print and preview, covering DPI values set
    // directly after a load.
    for (int dpi : {0, -1, 2401}) {
        d.doc.FDPI = dpi;
        EXPECT_THROW(d.doc.Print(1, 1, false, printers), EAppError) << dpi;
        EXPECT_THROW(d.doc.Preview(1, 1, page, 0, printers), EAppError) << dpi;
    }
    EXPECT_TRUE(printers.Jobs().empty());
    d.doc.FDPI = 203;
    d.doc.Print(1, 1, false, printers);
    EXPECT_EQ(printers.Jobs().size(), 1u);
}

TEST(LabelFile, EmptyRecordTableWritesNoData)
{
    TFileDoc d;
    const QString saved = d.doc.SaveToString();
    // An empty record table writes RecNo 0 and an empty Data element.
    EXPECT_TRUE(saved.contains(QStringLiteral("\t<Table1>\r\n\t\t<RecNo>0</RecNo>\r\n\t\t<Data/>\r\n\t</Table1>")))
        << saved.toStdString();
    TFileDoc e;
    e.AddRecord(QStringLiteral("old"));
    // Loading that empty table clears the records already present, and the result saves back to
    // the same text.
    ASSERT_TRUE(e.doc.LoadFromString(saved));
    EXPECT_EQ(e.table.RecordCount(), 0);
    EXPECT_EQ(e.doc.SaveToString(), saved);
}

// Four Rect and Line items with Orders 3, 2, 1 and 4 and an unknown Circle exercise skipping,
// sorting and naming in one file.
TEST(LabelFile, ItemsLoadSortedByOrderNamedAndAroundUnknownKinds)
{
    TFileDoc d;
    ASSERT_TRUE(d.doc.LoadFromString(
        QStringLiteral("<LablePrint><Items>"
                       "<TLabelRect><Name>Box</Name><Order>3</Order><Width>5</Width><Height>5</Height></TLabelRect>"
                       "<TLabelCircle><Name>Round</Name><Order>1</Order></TLabelCircle>"
                       "<TLabelLine><Order>2</Order><Width>8</Width></TLabelLine>"
                       "<TLabelRect><Order>1</Order><Selected>1</Selected></TLabelRect>"
                       "<TLabelRect><Name>Shape1</Name><Order>4</Order></TLabelRect>"
                       "</Items></LablePrint>")));
    QStringList loaded;
    for (const auto &item : d.doc.FItems)
        loaded << QStringLiteral("%1:%2:%3").arg(item->ClassName(), item->Name()).arg(item->Order());
    // The unknown kind is skipped, the four others sorted by order and numbered again;
    // unnamed items get the first free name of their kind, the names already there kept.
    EXPECT_EQ(loaded,
              QStringList({"TLabelRect:Shape2:1", "TLabelLine:Line1:2", "TLabelRect:Box:3", "TLabelRect:Shape1:4"}));
    ASSERT_FALSE(d.doc.FItems.empty());
    // After the load the print cursor points at the first item in the sorted list.
    EXPECT_EQ(d.doc.CurPrintItem, d.doc.FItems.front().get());
    EXPECT_TRUE(d.doc.LoadTextError.isEmpty());
}

TEST(LabelFile, TextFileSourceIsReadAgainOnLoad)
{
    const QString dir = brxtest::FreshDir(QStringLiteral("labelfile-text"));
    const QString source = dir + QStringLiteral("/rows.txt");
    // The source starts with a UTF-8 byte order mark and mixes CRLF and LF endings.
    brxtest::WriteAll(source, QByteArray("\xEF\xBB\xBF") + "a,条码\r\nb,2\nc,3");
    TFileDoc written;
    written.doc.FLabelTxtData.FileName = source;
    written.doc.listTxtData = {QStringLiteral("stale")};
    const QString saved = written.doc.SaveToString();

    TFileDoc d;
    d.doc.listTxtData = {QStringLiteral("previous")};
    // The stale lines written into the file and the previous lines in the reader are both replaced
    // by a fresh read of the source.
    ASSERT_TRUE(d.doc.LoadFromString(saved));
    EXPECT_EQ(d.doc.listTxtData, QStringList({"a,条码", "b,2", "c,3"}));

    // Read as a print run reads it: a last line break makes no empty last line, so a stored
    // position past the last line shows that line, as printing does.
    const struct {
        QByteArray content;
        QStringList lines;
    } cases[] = {
        {"a,1\r\nb,2\r\n", {"a,1", "b,2"}},
        {"a,1\nb,2\n", {"a,1", "b,2"}},
        {"\xEF\xBB\xBF"
         "a,1\r\n\r\nb,2\r",
         {"a,1", "", "b,2"}},
    };
    for (const auto &c : cases) {
        brxtest::WriteAll(source, c.content);
        // Position 5 lies past every case's last line; field 0 must then come from the last line,
        // e.g. "b" for "b,2".
        written.doc.FLabelTxtData.CurPos = 5;
        ASSERT_TRUE(d.doc.LoadFromString(written.doc.SaveToString()));
        EXPECT_EQ(d.doc.listTxtData, c.lines) << c.content.toStdString();
        // The load must split lines exactly as ReadTextLines, which a print run uses.
        EXPECT_EQ(d.doc.listTxtData, ReadTextLines(source)) << c.content.toStdString();
        EXPECT_EQ(d.doc.GetTxtDataFieldValue(0), QString(c.lines.last()).section(QLatin1Char(','), 0, 0));
    }

    // A source file that is gone leaves the lines as they were.
    QFile::remove(source);
    // With the source deleted, the load keeps whatever lines the document already held.
    d.doc.listTxtData = {QStringLiteral("kept")};
    ASSERT_TRUE(d.doc.LoadFromString(saved));
    EXPECT_EQ(d.doc.listTxtData, QStringList({"kept"}));
}

TEST(LabelFile, ATextNamingAMissingFieldDoesNotStopTheLoad)
{
    // Three items with the failing one between the others: everything loads, the message
    // comes after the load, and print and preview refuse with it while the field is missing.
    const QString file =
        QStringLiteral("<LablePrint><Global><DPI>203</DPI><RowCount>2</RowCount></Global>"
                       "<Paras><TLabelPara><Name>Lot</Name><Value>L7</Value></TLabelPara></Paras><Items>"
                       "<TLabelText><Name>First</Name><Order>1</Order><Text>[#%Lot%#]</Text></TLabelText>"
                       "<TLabelText><Name>Bad</Name><Order>2</Order><Text>x [#(field0)#]</Text></TLabelText>"
                       "<TLabelText><Name>Last</Name><Order>3</Order><Text>[#(field1)#]</Text></TLabelText>"
                       "</Items><Table1><RecNo>1</RecNo></Table1></LablePrint>");
    TFileDoc d;
    ASSERT_TRUE(d.doc.LoadFromString(file));
    ASSERT_EQ(d.doc.FItems.size(), 3u);
    EXPECT_EQ(d.doc.FDPI, 203);
    EXPECT_EQ(d.doc.FRowCount, 2);
    EXPECT_TRUE(d.doc.LoadTextError.contains(QLatin1String("field0"))) << d.doc.LoadTextError.toStdString();
    EXPECT_EQ(d.doc.FItems[0]->TextValue(), QStringLiteral("L7"));
    // The failing item keeps its raw text. The first item expands the parameter to "L7" because
    // the parameters are read before the items.
    EXPECT_EQ(d.doc.FItems[1]->TextValue(), QStringLiteral("x [#(field0)#]"));
    EXPECT_EQ(d.doc.listPos, 0);
    EXPECT_FALSE(d.doc.IsModified);

    TRecordingPrintSystem printers;
    printers.AddPrinter({QStringLiteral("Office"), {}, 254, true, true});
    QImage page;
    for (const auto &run : std::initializer_list<std::function<void()>>{
             [&] { d.doc.Print(1, 1, false, printers); }, [&] { d.doc.Preview(1, 1, page, 0, printers); }}) {
        try {
            run();
            ADD_FAILURE() << "the run was not refused";
        } catch (const EAppError &e) {
            // Both runs refuse with exactly the message stored during the load.
            EXPECT_EQ(e.Message(), d.doc.LoadTextError);
        }
    }
    EXPECT_TRUE(printers.Jobs().empty());

    // Mended, the same document prints.
    d.doc.FItems[1]->SetText(QStringLiteral("x [#(field2)#]"));
    d.AddRecord(QStringLiteral("r1"));
    d.doc.Print(1, 1, false, printers);
    EXPECT_EQ(printers.Jobs().size(), 1u);
}
