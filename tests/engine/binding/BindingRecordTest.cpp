// The binding records' file layout: golden bytes, byte-identical round trips, the defaults of
// missing elements (which differ from a new record's in places) and unreadable integers.
#include <functional>
#include <gtest/gtest.h>

#include "engine/binding/LabelBinding.h"
#include "tests/support/QtPrinters.h"

namespace {

// The XML declaration, with the CRLF line end the writer uses throughout, that starts every
// expected layout below.
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Writes the record under a fresh root element named by `section` and returns the document's
// bytes, so one record kind can be checked under any root name.
template <class R> QByteArray Saved(const R &record, const char *section)
{
    TXmlDocument doc(QString::fromLatin1(section));
    record.Save2Node(doc.Root());
    return doc.SaveToBytes();
}

// The record is taken by value, so a test can read over one already full of other values and see
// which fields the read overwrote; a parse failure is reported but does not stop the test.
template <class R> R Loaded(const QByteArray &xml, R record = R())
{
    TXmlDocument doc;
    EXPECT_TRUE(doc.LoadFromBytes(xml)) << xml.toStdString();
    record.Load4Node(doc.Root());
    return record;
}

// Values picked to differ from a new record's: `RepeatCnt` 3 and `BatchCnt` 2 against 1, `Prefix`
// and `Suffix` carrying `<` and `&` to exercise escaping, and a non-ASCII `ParaName` that the
// layout shows as UTF-8 bytes. `Len` is left alone, so the layout shows its default 20.
TLabelScanSet SampleScanSet()
{
    TLabelScanSet r;
    r.ParaName = QStringLiteral("条码");
    r.EnableCom = 1;
    r.ComPort = 35;
    r.ComBaud = 4;
    r.RepeatCnt = 3;
    r.Prefix = QStringLiteral("<P");
    r.Suffix = QStringLiteral("S&");
    r.IsSave = 1;
    r.FileName = QStringLiteral("/tmp/scan log.txt");
    r.BatchCnt = 2;
    return r;
}

TLabelSearchSet SampleSearchSet()
{
    TLabelSearchSet r;
    r.TableIndex = 1;
    r.FieldName = QStringLiteral("field3");
    r.EnableCom = 1;
    r.ComPort = 2;
    r.ComBaud = 1;
    r.RepeatCnt = 0;
    return r;
}

// `RecNo` 17 is set but never appears in the layout, since it is not stored; `RecStep` 0 differs
// from the default 1, and the password's `<` and `>` come out escaped.
TLabelSql SampleSql()
{
    TLabelSql r;
    r.DriverID = 2;
    r.Server = QStringLiteral("db.example");
    r.Database = QStringLiteral("labels");
    r.UserName = QStringLiteral("printer");
    r.Password = QStringLiteral("p<w>");
    r.BeginPos = 1;
    r.RecNo = 17;
    r.RecStep = 0;
    r.EnableWrite = 1;
    r.SqlRead = {QStringLiteral("select id, code"), QStringLiteral("from items where n > 2")};
    return r;
}

// `SavePos` copies 41 into `OldPos` before `CurPos` moves on to 42. Only 42 is written, while
// `OldPos` keeps 41 through a read (see MissingElementsReadTheirDefaults).
TLabelTxtData SampleTxtData()
{
    TLabelTxtData r;
    r.FileName = QStringLiteral("C:\\data\\codes.csv");
    r.Delimeter = 3;
    r.BeginPos = 1;
    r.RecStep = 0;
    r.CurPos = 41;
    r.SavePos();
    r.CurPos = 42;
    return r;
}

// Prefix3, Suffix1 and Suffix2 are left empty and IsDate2 and DateFmt2 at 0, so the layout shows
// an empty text as a self-closing element; `ValueStep` is negative to check the sign is written.
TLabelBatchGenNoRepeat SampleBatch()
{
    TLabelBatchGenNoRepeat r;
    r.FieldIndex = 19;
    r.Prefix1 = QStringLiteral("A");
    r.Prefix2 = QStringLiteral("20250310");
    r.Suffix3 = QStringLiteral("Z");
    r.IsDate1 = 1;
    r.DateFmt1 = 2;
    r.SNLen = 8;
    r.ValueFirst = QStringLiteral("00A0");
    r.ValueStep = -3;
    r.Count = 100000;
    r.Style = 4;
    r.CharsUsed = QStringLiteral("0A1B");
    return r;
}

} // namespace

// Exact bytes: element order, CRLF line ends, one tab per level, `&`, `<` and `>` escaped, each
// list entry as a nested `Item`, and an empty list as a self-closing element.
TEST(BindingRecords, WrittenLayout)
{
    const struct {
        const char *name;
        QByteArray saved;
        QByteArray expected;
    } cases[] = {
        {"parameter", Saved(TLabelPara(QStringLiteral("Lot"), QStringLiteral("A&B")), "TLabelPara"),
         kHead + "<TLabelPara>\r\n\t<Name>Lot</Name>\r\n\t<Value>A&amp;B</Value>\r\n</TLabelPara>\r\n"},
        {"scan set", Saved(SampleScanSet(), "LabelScanSet"),
         kHead + "<LabelScanSet>\r\n\t<ParaName>\xe6\x9d\xa1\xe7\xa0\x81</ParaName>\r\n\t<EnableCom>1</EnableCom>\r\n"
                 "\t<ComPort>35</ComPort>\r\n\t<ComBaud>4</ComBaud>\r\n\t<RepeatCnt>3</RepeatCnt>\r\n"
                 "\t<Prefix>&lt;P</Prefix>\r\n\t<Suffix>S&amp;</Suffix>\r\n\t<IsSave>1</IsSave>\r\n"
                 "\t<FileName>/tmp/scan log.txt</FileName>\r\n\t<Len>20</Len>\r\n\t<BatchCnt>2</BatchCnt>\r\n"
                 "</LabelScanSet>\r\n"},
        {"search set", Saved(SampleSearchSet(), "LabelSearchSet"),
         kHead + "<LabelSearchSet>\r\n\t<TableIndex>1</TableIndex>\r\n\t<FieldName>field3</FieldName>\r\n"
                 "\t<EnableCom>1</EnableCom>\r\n\t<ComPort>2</ComPort>\r\n\t<ComBaud>1</ComBaud>\r\n"
                 "\t<RepeatCnt>0</RepeatCnt>\r\n</LabelSearchSet>\r\n"},
        {"sql", Saved(SampleSql(), "LabelSql"),
         kHead + "<LabelSql>\r\n\t<DriverID>2</DriverID>\r\n\t<Server>db.example</Server>\r\n"
                 "\t<Database>labels</Database>\r\n\t<UserName>printer</UserName>\r\n"
                 "\t<Password>p&lt;w&gt;</Password>\r\n\t<BeginPos>1</BeginPos>\r\n\t<RecStep>0</RecStep>\r\n"
                 "\t<EnableWrite>1</EnableWrite>\r\n\t<SqlRead>\r\n\t\t<Item>select id, code</Item>\r\n"
                 "\t\t<Item>from items where n &gt; 2</Item>\r\n\t</SqlRead>\r\n\t<SqlWrite/>\r\n</LabelSql>\r\n"},
        {"text file", Saved(SampleTxtData(), "LabelTxtData"),
         kHead + "<LabelTxtData>\r\n\t<FileName>C:\\data\\codes.csv</FileName>\r\n\t<Delimeter>3</Delimeter>\r\n"
                 "\t<BeginPos>1</BeginPos>\r\n\t<RecStep>0</RecStep>\r\n\t<CurPos>42</CurPos>\r\n"
                 "</LabelTxtData>\r\n"},
        {"batch generation", Saved(SampleBatch(), "LabelBatchGenNoRepeat"),
         kHead + "<LabelBatchGenNoRepeat>\r\n\t<FieldIndex>19</FieldIndex>\r\n\t<Prefix1>A</Prefix1>\r\n"
                 "\t<Prefix2>20250310</Prefix2>\r\n\t<Prefix3/>\r\n\t<Suffix1/>\r\n\t<Suffix2/>\r\n"
                 "\t<Suffix3>Z</Suffix3>\r\n\t<IsDate1>1</IsDate1>\r\n\t<IsDate2>0</IsDate2>\r\n"
                 "\t<DateFmt1>2</DateFmt1>\r\n\t<DateFmt2>0</DateFmt2>\r\n\t<SNLen>8</SNLen>\r\n"
                 "\t<ValueFirst>00A0</ValueFirst>\r\n\t<ValueStep>-3</ValueStep>\r\n\t<Count>100000</Count>\r\n"
                 "\t<Style>4</Style>\r\n\t<CharsUsed>0A1B</CharsUsed>\r\n</LabelBatchGenNoRepeat>\r\n"},
    };
    // The case name in the message tells which record's layout differed.
    for (const auto &c : cases)
        EXPECT_EQ(c.saved, c.expected) << c.name;
}

TEST(BindingRecords, SaveLoadSaveIsByteIdentical)
{
    // Each record is written, read into a new record of the same kind and written again,
    // once with sample values and once with a new record's defaults.
    const struct {
        const char *name;
        std::function<QByteArray(bool)> cycle;
    } kinds[] = {
        {"parameter",
         [](bool sample) {
             // The sample has a space in its value. The check inside each lambda compares the
             // second write with the first, so a field that is written but not read back shows up
             // here.
             const QByteArray a = Saved(sample ? TLabelPara("N", "V 1") : TLabelPara(), "TLabelPara");
             EXPECT_EQ(Saved(Loaded<TLabelPara>(a), "TLabelPara"), a);
             return a;
         }},
        {"scan set",
         [](bool sample) {
             const QByteArray a = Saved(sample ? SampleScanSet() : TLabelScanSet(), "LabelScanSet");
             EXPECT_EQ(Saved(Loaded<TLabelScanSet>(a), "LabelScanSet"), a);
             return a;
         }},
        {"search set",
         [](bool sample) {
             const QByteArray a = Saved(sample ? SampleSearchSet() : TLabelSearchSet(), "LabelSearchSet");
             EXPECT_EQ(Saved(Loaded<TLabelSearchSet>(a), "LabelSearchSet"), a);
             return a;
         }},
        {"sql",
         [](bool sample) {
             const QByteArray a = Saved(sample ? SampleSql() : TLabelSql(), "LabelSql");
             EXPECT_EQ(Saved(Loaded<TLabelSql>(a), "LabelSql"), a);
             return a;
         }},
        {"text file",
         [](bool sample) {
             const QByteArray a = Saved(sample ? SampleTxtData() : TLabelTxtData(), "LabelTxtData");
             EXPECT_EQ(Saved(Loaded<TLabelTxtData>(a), "LabelTxtData"), a);
             return a;
         }},
        {"batch generation",
         [](bool sample) {
             const QByteArray a = Saved(sample ? SampleBatch() : TLabelBatchGenNoRepeat(), "LabelBatchGenNoRepeat");
             EXPECT_EQ(Saved(Loaded<TLabelBatchGenNoRepeat>(a), "LabelBatchGenNoRepeat"), a);
             return a;
         }},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        // The default run catches a default that is written but comes back as a different value on
        // reading.
        const QByteArray sample = k.cycle(true);
        const QByteArray fresh = k.cycle(false);
        EXPECT_NE(sample, fresh); // the samples really differ from the defaults
    }
}

TEST(BindingRecords, NewRecordDefaults)
{
    // These are the constructor's defaults; MissingElementsReadTheirDefaults shows reading may
    // give a different one, as with `Len`.
    const TLabelScanSet scan;
    EXPECT_EQ(scan.Len, 20);
    EXPECT_EQ(scan.RepeatCnt, 1);
    EXPECT_EQ(scan.BatchCnt, 1);
    const TLabelSql sql;
    EXPECT_EQ(sql.Server, "127.0.0.1");
    EXPECT_EQ(sql.Database, "NorthWind");
    // The login's own text is not pinned, only that it is two characters long and that the
    // password equals it.
    EXPECT_EQ(sql.UserName.size(), 2);
    EXPECT_EQ(sql.Password, sql.UserName);
    EXPECT_EQ(sql.RecStep, 1);
    EXPECT_EQ(sql.RecNo, 0);
    const TLabelBatchGenNoRepeat batch;
    EXPECT_EQ(batch.SNLen, 5);
    EXPECT_EQ(batch.ValueFirst, "1");
    EXPECT_EQ(batch.Count, 100);
}

// An empty section read over records full of other values: every field takes its read
// default, which for the scan set's Len is 0 rather than a new record's 20.
TEST(BindingRecords, MissingElementsReadTheirDefaults)
{
    const QByteArray empty = "<S/>";

    // Reading over the sample record makes any field left untouched by the empty section stand out
    // against the defaults.
    TLabelScanSet scan = Loaded(empty, SampleScanSet());
    EXPECT_EQ(Saved(scan, "S"), Saved(
                                    [] {
                                        TLabelScanSet r;
                                        // The only field whose read default differs from a new
                                        // record's: 0 instead of 20.
                                        r.Len = 0;
                                        return r;
                                    }(),
                                    "S"));

    EXPECT_EQ(Saved(Loaded(empty, SampleSearchSet()), "S"), Saved(TLabelSearchSet(), "S"));
    EXPECT_EQ(Saved(Loaded(empty, SampleBatch()), "S"), Saved(TLabelBatchGenNoRepeat(), "S"));

    const TLabelSql sql = Loaded(empty, SampleSql());
    EXPECT_EQ(Saved(sql, "S"), Saved(TLabelSql(), "S"));
    EXPECT_TRUE(sql.SqlRead.isEmpty());
    EXPECT_EQ(sql.RecNo, 17); // not stored, so reading leaves it alone

    const TLabelTxtData txt = Loaded(empty, SampleTxtData());
    EXPECT_EQ(Saved(txt, "S"), Saved(TLabelTxtData(), "S"));
    // `OldPos` is not stored, so the 41 taken by `SavePos` in SampleTxtData survives the read.
    EXPECT_EQ(txt.OldPos, 41);

    // Value is absent, so it reads as empty and overwrites the "y" the record held.
    const TLabelPara para = Loaded("<P><Name>Lot</Name></P>", TLabelPara("x", "y"));
    EXPECT_EQ(para.Name, "Lot");
    EXPECT_EQ(para.Value, "");
}

TEST(BindingRecords, PresentValuesThatAreNotDefaults)
{
    // A present but empty text is the empty text, not the default.
    const TLabelSql blank = Loaded<TLabelSql>("<S><Server/><Database></Database></S>");
    EXPECT_EQ(blank.Server, "");
    EXPECT_EQ(blank.Database, "");
    // UserName is absent, so it still takes the default login.
    EXPECT_EQ(blank.UserName, TLabelSql::DefaultLogin());

    // Unreadable text reads 0 (cases 1, 2, 3, 5, 7), while an absent RecStep keeps its default 1
    // (case 4). "$10" reads as hexadecimal 16, and the lower-case element name with a leading
    // space still reads -7. A value too large for an int falls back to SNLen's default 5, and a
    // decimal reads 1.
    const struct {
        int no;
        QByteArray xml;
        std::function<int(const QByteArray &)> read;
        int expected;
    } integers[] = {
        {1, "<S><Delimeter>b</Delimeter></S>", [](auto x) { return Loaded<TLabelTxtData>(x).Delimeter; }, 0},
        {2, "<S><RecStep>x</RecStep></S>", [](auto x) { return Loaded<TLabelTxtData>(x).RecStep; }, 0},
        {3, "<S><RecStep>x</RecStep></S>", [](auto x) { return Loaded<TLabelSql>(x).RecStep; }, 0},
        {4, "<S></S>", [](auto x) { return Loaded<TLabelSql>(x).RecStep; }, 1},
        {5, "<S><RecStep></RecStep></S>", [](auto x) { return Loaded<TLabelSql>(x).RecStep; }, 0},
        {6, "<S><RepeatCnt>1.5</RepeatCnt></S>", [](auto x) { return Loaded<TLabelScanSet>(x).RepeatCnt; }, 1},
        {7, "<S><Len>abc</Len></S>", [](auto x) { return Loaded<TLabelScanSet>(x).Len; }, 0},
        {8, "<S><Count>$10</Count></S>", [](auto x) { return Loaded<TLabelBatchGenNoRepeat>(x).Count; }, 16},
        {9, "<S><count> -7</count></S>", [](auto x) { return Loaded<TLabelBatchGenNoRepeat>(x).Count; }, -7},
        {10, "<S><SNLen>99999999999</SNLen></S>", [](auto x) { return Loaded<TLabelBatchGenNoRepeat>(x).SNLen; }, 5},
        {11, "<S><TableIndex>7</TableIndex></S>", [](auto x) { return Loaded<TLabelSearchSet>(x).TableIndex; }, 7},
    };
    // Each case carries its number, so a failure message names the row that failed.
    for (const auto &c : integers)
        EXPECT_EQ(c.read(c.xml), c.expected) << "case " << c.no;
}

TEST(BindingRecords, SqlListsAreReplacedNotAppended)
{
    TLabelSql sql = SampleSql();
    // SqlWrite starts non-empty to prove that an empty element clears the list instead of leaving
    // the old entry.
    sql.SqlWrite = {QStringLiteral("old")};
    const QByteArray xml = "<LabelSql><SqlRead><Item>a</Item><Other>skip</Other><ITEM>b</ITEM></SqlRead>"
                           "<SqlWrite/></LabelSql>";
    // Item children match whatever their case (`ITEM` is taken), and other children such as
    // `Other` are skipped.
    sql = Loaded(xml, sql);
    EXPECT_EQ(sql.SqlRead, QStringList({"a", "b"}));
    EXPECT_TRUE(sql.SqlWrite.isEmpty());

    // A two-line query and an empty write-back command come back as they were.
    TLabelSql twoLines;
    // Each line of a multi-line query is one list entry, and an untouched SqlWrite is written and
    // read back as an empty list.
    twoLines.SqlRead = {QStringLiteral("select 1"), QStringLiteral("from t")};
    const TLabelSql back = Loaded<TLabelSql>(Saved(twoLines, "LabelSql"));
    EXPECT_EQ(back.SqlRead, twoLines.SqlRead);
    EXPECT_TRUE(back.SqlWrite.isEmpty());
}

// SavePos copies `CurPos` into `OldPos`, and LoadPos copies it back. Neither `OldPos` nor the SQL
// record's `RecNo` ever reaches the saved bytes.
TEST(BindingRecords, TextFilePositionSnapshot)
{
    TLabelTxtData txt;
    txt.CurPos = 5;
    txt.SavePos();
    txt.CurPos = 9;
    EXPECT_EQ(txt.OldPos, 5);
    txt.LoadPos();
    EXPECT_EQ(txt.CurPos, 5);
    EXPECT_FALSE(Saved(txt, "T").contains("OldPos"));
    EXPECT_FALSE(Saved(SampleSql(), "S").contains("RecNo"));
}
