/*
 * Tests the label document's data sources: a text file, the record table, serial numbers, the cap
 * on how many labels a run may print, and the print count written back. TDataDoc joins a record
 * table to a TLabelPrint document. Text items whose placeholders name a source make that source
 * take part in the run. Each test loads the sources with LoadAllData, which also reports which
 * ones are in use. It then reads values, asks GetMaxRecordCnt for the cap, or steps the sources as
 * a print run does.
 */
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "platform/CodePage.h"
#include "tests/engine/document/TestItem.h"
#include "tests/support/LanguageSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/UserLocaleScope.h"

namespace {

// The document holds only a pointer to table. Because table is declared first, it is destroyed
// after doc.
struct TDataDoc {
    TDataDoc()
    {
        DefineRecordFields(table);
        table.Open();
        doc.SetTable(&table);
    }
    TLabelItem *AddText(const QString &text)
    {
        auto item = std::make_unique<TTestItem>(&doc, QStringLiteral("TLabelText"));
        item->SetText(text);
        // The document takes ownership of the item; the returned pointer stays valid while doc
        // lives.
        return doc.AddItem(std::move(item));
    }
    TLabelSN *AddSN(const QString &name, const QString &cur, const QString &last, int len = 5)
    {
        auto sn = std::make_unique<TLabelSN>(name);
        sn->ValueCur = cur;
        sn->ValueLast = last;
        sn->SNLen = len;
        return doc.AddSN(std::move(sn));
    }
    void AddRecords(int n)
    {
        // field1 gets 1..n. First then returns to the first record, so each test starts there.
        for (int i = 0; i < n; ++i) {
            table.Append();
            table.SetValue(QStringLiteral("field1"), QString::number(i + 1));
            table.Post();
        }
        table.First();
    }
    TRecordTable table;
    TLabelPrint doc;
};

} // namespace

TEST(DataSources, TextFileColumnsAndLines)
{
    TDataDoc d;
    const QString path = brxtest::FreshDir(QStringLiteral("txtsrc")) + QStringLiteral("/data.txt");
    // The file has a UTF-8 mark, CRLF line ends and three lines; the second line's text goes
    // beyond ASCII.
    brxtest::WriteAll(path, QByteArray("\xEF\xBB\xBF") + QStringLiteral("a,,c\r\n条,2,3\r\nx\r\n").toUtf8());
    d.doc.FLabelTxtData.FileName = path;
    d.AddText(QStringLiteral("[#T0T#]"));
    bool isData = true, isSql = true, isTxt = false;
    // The flags are outputs. The starting values are overwritten, so that only the text file
    // counts as used.
    d.doc.LoadAllData(isData, isSql, isTxt);
    EXPECT_FALSE(isData);
    EXPECT_FALSE(isSql);
    EXPECT_TRUE(isTxt);
    ASSERT_EQ(d.doc.listTxtData.size(), 3);
    EXPECT_EQ(d.doc.GetTxtDataFieldValue(0), QStringLiteral("a"));
    // In "a,,c", column 1 is empty. Column 3 lies past the end and column -1 before the start, and
    // both read as empty text.
    EXPECT_EQ(d.doc.GetTxtDataFieldValue(1), QString());
    EXPECT_EQ(d.doc.GetTxtDataFieldValue(2), QStringLiteral("c"));
    EXPECT_EQ(d.doc.GetTxtDataFieldValue(3), QString());
    EXPECT_EQ(d.doc.GetTxtDataFieldValue(-1), QString());
    d.doc.FLabelTxtData.CurPos = 7; // past the end reads the last line
    EXPECT_EQ(d.doc.GetTxtDataFieldValue(0), QStringLiteral("x"));
    d.doc.FLabelTxtData.CurPos = 1;
    EXPECT_EQ(d.doc.ExpandPlaceholders(QStringLiteral("[#T0T#]")), QStringLiteral("条"));
    // All three lines remain. With BeginPos 1 the first line is skipped, which leaves 2.
    EXPECT_EQ(d.doc.GetMaxRecordCnt(isData, isSql, isTxt), std::optional<quint64>(3));
    d.doc.FLabelTxtData.BeginPos = 1;
    EXPECT_EQ(d.doc.GetMaxRecordCnt(isData, isSql, isTxt), std::optional<quint64>(2));
}

// The text-file source reads its file as the record table's import and the source dialog's
// preview do: by its mark, else as UTF-8 when it is UTF-8, else in the ANSI code page. A
// byte that is not text there stops the run, naming the file and the place, instead of
// printing a replacement character.
TEST(DataSources, TextFileBytesAreTextOrTheRunIsRefused)
{
    brxtest::TUserLocaleScope china(QLocale(QLocale::Chinese, QLocale::China)); // ANSI is GBK (936) here
    const QString path = brxtest::FreshDir(QStringLiteral("txtsrc-bytes")) + QStringLiteral("/data.txt");
    const struct {
        const char *id;
        QByteArray bytes;
        QString line;   // the first line as a run prints it
        QString detail; // else why the run is refused
    } cases[] = {
        {"UTF-8 without a mark", "caf\xC3\xA9,1\r\n", QStringLiteral("café"), QString()},
        {"GBK", "\xCC\xF5,1\r\n", QStringLiteral("条"), QString()},
        {"a Latin-1 byte, neither", "caf\xE9,1\r\n", QString(), QStringLiteral("从第 3 字节起不是 CP936 文本")},
        {"a UTF-8 mark, then a stray byte", "\xEF\xBB\xBF\xFF\r\n", QString(),
         QStringLiteral("从第 3 字节起不是 UTF-8 文本")},
    };
    // Each case rewrites the file and builds a fresh document, so no state carries over between
    // cases.
    for (const auto &c : cases) {
        brxtest::WriteAll(path, c.bytes);
        TDataDoc d;
        d.doc.FLabelTxtData.FileName = path;
        d.AddText(QStringLiteral("[#T0T#]"));
        bool isData, isSql, isTxt;
        if (c.detail.isEmpty()) {
            d.doc.LoadAllData(isData, isSql, isTxt);
            EXPECT_EQ(d.doc.ExpandPlaceholders(QStringLiteral("[#T0T#]")), c.line) << c.id;
            continue;
        }
        try {
            d.doc.LoadAllData(isData, isSql, isTxt);
            ADD_FAILURE() << c.id << ": read";
        } catch (const EAppError &error) {
            // The message joins the path and the reason in the Chinese form used by the current
            // language.
            EXPECT_EQ(error.Message(), QStringLiteral("无法读取“%1”：%2").arg(path, c.detail)) << c.id;
        }
    }
}

// A text-file message names its file after a colon, with a blank where the language sets one.
TEST(DataSources, ATextFileMessageNamesItsFileInEveryLanguage)
{
    const struct {
        const char *file;
        const char *expected;
    } cases[] = {
        {"chinese.txt", "记事本文件不存在:/d/a.txt"},
        {"Traditional.txt", "記事本檔案不存在:/d/a.txt"},
        {"english.txt", "The text file does not exist: /d/a.txt"},
        {"Korean.txt", "텍스트 파일이 존재하지 않습니다: /d/a.txt"},
        {"portugal.txt", "O ficheiro de texto não existe: /d/a.txt"},
    };
    for (const auto &c : cases) {
        // The scope switches the language for one case. The Chinese texts put the file right after
        // the colon, while the others put a blank there.
        brxtest::TLanguageScope language(QString::fromLatin1(c.file));
        EXPECT_EQ(TextFileMessage(&TGLang::sMsgTextFileNotExist, QStringLiteral("/d/a.txt")).toStdString(),
                  std::string(c.expected))
            << c.file;
    }
}

TEST(DataSources, SourcesThatAreNotReadyAreReported)
{
    TDataDoc d;
    d.AddText(QStringLiteral("[#T0T#]"));
    bool isData, isSql, isTxt;
    // The text source is in use but has no file name, so loading throws.
    EXPECT_THROW(d.doc.LoadAllData(isData, isSql, isTxt), EAppError); // no file name
    d.doc.FLabelTxtData.FileName = QStringLiteral("/no/such/file.txt");
    try {
        d.doc.LoadAllData(isData, isSql, isTxt);
        FAIL();
    } catch (const EAppError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("记事本文件不存在:/no/such/file.txt"));
    }
    const QString empty = brxtest::FreshDir(QStringLiteral("txtempty")) + QStringLiteral("/e.txt");
    brxtest::WriteAll(empty, QByteArray());
    d.doc.FLabelTxtData.FileName = empty;
    // An empty file is refused as well.
    EXPECT_THROW(d.doc.LoadAllData(isData, isSql, isTxt), EAppError);

    TDataDoc table;
    table.AddText(QStringLiteral("[#(Field1)#]"));
    try {
        // The item uses the table, but the table has no records, so loading stops with the
        // empty-data message.
        table.doc.LoadAllData(isData, isSql, isTxt);
        FAIL();
    } catch (const EAppError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("数据为空"));
    }
}

TEST(DataSources, CapTellsNoLimitFromNothingLeft)
{
    TDataDoc d;
    // No source takes part, so there is no cap at all; this is nullopt, not 0.
    EXPECT_EQ(d.doc.GetMaxRecordCnt(false, false, false), std::nullopt); // nothing plays a part
    d.AddRecords(10);
    d.AddText(QStringLiteral("[#(Field1)#]"));
    EXPECT_EQ(d.doc.GetMaxRecordCnt(true, false, false), std::optional<quint64>(10));
    d.table.MoveTo(7); // the eighth record
    d.doc.FDataPrintPos1 = 1;
    // Standing on the eighth of ten records, three remain: records 8, 9 and 10.
    EXPECT_EQ(d.doc.GetMaxRecordCnt(true, false, false), std::optional<quint64>(3));
    d.doc.FDataMoveStep1 = 0; // the same record for every label: no limit from the table
    EXPECT_EQ(d.doc.GetMaxRecordCnt(true, false, false), std::nullopt);

    // A used serial number with nothing left stops the run, it does not lift the limit.
    d.AddSN(QStringLiteral("S"), QStringLiteral("1000"), QStringLiteral("999"));
    d.AddText(QStringLiteral("[#&S&#]"));
    // The serial S starts at 1000 but ends at 999, so nothing is left and the cap is 0. An
    // exhausted serial never means "no limit".
    EXPECT_EQ(d.doc.GetMaxRecordCnt(true, false, false), std::optional<quint64>(0));
}

TEST(DataSources, SerialNumbersStepTogetherAndStopAtTheirEnd)
{
    TDataDoc d;
    TLabelSN *a = d.AddSN(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("999"));
    TLabelSN *b = d.AddSN(QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("6"));
    TLabelSN *unused = d.AddSN(QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("999"));
    d.AddText(QStringLiteral("[#&A&#][#&B&#]"));
    // B can still give 5 and 6, fewer than A, so the smallest number left is 2. C is not used by
    // any item and does not count.
    EXPECT_EQ(d.doc.SNGetLeftMin(), 2u);
    bool isEnd = true;
    d.doc.NextSN(isEnd);
    EXPECT_FALSE(isEnd);
    EXPECT_EQ(a->ValueCur, QStringLiteral("2"));
    EXPECT_EQ(b->ValueCur, QStringLiteral("6"));
    // B has now reached its last value, so isEnd turns true.
    d.doc.NextSN(isEnd); // B prints its last value and is done
    EXPECT_TRUE(isEnd);
    const QString aBefore = a->ValueCur;
    d.doc.NextSN(isEnd); // one at its end: neither moves
    EXPECT_TRUE(isEnd);
    EXPECT_EQ(a->ValueCur, aBefore);
    // C is not named by any placeholder, so it never steps.
    EXPECT_EQ(unused->ValueCur, QStringLiteral("1"));

    d.doc.SaveSNs();
    a->ValueCur = QStringLiteral("77");
    d.doc.LoadSNs();
    // LoadSNs brings back the values saved by SaveSNs, which undoes the change to "77".
    EXPECT_EQ(a->ValueCur, aBefore);
}

TEST(DataSources, PrintCountAndTimeAreWrittenBack)
{
    TDataDoc d;
    d.AddRecords(2);
    // The clock is fixed so the written time can be compared. Setting an empty function afterwards
    // restores the default clock.
    SetClock([] { return QDateTime(QDate(2025, 6, 27), QTime(8, 9, 10)); });
    d.doc.WriteDataToDB(true, false, {});
    d.doc.WriteDataToDB(true, false, {});
    SetClock({});
    // Each call added one to the current record's count, giving 2 after two calls.
    EXPECT_EQ(d.table.AsString(QStringLiteral("print_cnt")), QStringLiteral("2"));
    EXPECT_EQ(d.table.AsString(QStringLiteral("print_time")), QStringLiteral("2025-06-27 08:09:10"));
    d.doc.MoveSourcesNext(true, false, false);
    EXPECT_EQ(d.table.RecNo(), 1);
    // With two records the last one has RecNo 1. Stepping past it leaves the table there.
    d.doc.MoveSourcesNext(true, false, false); // the last record stays
    EXPECT_EQ(d.table.RecNo(), 1);
}
