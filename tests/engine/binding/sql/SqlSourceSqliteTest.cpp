// The source's own logic on a local SQLite file: the row cache, positioning, field lookup,
// the write-back check and binding, the failure memory and the thread guard.
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <thread>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/SqlSource.h"
#include "engine/foundation/GLang.h"
#include "platform/AppError.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestSupport.h"

namespace {

class SqliteSource : public ::testing::Test {
protected:
    // Each test gets a fresh directory named after it, with data.db3 inside. The first Exec
    // creates that file through the test's own connection. Row 1 has a NULL note, and row 3 has
    // text beyond ASCII.
    void SetUp() override
    {
        const QString name = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        FSpec.Driver = QStringLiteral("QSQLITE");
        FSpec.Database = brxtest::FreshDir(QStringLiteral("sql-") + name) + QStringLiteral("/data.db3");
        Exec(QStringLiteral("create table items (id integer primary key, Code text, price real, done integer, "
                            "note text)"));
        Exec(QStringLiteral("insert into items values (1, 'A1', 1.5, 0, null), (2, 'B2', 2.25, 0, 'x'), "
                            "(3, 'C3', 3, 0, '标签')"));
    }
    // Exec's handles are local and already gone here, so the connection is no longer in use when
    // it is removed.
    void TearDown() override { QSqlDatabase::removeDatabase(QStringLiteral("sqlite-admin")); }

    // A connection of the test's own, to prepare data and look at what the source wrote.
    QSqlQuery Exec(const QString &sql)
    {
        // The connection "sqlite-admin" is added on first use and reused afterwards. It is pointed
        // at FSpec.Database and opened on every call.
        QSqlDatabase db = QSqlDatabase::contains(QStringLiteral("sqlite-admin"))
                              ? QSqlDatabase::database(QStringLiteral("sqlite-admin"))
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqlite-admin"));
        db.setDatabaseName(FSpec.Database);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        return query;
    }
    QString Scalar(const QString &sql)
    {
        QSqlQuery query = Exec(sql);
        // "<no row>" keeps an empty result apart from an empty or NULL value.
        return query.next() ? query.value(0).toString() : QStringLiteral("<no row>");
    }

    TSqlConnectSpec FSpec;
};

TEST_F(SqliteSource, CachesRowsAndMovesLikeThePrintLoop)
{
    TSqlSource source;
    // The statement is passed as two strings that make up one query. Right after opening, the
    // source stands on row 1.
    source.Open(FSpec, {QStringLiteral("select id, Code, price, note"), QStringLiteral("from items order by id")});
    ASSERT_TRUE(source.IsOpen());
    EXPECT_EQ(source.FieldNames(), QStringList({"id", "Code", "price", "note"}));
    EXPECT_EQ(source.RowCount(), 3);
    EXPECT_EQ(source.RowNo(), 1);
    EXPECT_EQ(source.FieldValueText(QStringLiteral("Code")), QStringLiteral("A1"));
    // NULL reads as the empty text but is still a field.
    bool ok = false;
    // ok is true because note is a field; only its value is NULL.
    EXPECT_EQ(source.FieldValueText(QStringLiteral("note"), &ok), QString());
    EXPECT_TRUE(ok);

    EXPECT_TRUE(source.Next());
    EXPECT_EQ(source.FieldValueText(QStringLiteral("price")), QStringLiteral("2.25"));
    EXPECT_TRUE(source.Next());
    EXPECT_EQ(source.FieldValueText(QStringLiteral("note")), QStringLiteral("标签"));
    // Past the last row the source stays there.
    EXPECT_FALSE(source.Next());
    EXPECT_EQ(source.RowNo(), 3);

    // Positions outside 1..RowCount are refused, and the current row stays where it was.
    EXPECT_FALSE(source.MoveTo(4));
    EXPECT_FALSE(source.MoveTo(0));
    EXPECT_EQ(source.RowNo(), 3);
    EXPECT_TRUE(source.MoveTo(2));
    // RowValues takes a row number and returns values by column index: for row 1, index 1 is Code,
    // "A1". A row past the end gives an empty list.
    EXPECT_EQ(source.RowValues(1).value(1).toString(), QStringLiteral("A1"));
    EXPECT_TRUE(source.RowValues(4).isEmpty());

    // The cache does not depend on the database any more.
    Exec(QStringLiteral("delete from items"));
    // The rows were copied when the source opened, so row 2 still reads B2 after the table was
    // emptied.
    EXPECT_EQ(source.FieldValueText(QStringLiteral("Code")), QStringLiteral("B2"));
    // A refresh runs the query again; a row the new result lacks gives row 1 (or 0).
    source.Refresh();
    // An empty result leaves no row to stand on. RowNo becomes 0, and even a known field name
    // reports ok false.
    EXPECT_EQ(source.RowCount(), 0);
    EXPECT_EQ(source.RowNo(), 0);
    EXPECT_EQ(source.FieldValueText(QStringLiteral("Code"), &ok), QString());
    EXPECT_FALSE(ok);
}

TEST_F(SqliteSource, RefreshKeepsTheRowWhileItExists)
{
    TSqlSource source;
    source.Open(FSpec, {QStringLiteral("select * from items order by id")});
    source.MoveTo(3);
    Exec(QStringLiteral("update items set Code='C3new' where id=3"));
    source.Refresh();
    // Row 3 still exists, so the position stays on it and shows the new value.
    EXPECT_EQ(source.RowNo(), 3);
    EXPECT_EQ(source.FieldValueText(QStringLiteral("Code")), QStringLiteral("C3new"));
    Exec(QStringLiteral("delete from items where id=3"));
    source.Refresh();
    // The new result has only two rows, so row 3 is gone and the source falls back to row 1.
    EXPECT_EQ(source.RowNo(), 1);
}

TEST_F(SqliteSource, FieldNamesMatchExactlyFirstThenWithoutCase)
{
    TSqlSource source;
    source.Open(FSpec, {QStringLiteral("select 'lower' as code, 'upper' as CODE, 'only' as Other")});
    // An exact match wins: "CODE" and "code" each find their own column.
    EXPECT_EQ(source.FieldValueText(QStringLiteral("CODE")), QStringLiteral("upper"));
    EXPECT_EQ(source.FieldValueText(QStringLiteral("code")), QStringLiteral("lower"));
    // "Code" has no exact match, so the lookup ignores case and takes the first match, the column
    // holding "lower".
    EXPECT_EQ(source.FieldValueText(QStringLiteral("Code")), QStringLiteral("lower"));
    EXPECT_EQ(source.FieldValueText(QStringLiteral("OTHER")), QStringLiteral("only"));
    bool ok = true;
    EXPECT_EQ(source.FieldValueText(QStringLiteral("missing"), &ok), QString());
    EXPECT_FALSE(ok);
}

TEST_F(SqliteSource, WriteBackBindsEveryOccurrenceAfterEachRecord)
{
    TSqlSource source;
    source.Open(FSpec, {QStringLiteral("select id, Code from items order by id")});
    const QStringList names =
        source.PrepareWrite({QStringLiteral("update items set done = done + 1, note = ':id' || :Code || '-' || :id"),
                             QStringLiteral("where id = :id -- :nothing")});
    // ':id' inside quotes and :nothing after the -- comment are skipped. :id appears twice and is
    // listed twice.
    EXPECT_EQ(names, QStringList({"Code", "id", "id"}));
    do {
        source.ExecuteWrite();
    } while (source.Next());
    EXPECT_EQ(Scalar(QStringLiteral("select group_concat(note, ',') from (select note from items order by id)")),
              QStringLiteral(":idA1-1,:idB2-2,:idC3-3"));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(done) from items")), QStringLiteral("3"));
}

TEST_F(SqliteSource, WriteBackWithoutParametersRunsUnchanged)
{
    TSqlSource source;
    source.Open(FSpec, {QStringLiteral("select id from items")});
    // With no parameters the list is empty, and '12:30' stays literal text.
    EXPECT_TRUE(source.PrepareWrite({QStringLiteral("update items set done = 7 where note = '12:30'")}).isEmpty());
    Exec(QStringLiteral("update items set note = '12:30' where id = 2"));
    // The statement was prepared before row 2 was changed, yet it sees the change, because it runs
    // only at ExecuteWrite.
    source.ExecuteWrite();
    EXPECT_EQ(Scalar(QStringLiteral("select group_concat(done) from (select done from items order by id)")),
              QStringLiteral("0,7,0"));
}

TEST_F(SqliteSource, WriteBackNamingNoFieldFailsBeforeAnythingRuns)
{
    TSqlSource source;
    source.Open(FSpec, {QStringLiteral("select id, Code from items")});
    // The check is exact: "code" is not the field "Code", though reading would find it.
    for (const QString &name : {QStringLiteral("idx"), QStringLiteral("code")}) {
        try {
            source.PrepareWrite({QStringLiteral("update items set done=1 where id=:id and Code=:") + name});
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const EAppError &e) {
            // The failure leaves no prepared write behind, so a later ExecuteWrite has nothing to
            // run.
            EXPECT_EQ(e.Message(), CurrentLang().sMsgField + name + CurrentLang().sMsgNotExist);
        }
        EXPECT_FALSE(source.IsWritePrepared());
    }
    try {
        source.PrepareWrite({QStringLiteral("update items set done=1 where id=:idx")});
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("字段idx不存在"));
    }
    // No failed prepare ran the update, so done is still 0 everywhere.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(done) from items")), QStringLiteral("0"));
}

TEST_F(SqliteSource, WriteBackErrorsCarryTheDriverText)
{
    TSqlSource source;
    source.Open(FSpec, {QStringLiteral("select id from items")});
    // A missing table is refused while preparing.
    EXPECT_THROW(source.PrepareWrite({QStringLiteral("update no_such_table set a=:id")}), EAppError);
    // A command that only fails when it runs: a constraint.
    Exec(QStringLiteral("create table once (id integer unique)"));
    source.PrepareWrite({QStringLiteral("insert into once values (:id)")});
    source.ExecuteWrite();
    try {
        // The first insert stored id 1. The second binds the same row and breaks the unique
        // constraint, and the driver's text arrives in the message.
        source.ExecuteWrite();
        ADD_FAILURE() << "the second insert should fail";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive)) << e.Message().toStdString();
    }
}

TEST_F(SqliteSource, FailureIsRememberedUntilResetOrOtherSettings)
{
    TSqlSource source;
    const QStringList sql{QStringLiteral("select * from later")};
    // The first attempt fails because the table "later" does not exist yet. That failure is
    // remembered for these exact settings.
    EXPECT_THROW(source.Open(FSpec, sql), EAppError);
    EXPECT_TRUE(source.HasFailed());
    EXPECT_FALSE(source.LastErrorDetail().isEmpty());

    // The table exists now, but the same settings fail at once without another attempt.
    Exec(QStringLiteral("create table later (a text)"));
    try {
        source.Open(FSpec, sql);
        ADD_FAILURE() << "a remembered failure must answer again";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), CurrentLang().sMsgConnectToSqlError);
    }
    EXPECT_FALSE(source.IsOpen());

    // Other settings are a new attempt.
    source.Open(FSpec, {QStringLiteral("select 1 as one")});
    EXPECT_EQ(source.FieldValueText(QStringLiteral("one")), QStringLiteral("1"));

    // An explicit reset tries again.
    source.Close();
    // Neither the successful open with other settings nor Close cleared the memory. The table
    // exists now, yet these settings still fail at once.
    EXPECT_THROW(source.Open(FSpec, sql), EAppError);
    source.ResetFailure();
    // The reset clears both the remembered failure and its detail text.
    source.Open(FSpec, sql);
    EXPECT_TRUE(source.IsOpen());
    EXPECT_TRUE(source.LastErrorDetail().isEmpty());
}

TEST_F(SqliteSource, MissingDriverIsAConnectionError)
{
    TSqlSource source;
    TSqlConnectSpec target = FSpec;
    target.Driver = QStringLiteral("QNOSUCHDRIVER");
    try {
        source.Open(target, {QStringLiteral("select 1")});
        ADD_FAILURE();
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), CurrentLang().sMsgConnectToSqlError);
    }
    // The detail names the driver that could not be loaded, and no connection is left open.
    EXPECT_TRUE(source.LastErrorDetail().contains(QStringLiteral("QNOSUCHDRIVER")));
    EXPECT_FALSE(source.IsConnected());
}

TEST_F(SqliteSource, ConnectionStaysWithItsThread)
{
    TSqlSource source;
    source.Open(FSpec, {QStringLiteral("select id from items order by id")});
    bool raised = false;
    std::thread other([&] {
        try {
            // Using the source from a thread other than the one that opened it throws instead of
            // touching the connection.
            source.Refresh();
        } catch (const EAppError &) {
            raised = true;
        }
    });
    other.join();
    EXPECT_TRUE(raised);
    // The owner's connection was not touched.
    source.Refresh();
    EXPECT_EQ(source.RowCount(), 3);

    // Two sources never share a connection.
    TSqlSource second;
    second.Open(FSpec, {QStringLiteral("select id from items")});
    // Each source gets a connection name of its own.
    EXPECT_NE(second.ConnectionName(), source.ConnectionName());
}

} // namespace
