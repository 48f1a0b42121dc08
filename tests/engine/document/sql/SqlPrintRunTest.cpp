// The print loop and the preview themselves on a real database (MariaDB, and Firebird
// embedded): where a run starts in the read query, how it steps, what the write-back leaves
// in the database and in the document's texts, and what a preview leaves behind.
#include <gtest/gtest.h>

#include "engine/document/DocumentTexts.h"
#include "engine/foundation/GLang.h"
#include "tests/engine/document/print/PrintRunSupport.h"
#include "tests/engine/document/sql/SqlBackends.h"

namespace {

class SqlPrintRun : public SqlDocumentTest {
protected:
    void SetUp() override
    {
        PrepareDocument(QStringLiteral("id, code, printed"));
        FDoc.FPaperWidth = FDoc.FWidth = TFixed::FromInt(30);
        FDoc.FPaperHeight = FDoc.FHeight = TFixed::FromInt(20);
    }

    void AddText(const QString &text) { FRuns.AddText(FDoc, text); }
    // The write-back marks the printed row: printed = printed + 1 for its id.
    void WriteBack()
    {
        FDoc.FLabelSql.EnableWrite = 1;
        FDoc.FLabelSql.SqlWrite = {
            QStringLiteral("update %1 set printed = printed + 1 where id = :%2").arg(Table(), F("id"))};
    }
    QStringList Print(int records, int copies = 1) { return FRuns.Print(FDoc, records, copies); }
    QStringList Preview(int records, qint64 page) { return FRuns.Preview(FDoc, records, page); }
    QStringList Labels() const { return FRuns.Labels(); }
    // The first item's text as the design surface shows it now.
    QString Shown() const { return FDoc.FItems.front()->TextValue(); }
    QString Table() const { return FBackend->Table(); }

    TPrintRuns FRuns;
};

const QString kA = QStringLiteral("标签A"), kB = QStringLiteral("B-2"), kC = QStringLiteral("C-3"),
              kD = QStringLiteral("ÄÖ€😀"), kE = QStringLiteral("E-5");

} // namespace

TEST_P(SqlPrintRun, BeginPosDecidesWhereEachRunStarts)
{
    AddText(QStringLiteral("[#$code$#]"));
    // From the current row: each run goes on after the last row the one before printed,
    // and a run asking for more than is left is capped.
    FDoc.FLabelSql.BeginPos = 1;
    EXPECT_EQ(Print(2), QStringList({kA, kB}));
    EXPECT_EQ(FDoc.FLabelSql.RecNo, 3);
    EXPECT_EQ(Print(2), QStringList({kC, kD}));
    EXPECT_EQ(Print(9), QStringList({kE}));

    // From the first row: every run starts there again.
    FDoc.FLabelSql.BeginPos = 0;
    EXPECT_EQ(Print(2), QStringList({kA, kB}));
    EXPECT_EQ(Print(2), QStringList({kA, kB}));
    // Switching back goes on from where that run stopped.
    FDoc.FLabelSql.BeginPos = 1;
    EXPECT_EQ(Print(1, 2), QStringList({kC, kC})); // copies of one row

    // A step of 0 prints the current row on every label and leaves it current.
    FDoc.FLabelSql.RecStep = 0;
    EXPECT_EQ(Print(3), QStringList({kD, kD, kD}));
    EXPECT_EQ(Print(1), QStringList({kD}));

    // A document read from its file (a print-server request) knows no earlier run, as RecNo
    // is not stored: it starts at row 1.
    TLabelPrint fresh;
    fresh.FLabelSql = FDoc.FLabelSql;
    fresh.FLabelSql.RecNo = 0;
    fresh.FPaperWidth = fresh.FWidth = FDoc.FWidth;
    fresh.FPaperHeight = fresh.FHeight = FDoc.FHeight;
    FRuns.AddText(fresh, QStringLiteral("[#$code$#]"));
    EXPECT_EQ(FRuns.Print(fresh, 1), QStringList({kA}));
}

TEST_P(SqlPrintRun, WriteBackRunsPerRecordAndTheTextsShowWhatItWrote)
{
    AddText(QStringLiteral("[#$code$#]/[#$printed$#]"));
    WriteBack();
    FDoc.FLabelSql.BeginPos = 1;
    // Two copies each: the write-back runs once per record, after its last copy.
    EXPECT_EQ(Print(2, 2), QStringList({kA + "/0", kA + "/0", kB + "/0", kB + "/0"}));
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"1", "1", "0", "0", "0"}));
    EXPECT_EQ(Print(9), QStringList({kC + "/0", kD + "/0", kE + "/0"}));
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"1", "1", "1", "1", "1"}));
    // The last row stays current and was read again after the run: its value is the new one.
    EXPECT_EQ(Shown(), kE + "/1");

    // From the first row again, every text shows the count the earlier runs wrote.
    FDoc.FLabelSql.BeginPos = 0;
    EXPECT_EQ(Print(2), QStringList({kA + "/1", kB + "/1"}));
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"2", "2", "1", "1", "1"}));
    EXPECT_EQ(Shown(), kC + "/1");
}

TEST_P(SqlPrintRun, QueryOfUnprintedRowsGoesOnWithTheNextUnprintedRow)
{
    // The read query leaves out what the write-back marked: after a run the rows move up,
    // and the next run must still start with the first row not printed yet.
    AddText(QStringLiteral("[#$code$#]"));
    WriteBack();
    FDoc.FLabelSql.SqlRead = {QStringLiteral("select id, code from %1 where printed = 0 order by id").arg(Table())};
    for (const int beginPos : {1, 0}) {
        FDoc.FLabelSql.BeginPos = beginPos;
        EXPECT_EQ(Print(2), QStringList({kA, kB})) << beginPos;
        EXPECT_EQ(Print(2), QStringList({kC, kD})) << beginPos;
        EXPECT_EQ(Print(9), QStringList({kE})) << beginPos;
        EXPECT_EQ(ErrorOf([&] { Print(1); }), CurrentLang().sMsgSqlDataIsEmpty) << beginPos;
        EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"1", "1", "1", "1", "1"}));
        ASSERT_TRUE(FBackend->Exec(QStringLiteral("update %1 set printed = 0").arg(Table())));
    }
}

TEST_P(SqlPrintRun, PreviewShowsItsPageAndPutsTheRowBack)
{
    AddText(QStringLiteral("[#$code$#]"));
    WriteBack();
    FDoc.FLabelSql.BeginPos = 1;
    EXPECT_EQ(Print(2), QStringList({kA, kB}));
    ASSERT_EQ(Shown(), kC);

    // Page 2 of a run from the current row shows the row after it; nothing is written and
    // the current row stays, so the next print starts where it would have.
    EXPECT_EQ(Preview(3, 1), QStringList({kD}));
    EXPECT_EQ(Preview(3, 0), QStringList({kC}));
    EXPECT_EQ(Shown(), kC);
    EXPECT_EQ(FDoc.FLabelSql.RecNo, 3);
    // Beyond what is left the run is capped: a page past its end shows nothing.
    EXPECT_EQ(Preview(9, 3), QStringList());
    EXPECT_EQ(Preview(9, 2), QStringList({kE}));

    // From the first row the preview starts at row 1, and still puts the current row back.
    FDoc.FLabelSql.BeginPos = 0;
    EXPECT_EQ(Preview(3, 1), QStringList({kB}));
    EXPECT_EQ(Shown(), kC);
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"1", "1", "0", "0", "0"}));

    FDoc.FLabelSql.BeginPos = 1;
    EXPECT_EQ(Print(1), QStringList({kC}));
}

TEST_P(SqlPrintRun, WriteBackThatFailsSendsNothingAndTakesTheRunBack)
{
    AddText(QStringLiteral("[#$code$#]"));
    FDoc.FLabelSql.BeginPos = 1;
    FDoc.FLabelSql.EnableWrite = 1;
    // The third row would take the first row's key, which the database refuses.
    FDoc.FLabelSql.SqlWrite = {
        QStringLiteral("update %1 set printed = printed + 1,").arg(Table()),
        QStringLiteral("  id = case when id = 3 then 1 else id end where id = :%1").arg(F("id"))};
    EXPECT_FALSE(ErrorOf([&] { Print(5); }).isEmpty());
    EXPECT_EQ(Labels(), QStringList({kA, kB, kC}));
    // The third label was drawn and could not be counted: the job is dropped, and the rows
    // written before it are taken back, as nothing of the job printed.
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"0", "0", "0", "0", "0"}));
    const auto job = FRuns.printers.LastJob();
    ASSERT_TRUE(job);
    EXPECT_FALSE(job->Ended);
    EXPECT_TRUE(job->Aborted);
    // The next run starts where this one did.
    EXPECT_EQ(Shown(), kA);
    EXPECT_EQ(FDoc.FLabelSql.RecNo, 1);
}

TEST_P(SqlPrintRun, GoingOnAfterTheLastRowStartsAfterIt)
{
    AddText(QStringLiteral("[#$code$#]/[#$printed$#]"));
    WriteBack();
    FDoc.FLabelSql.BeginPos = 1;
    const auto print = [this](int records) {
        const QString error = ErrorOf([&] { Print(records); });
        return error.isEmpty() ? Labels().join(' ') : QStringLiteral("refused");
    };
    EXPECT_EQ(print(3), kA + "/0 " + kB + "/0 " + kC + "/0");
    EXPECT_EQ(print(9), kD + "/0 " + kE + "/0");
    // Read again after the write-back, the last row is still where the run ended.
    EXPECT_EQ(ErrorOf([&] { Print(1); }), TDocumentTexts::Current().sMsgAllRecordsPrinted);
    EXPECT_EQ(ErrorOf([&] { Preview(1, 0); }), TDocumentTexts::Current().sMsgAllRecordsPrinted);
    EXPECT_EQ(FBackend->Column(QStringLiteral("printed")), QStringList({"1", "1", "1", "1", "1"}));

    // A row added since is what the next run prints.
    ASSERT_TRUE(FBackend->Exec(QStringLiteral("insert into %1 (id, code) values (6, 'F-6')").arg(Table())));
    EXPECT_EQ(print(9), QStringLiteral("F-6/0"));
    EXPECT_EQ(print(9), QStringLiteral("refused"));

    // A row picked in the SQL dialog or by a search: the run prints it.
    FDoc.RecordPicked(TPrintSource::Sql);
    EXPECT_EQ(print(1), QStringLiteral("F-6/1"));

    // From the first row, and then on from where that run stopped.
    FDoc.FLabelSql.BeginPos = 0;
    EXPECT_EQ(print(1), kA + "/1");
    FDoc.FLabelSql.BeginPos = 1;
    EXPECT_EQ(print(1), kB + "/1");
}

INSTANTIATE_TEST_SUITE_P(Servers, SqlPrintRun, ::testing::Values(TBackendKind::MariaDb, TBackendKind::Firebird),
                         [](const ::testing::TestParamInfo<TBackendKind> &info) { return BackendName(info.param); });
