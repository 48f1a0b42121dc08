#include <QFile>
#include <gtest/gtest.h>

#include "engine/table/DmBar.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/PackedTable.h"
#include "platform/AppError.h"
#include "tests/engine/document/TestItem.h"
#include "tests/support/TestSupport.h"

namespace {

// A document printing from a record table of its own, as a print-server request does.
struct TFileDoc {
    TFileDoc()
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
    }
    void AddRecord(const QString &field1)
    {
        table.Append();
        table.SetValue(QStringLiteral("field1"), field1);
        table.Post();
    }
    TRecordTable table;
    TLabelPrint doc;
};

QByteArray Global(const QByteArray &children)
{
    return "<LablePrint><Global>" + children + "</Global></LablePrint>";
}

} // namespace

TEST(LabelFile, SaveLoadSaveGivesTheSameBytes)
{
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
    a.table.MoveTo(1);
    const QString saved = a.doc.SaveToString();

    TFileDoc b;
    ASSERT_TRUE(b.doc.LoadFromString(saved));
    EXPECT_EQ(b.doc.FPaperWidth, Mm(100.5));
    EXPECT_EQ(b.doc.FRowCount, 3);
    EXPECT_TRUE(b.doc.FIsLock);
    EXPECT_EQ(b.doc.FPrinterName, QStringLiteral("Zebra ZT410"));
    EXPECT_EQ(b.doc.GetParaValue(QStringLiteral("Lot")), QStringLiteral("A1"));
    EXPECT_EQ(b.doc.GetSNValue(QStringLiteral("SN1")), QStringLiteral("00042"));
    ASSERT_EQ(b.table.RecordCount(), 2);
    EXPECT_EQ(b.table.RecNo(), 1);
    EXPECT_EQ(b.table.AsString(QStringLiteral("field1")), QStringLiteral("条码 second"));
    EXPECT_FALSE(b.doc.IsModified);
    EXPECT_EQ(b.doc.listPos, 0);
    EXPECT_EQ(b.doc.SaveToString(), saved);
    EXPECT_TRUE(saved.contains(QStringLiteral("\t\t<dataLastModiDate1>45000.5000000000000000</dataLastModiDate1>\r\n")));
    EXPECT_TRUE(saved.contains(QStringLiteral("\t\t<RecNo>2</RecNo>\r\n")));
}

TEST(LabelFile, GlobalReadDefaultsDifferFromNewDocuments)
{
    TFileDoc d;
    ASSERT_TRUE(d.doc.LoadFromString(QString::fromUtf8(Global("<RowCount>two</RowCount><DPI>x</DPI><IsDefPrinter>true</IsDefPrinter>"))));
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
    for (const char *root : {"LablePrint_POS", "labelprint", "Other"}) {
        const QString text = QStringLiteral("<%1><Global><RowCount>2</RowCount></Global></%1>").arg(QLatin1String(root));
        EXPECT_FALSE(d.doc.LoadFromString(text)) << root;
    }
    EXPECT_EQ(d.doc.FRowCount, 7);
}

TEST(LabelFile, DamagedFilesLeaveTheDocumentWhole)
{
    TFileDoc d;
    d.doc.FRowCount = 7;
    d.doc.AddPara(std::make_unique<TLabelPara>(QStringLiteral("Keep"), QStringLiteral("me")));
    d.AddRecord(QStringLiteral("kept"));
    const QString cases[] = {
        QStringLiteral("<LablePrint><Global><RowCount>2</RowCount></Global>"),                       // not well-formed
        QStringLiteral("<LablePrint><Global><RowCount>2</RowCount></Global><Paras/><Table1><RecNo>x</RecNo></Table1></LablePrint>"),
        QStringLiteral("<LablePrint><Global><RowCount>2</RowCount></Global><Paras/><Table1><Data>!!not base64!!</Data></Table1></LablePrint>"),
    };
    for (const QString &text : cases) {
        EXPECT_THROW(d.doc.LoadFromString(text), EAppError) << text.toStdString();
        EXPECT_EQ(d.doc.FRowCount, 7);
        EXPECT_EQ(d.doc.GetParaValue(QStringLiteral("Keep")), QStringLiteral("me"));
        EXPECT_EQ(d.table.RecordCount(), 1);
    }
}

TEST(LabelFile, MissingTableEmptiesTheRecordTable)
{
    TFileDoc d;
    d.AddRecord(QStringLiteral("old"));
    ASSERT_TRUE(d.doc.LoadFromString(QStringLiteral("<LablePrint/>")));
    EXPECT_EQ(d.table.RecordCount(), 0);
}

TEST(LabelFile, SectionsAreFoundDepthFirstAndUnknownItemsSkipped)
{
    TFileDoc d;
    ASSERT_TRUE(d.doc.LoadFromString(QStringLiteral(
        "<LablePrint><Wrapper><Paras><X><Name>P</Name><Value>v</Value></X></Paras></Wrapper>"
        "<Items><TLabelCircle><Name>c</Name></TLabelCircle></Items></LablePrint>")));
    EXPECT_EQ(d.doc.GetParaValue(QStringLiteral("P")), QStringLiteral("v"));
    EXPECT_TRUE(d.doc.FItems.empty());
}

TEST(LabelFile, SaveToFileIsAtomicAndClearsModified)
{
    TFileDoc d;
    d.doc.AddItem(std::make_unique<TTestItem>(&d.doc));
    ASSERT_TRUE(d.doc.IsModified);
    const QString path = brxtest::FreshDir(QStringLiteral("labelfile")) + QStringLiteral("/a.qzd");
    d.doc.SaveToFile(path);
    EXPECT_FALSE(d.doc.IsModified);
    const QByteArray bytes = brxtest::ReadAll(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<LablePrint>\r\n\t<Global>\r\n\t\t<PaperIndex>0</PaperIndex>\r\n"));
    TFileDoc e;
    ASSERT_TRUE(e.doc.LoadFromFile(path));
    EXPECT_THROW(e.doc.LoadFromFile(path + QStringLiteral(".missing")), EAppError);
}
