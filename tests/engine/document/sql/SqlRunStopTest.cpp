// A run with SQL write-back that stops part way, on a real database: whatever stops it, the
// labels in the job the printer accepted are exactly the rows the database counts and the
// serial numbers the document moved on, and the next run starts right after them, so no
// serial number is printed on two labels. A write-back that fails (refused, the table locked
// past the lock wait, the connection gone) sends nothing and takes back what the run wrote;
// so does a job the printer drops or refuses.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "engine/document/DocumentTexts.h"
#include "engine/foundation/GLang.h"
#include "tests/engine/document/print/PrintRunSupport.h"
#include "tests/engine/document/sql/SqlBackends.h"

namespace {

class SqlRunStop : public SqlDocumentTest {
protected:
    void SetUp() override
    {
        // The read query carries the program's own connection, so a test can end it.
        const bool mariaDb = GetParam() == TBackendKind::MariaDb;
        PrepareDocument(mariaDb ? QStringLiteral("id, code, printed, connection_id() as conn")
                                : QStringLiteral("id, code, printed"));
        FDoc.FPaperWidth = FDoc.FWidth = TFixed::FromInt(30);
        FDoc.FPaperHeight = FDoc.FHeight = TFixed::FromInt(20);
        FDoc.FLabelSql.BeginPos = 1;
        FSerial = TPrintRuns::AddSerial(FDoc);
        brxtest::AddFailingPrinters(FRuns.printers, 100, true, 3);
        FRuns.AddText(FDoc, QStringLiteral("[#$code$#] [#&S&#]"));
        WriteBack(QStringLiteral("update %1 set printed = printed + 1 where id = :%2"));
    }
    // The write-back, %1 the table, %2 the key field.
    void WriteBack(const QString &command)
    {
        FDoc.FLabelSql.EnableWrite = 1;
        FDoc.FLabelSql.SqlWrite = {command.arg(Table(), F("id"))};
    }
    void UsePrinter(const QString &name)
    {
        FDoc.FIsDefPrinter = false;
        FDoc.FPrinterName = name;
    }
    TPrintTextItem &Text() { return static_cast<TPrintTextItem &>(*FDoc.FItems.front()); }
    QString Table() const { return FBackend->Table(); }
    int CountedInTheDatabase()
    {
        int sum = 0;
        for (const QString &value : FBackend->Column(QStringLiteral("printed")))
            sum += value.toInt();
        return sum;
    }
    int Printed() const
    {
        const auto job = FRuns.printers.LastJob();
        return job ? static_cast<int>(job->PrintedPages()) : 0;
    }

    TPrintRuns FRuns;
    TLabelSN *FSerial = nullptr;
};

const QStringList kCodes = {QStringLiteral("标签A"), QStringLiteral("B-2"), QStringLiteral("C-3"),
                            QStringLiteral("ÄÖ€😀"), QStringLiteral("E-5")};

} // namespace

TEST_P(SqlRunStop, WhatTheJobPrintedIsWhatTheDatabaseCounted)
{
    const bool mariaDb = GetParam() == TBackendKind::MariaDb;
    const TDocumentTexts texts = TDocumentTexts::Current();
    const QString writeBackFailed =
        texts.sMsgWriteBackFailed.arg(QStringLiteral("3"), F("id") + QStringLiteral("=3"), QString());
    const QString nothingCounted = texts.sMsgNothingCounted.arg(QString());
    const auto writeBackFailedAtRowThree = [&](const QString &error) {
        EXPECT_TRUE(error.startsWith(writeBackFailed)) << error.toStdString();
        EXPECT_TRUE(error.endsWith(nothingCounted)) << error.toStdString();
    };
    // An admin connection of the test's own on the MariaDB server holds row 3 until the end.
    const auto lockRowThree = [this] {
        ASSERT_TRUE(FBackend->Exec(QStringLiteral("start transaction")));
        ASSERT_TRUE(FBackend->Exec(QStringLiteral("select id from %1 where id = 3 for update").arg(Table())));
    };
    const struct {
        const char *id;
        bool mariaDbOnly;
        std::function<void()> setUp;
        int counted;
        std::function<void(const QString &error)> judge;
    } cases[] = {
        {"the run prints all it was asked for", false, [] {}, 5,
         [](const QString &error) { EXPECT_EQ(error, QString()); }},
        {"the database refuses the third row's write-back", false,
         [this] {
             // The third row would take the first row's key.
             WriteBack(QStringLiteral("update %1 set printed = printed + 1, id = case when id = 3 then 1 else id end "
                                      "where id = :%2"));
         },
         0, writeBackFailedAtRowThree},
        {"the third row stays locked past the lock wait", true,
         [&] {
             lockRowThree();
             WriteBack(QStringLiteral("set statement innodb_lock_wait_timeout = 1 for "
                                      "update %1 set printed = printed + 1 where id = :%2"));
         },
         0, writeBackFailedAtRowThree},
        {"the database connection goes away at the third label", true,
         [this] {
             Text().OnPrint = [this](const QString &text) {
                 if (text.startsWith(QStringLiteral("C-3")))
                     FBackend->Exec(QStringLiteral("kill connection %1").arg(FDoc.Sql().FieldValueText(F("conn"))));
             };
         },
         0, writeBackFailedAtRowThree},
        {"a symbol cannot hold the third row", false,
         [this] {
             auto symbol = std::make_unique<TPrintTextItem>(&FDoc, nullptr, 1, 1, 2, 2);
             symbol->SetText(QStringLiteral("[#$code$#]"));
             FDoc.FItems.push_back(std::move(symbol));
             FBackend->Exec(QStringLiteral("update %1 set code = 'bad' where id = 3").arg(Table()));
         },
         2,
         [&](const QString &error) {
             EXPECT_TRUE(
                 error.endsWith(texts.sMsgRunStoppedAt.arg(QString(), QStringLiteral("3"), QStringLiteral("5"))))
                 << error.toStdString();
         }},
        {"the printer drops the job at its third page", false, [this] { UsePrinter(QStringLiteral("Dropping")); }, 0,
         [](const QString &error) { EXPECT_EQ(error, brxtest::NotPrintedMessage(QStringLiteral("Dropping"))); }},
        {"the print system refuses the job", false, [this] { UsePrinter(QStringLiteral("Refusing")); }, 0,
         [](const QString &error) { EXPECT_EQ(error, brxtest::NotPrintedMessage(QStringLiteral("Refusing"))); }},
    };
    for (const auto &c : cases) {
        if (c.mariaDbOnly && !mariaDb)
            continue;
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(FBackend->Exec(QStringLiteral("update %1 set printed = 0").arg(Table())));
        ASSERT_TRUE(FBackend->Exec(QStringLiteral("update %1 set code = '%2' where id = 3").arg(Table(), kCodes[2])));
        FSerial->ValueCur = QStringLiteral("1");
        FDoc.FLabelSql.RecNo = 1;
        UsePrinter(QStringLiteral("Office"));
        WriteBack(QStringLiteral("update %1 set printed = printed + 1 where id = :%2"));
        Text().OnPrint = nullptr;
        FDoc.FItems.resize(1);
        c.setUp();

        const QString error = ErrorOf([&] { FRuns.Print(FDoc, 5); });
        if (mariaDb)
            FBackend->Exec(QStringLiteral("rollback"));
        c.judge(error);
        EXPECT_EQ(Printed(), c.counted);
        EXPECT_EQ(FSerial->ValueCur.toInt() - 1, c.counted);
        EXPECT_EQ(CountedInTheDatabase(), c.counted);
        EXPECT_EQ(FDoc.FLabelSql.RecNo, std::min(c.counted + 1, 5));

        // The next run, with the database and the printer back, goes on right after what
        // printed; none of its serial numbers was printed before.
        if (c.counted == 5)
            continue;
        Text().OnPrint = nullptr;
        UsePrinter(QStringLiteral("Office"));
        WriteBack(QStringLiteral("update %1 set printed = printed + 1 where id = :%2"));
        ASSERT_TRUE(FBackend->Exec(QStringLiteral("update %1 set code = '%2' where id = 3").arg(Table(), kCodes[2])));
        EXPECT_EQ(FRuns.Print(FDoc, 1), QStringList{kCodes[c.counted] + QStringLiteral(" %1").arg(c.counted + 1)});
        EXPECT_EQ(CountedInTheDatabase(), c.counted + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, SqlRunStop, ::testing::Values(TBackendKind::MariaDb, TBackendKind::Firebird),
                         [](const ::testing::TestParamInfo<TBackendKind> &info) { return BackendName(info.param); });
