// A label document printing from a real database: text items holding SQL field
// placeholders, the document's SQL settings naming the server (MariaDB) or a local file
// (Firebird, embedded), and the calls the print loop makes in its order: load the sources,
// prepare the write-back, cap the run, then per record expand, write back and move on.
#include <gtest/gtest.h>

#include "engine/document/LabelPrint.h"
#include "engine/foundation/Clock.h"
#include "engine/foundation/GLang.h"
#include "engine/items/LabelText.h"
#include "engine/table/DmBar.h"
#include "platform/AppError.h"
#include "tests/engine/document/sql/SqlBackends.h"

namespace {

const QDateTime kPrintTime(QDate(2024, 12, 31), QTime(23, 59, 59));

class SqlDocument : public SqlDocumentTest {
protected:
    void SetUp() override
    {
        PrepareDocument(QStringLiteral("id, code, qty, note"));
        SetClock([] { return kPrintTime; });
    }
    void TearDown() override { SetClock({}); }

    void AddText(const QString &text)
    {
        auto item = std::make_unique<TLabelText>(&FDoc);
        item->SetText(text);
        FDoc.AddItem(std::move(item));
    }
    void AddRecords(const QStringList &field1)
    {
        for (const QString &value : field1) {
            FTable.Append();
            FTable.SetValue(QStringLiteral("field1"), value);
            FTable.Post();
        }
        FTable.First();
    }
    // The expanded texts of the items, as the printer would get them now.
    QStringList Texts()
    {
        FDoc.UpdateTextValue();
        QStringList texts;
        for (const auto &item : FDoc.FItems)
            texts << item->TextValue();
        return texts;
    }
    QString Load()
    {
        bool isData = false, isSql = false, isTxt = false;
        try {
            FDoc.LoadAllData(isData, isSql, isTxt);
        } catch (const EAppError &e) {
            return e.Message();
        }
        FIsData = isData;
        FIsSql = isSql;
        EXPECT_FALSE(isTxt);
        return {};
    }
    std::optional<quint64> Cap() const { return FDoc.GetMaxRecordCnt(FIsData, FIsSql, false); }
    void MoveNext() { FDoc.MoveSourcesNext(FIsData, FIsSql, false); }
    bool FIsData = false;
    bool FIsSql = false;
};

const QStringList kCodes = {QStringLiteral("标签A"), QStringLiteral("B-2"), QStringLiteral("C-3"),
                            QStringLiteral("ÄÖ€😀"), QStringLiteral("E-5")};

} // namespace

TEST_P(SqlDocument, ItemTextsFollowTheRowsOfTheReadQuery)
{
    // Field names in placeholders match without regard to case; NULL and unknown fields
    // show nothing.
    AddText(QStringLiteral("[#$code$#] x [#$QTY$#]"));
    AddText(QStringLiteral("<[#$Note$#]|[#$no_such_field$#]>"));
    ASSERT_EQ(Load(), QString());
    EXPECT_TRUE(FIsSql);
    EXPECT_FALSE(FIsData); // no record-table field in the texts
    EXPECT_EQ(Cap(), std::optional<quint64>(5));
    const char *notes[] = {"", "12:30", "c", "", "e"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(Texts(), QStringList({kCodes[row] + QStringLiteral(" x %1").arg((row + 1) * 10),
                                        QStringLiteral("<%1|>").arg(QLatin1String(notes[row]))}))
            << "row " << row + 1;
        MoveNext();
    }
    // The last row stays when moved on.
    EXPECT_EQ(Texts().first(), QStringLiteral("E-5 x 50"));
}

TEST_P(SqlDocument, StartRowAndCapFollowBeginPosAndRecNo)
{
    AddText(QStringLiteral("[#$code$#]"));
    struct {
        int beginPos;
        int recNo;
        int row;     // the current row after loading
        quint64 cap; // rows left for a run
    } cases[] = {
        {0, 3, 3, 5},                              // BeginPos 0: a run takes every row from row 1
        {1, 3, 3, 3}, {1, 5, 5, 1}, {1, 50, 1, 5}, // past the end: the first row
        {1, 0, 1, 5}, {2, 2, 2, 4},                // any BeginPos but 0 takes RecNo
    };
    // One document loaded again and again, as the designer does between runs: the query is
    // run again on the open connection and positioned afresh.
    for (const auto &c : cases) {
        FDoc.FLabelSql.BeginPos = c.beginPos;
        FDoc.FLabelSql.RecNo = c.recNo;
        ASSERT_EQ(Load(), QString());
        EXPECT_EQ(Texts(), QStringList({kCodes[c.row - 1]})) << c.beginPos << "/" << c.recNo;
        EXPECT_EQ(Cap(), std::optional<quint64>(c.cap)) << c.beginPos << "/" << c.recNo;
        MoveNext(); // a moved query is positioned again by the next load
    }
}

TEST_P(SqlDocument, StepZeroPrintsTheSameRowWithoutLimit)
{
    AddText(QStringLiteral("[#$code$#]"));
    FDoc.FLabelSql.BeginPos = 1;
    FDoc.FLabelSql.RecNo = 4;
    FDoc.FLabelSql.RecStep = 0;
    ASSERT_EQ(Load(), QString());
    EXPECT_EQ(Cap(), std::nullopt);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Texts(), QStringList({kCodes[3]}));
        MoveNext();
    }
}

TEST_P(SqlDocument, CapIsTheSmallerOfQueryAndRecordTable)
{
    AddText(QStringLiteral("[#(Field1)#]/[#$code$#]"));
    AddRecords({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    FDoc.FLabelSql.BeginPos = 1;
    FDoc.FLabelSql.RecNo = 2;
    ASSERT_EQ(Load(), QString());
    EXPECT_TRUE(FIsData);
    EXPECT_EQ(Cap(), std::optional<quint64>(3)); // 4 rows left in the query, 3 records
    FDoc.FLabelSql.RecNo = 4;
    ASSERT_EQ(Load(), QString());
    EXPECT_EQ(Cap(), std::optional<quint64>(2)); // 2 rows left
    FDoc.FDataMoveStep1 = 0;
    FDoc.FLabelSql.RecStep = 0;
    EXPECT_EQ(Cap(), std::nullopt); // neither moves
}

TEST_P(SqlDocument, PrintRunWritesCountsAndRunsTheWriteBackPerRecord)
{
    AddText(QStringLiteral("[#(Field1)#]-[#$code$#]"));
    AddRecords({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    FDoc.FLabelSql.BeginPos = 1;
    FDoc.FLabelSql.RecNo = 2;
    FDoc.FLabelSql.EnableWrite = 1;
    // The write-back names the read query's fields exactly as the database reports them.
    FDoc.FLabelSql.SqlWrite = {QStringLiteral("update %1 set printed = printed + 1,").arg(FBackend->Table()),
                               QStringLiteral("  copied = :%1 where id = :%2").arg(F("code"), F("id"))};
    ASSERT_EQ(Load(), QString());
    const QStringList paras = FDoc.SetSqlWritePara();
    EXPECT_EQ(paras, QStringList({F("code"), F("id")}));
    const std::optional<quint64> cap = Cap();
    ASSERT_EQ(cap, std::optional<quint64>(3));

    QStringList printed;
    for (quint64 i = 0; i < *cap; ++i) {
        printed << Texts();
        FDoc.WriteDataToDB(FIsData, FIsSql, paras);
        MoveNext();
    }
    EXPECT_EQ(printed, QStringList({QStringLiteral("a-B-2"), QStringLiteral("b-C-3"), QStringLiteral("c-ÄÖ€😀")}));
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"0", "1", "1", "1", "0"}));
    EXPECT_EQ(FBackend->Column(QStringLiteral("copied")),
              QStringList({QStringLiteral("NULL"), kCodes[1], kCodes[2], kCodes[3], QStringLiteral("NULL")}));
    for (qsizetype record = 0; record < 3; ++record) {
        EXPECT_EQ(FTable.StringAt(record, FTable.FieldIndex(QStringLiteral("print_cnt"))), QStringLiteral("1"));
        EXPECT_EQ(FTable.StringAt(record, FTable.FieldIndex(QStringLiteral("print_time"))),
                  QStringLiteral("2024-12-31 23:59:59"));
    }

    // Without EnableWrite the record table still counts, the database is left alone.
    FDoc.FLabelSql.EnableWrite = 0;
    FDoc.WriteDataToDB(FIsData, FIsSql, paras);
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"0", "1", "1", "1", "0"}));
    EXPECT_EQ(FTable.AsString(QStringLiteral("print_cnt")), QStringLiteral("2"));
}

TEST_P(SqlDocument, WriteBackNameThatIsNoFieldIsRefused)
{
    AddText(QStringLiteral("[#$code$#]"));
    FDoc.FLabelSql.EnableWrite = 1;
    FDoc.FLabelSql.SqlWrite = {QStringLiteral("update %1 set printed = 1 where id = :Id").arg(FBackend->Table())};
    ASSERT_EQ(Load(), QString());
    try {
        FDoc.SetSqlWritePara();
        ADD_FAILURE() << "Id is not a field of the read query";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("字段Id不存在"));
    }
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"0", "0", "0", "0", "0"}));
}

TEST_P(SqlDocument, SourcesThatAreNotReadyRaiseTheirMessage)
{
    AddText(QStringLiteral("[#$code$#]"));
    const TLabelSql good = FDoc.FLabelSql;
    TLabelSql wrongDatabase = good;
    wrongDatabase.Database =
        good.DriverID == 1 ? good.Database + QStringLiteral(".missing") : QStringLiteral("no_such_db");
    TLabelSql noRows = good;
    noRows.SqlRead = {QStringLiteral("select id, code from %1 where id < 0").arg(FBackend->Table())};
    TLabelSql badQuery = good;
    badQuery.SqlRead = {QStringLiteral("select no_such_column from %1").arg(FBackend->Table())};
    struct {
        const TLabelSql &settings;
        QString message;
    } cases[] = {
        {wrongDatabase, CurrentLang().sMsgConnectToSqlError},
        {noRows, CurrentLang().sMsgSqlDataIsEmpty},
        {badQuery, CurrentLang().sMsgConnectToSqlError},
    };
    for (const auto &c : cases) {
        FDoc.FLabelSql = c.settings;
        EXPECT_EQ(Load(), c.message) << c.settings.Database.toStdString() << " "
                                     << c.settings.SqlRead.join(' ').toStdString();
        EXPECT_EQ(Texts(), QStringList({QString()})); // the texts never raise
    }
    FDoc.FLabelSql = good;
    EXPECT_EQ(Load(), QString());
    EXPECT_EQ(Texts(), QStringList({kCodes[0]}));
}

INSTANTIATE_TEST_SUITE_P(Servers, SqlDocument, ::testing::Values(TBackendKind::MariaDb, TBackendKind::Firebird),
                         [](const ::testing::TestParamInfo<TBackendKind> &info) { return BackendName(info.param); });
