// The source against a real MariaDB server (scripts/start-mariadb starts one). The server is
// found through BRX_MYSQL_HOST, BRX_MYSQL_PORT, BRX_MYSQL_USER, BRX_MYSQL_PASSWORD and
// BRX_MYSQL_DB; a server that does not answer fails these tests.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/SqlSource.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Log.h"
#include "platform/AppError.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SqlTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Each test has tables of its own, so the tests may run side by side.
class MariaDbSource : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name comes from the running test, lowercased and prefixed with "t_". For example,
        // ReadsValuesOfEachTypeAsText works on the table t_readsvaluesofeachtypeastext. Each test
        // therefore creates and drops only its own table.
        FTable = QStringLiteral("t_") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower();
        const TSqlConnectSpec target = SqlConnectSpec(brxtest::MariaDbSettings());
        QSqlDatabase db = brxtest::AddTestDatabase(target, QStringLiteral("maria-admin"));
        // A fatal failure here ends SetUp, and gtest then skips the test body. TearDown still
        // runs, so it must cope with a connection that was added but never opened.
        ASSERT_TRUE(db.open()) << "the MariaDB test server does not answer (run scripts/start-mariadb): "
                               << db.lastError().text().toStdString();
        // "create or replace" drops a table left behind by an earlier run that did not reach
        // TearDown. The done and copy_* columns start empty or zero and receive only what the
        // write-back tests write.
        Exec(QStringLiteral("create or replace table %1 (id int primary key, code varchar(40), price decimal(10,2), "
                            "made datetime, weight double, note varchar(40), done int not null default 0, "
                            "copy_price decimal(10,2), copy_made datetime, copy_note varchar(40) default 'x')")
                 .arg(FTable));
        // The rows cover several edge cases: text beyond ASCII, including a four-byte character;
        // the largest value decimal(10,2) holds; NULLs in the datetime, double and text columns;
        // and a note '12:30' that looks like a parameter name.
        Exec(QStringLiteral("insert into %1 (id, code, price, made, weight, note) values "
                            "(1, '标签A', 12.50, '2024-03-05 14:07:09', 0.25, null), "
                            "(2, 'B-2', 0.05, '2024-12-31 00:00:00', 1e3, '12:30'), "
                            "(3, 'ÄÖ€😀', 99999999.99, null, null, 'c')")
                 .arg(FTable));
    }
    void TearDown() override
    {
        // The handle and the query sit in an inner block so both are destroyed before
        // removeDatabase. Qt warns when a connection that is still in use is removed.
        if (QSqlDatabase::contains(QStringLiteral("maria-admin"))) {
            {
                QSqlDatabase db = QSqlDatabase::database(QStringLiteral("maria-admin"), false);
                if (db.isOpen())
                    QSqlQuery(db).exec(QStringLiteral("drop table if exists %1").arg(FTable));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("maria-admin"));
        }
    }

    // A failed command is only a non-fatal expectation, so the test goes on with an inactive
    // query, which reads no rows.
    QSqlQuery Exec(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("maria-admin")));
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        return query;
    }
    // Reads one expression for every row in id order. A NULL becomes the text "NULL", which keeps
    // it apart from an empty string.
    QStringList Column(const QString &expr)
    {
        QSqlQuery query = Exec(QStringLiteral("select %1 from %2 order by id").arg(expr, FTable));
        QStringList values;
        while (query.next())
            values.append(query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString());
        return values;
    }
    // Starts from the server settings and replaces the read command with one statement, with the
    // table name put in for %1.
    TLabelSql Settings(const QString &read) const
    {
        TLabelSql sql = brxtest::MariaDbSettings();
        sql.SqlRead = QStringList{read.arg(FTable)};
        return sql;
    }

    QString FTable;
};

// The expected texts show how values are turned into text. Decimals keep their two places
// ("12.50"). A datetime at midnight shows only its date ("2024-12-31"). The double 1e3 reads
// "1000", and every NULL reads as the empty text.
TEST_F(MariaDbSource, ReadsValuesOfEachTypeAsText)
{
    TSqlSource source;
    source.Open(Settings(QStringLiteral("select id, code, price, made, weight, note from %1 order by id")));
    ASSERT_EQ(source.RowCount(), 3);
    EXPECT_EQ(source.FieldNames(), QStringList({"id", "code", "price", "made", "weight", "note"}));
    struct TRow {
        const char *code, *price, *made, *weight, *note;
    };
    const TRow expected[] = {
        {"标签A", "12.50", "2024-03-05 14:07:09", "0.25", ""},
        {"B-2", "0.05", "2024-12-31", "1000", "12:30"},
        {"ÄÖ€😀", "99999999.99", "", "", "c"},
    };
    // Rows are numbered from 1, so row r holds id r and expected[r - 1].
    for (qsizetype row = 1; row <= 3; ++row) {
        ASSERT_TRUE(source.MoveTo(row));
        const TRow &e = expected[row - 1];
        EXPECT_EQ(source.FieldValueText(QStringLiteral("id")), QString::number(row));
        EXPECT_EQ(source.FieldValueText(QStringLiteral("code")), QString::fromUtf8(e.code)) << row;
        EXPECT_EQ(source.FieldValueText(QStringLiteral("price")), QString::fromUtf8(e.price)) << row;
        // "MADE" finds the field made although the case differs.
        EXPECT_EQ(source.FieldValueText(QStringLiteral("MADE")), QString::fromUtf8(e.made)) << row;
        EXPECT_EQ(source.FieldValueText(QStringLiteral("weight")), QString::fromUtf8(e.weight)) << row;
        EXPECT_EQ(source.FieldValueText(QStringLiteral("note")), QString::fromUtf8(e.note)) << row;
    }
    // At the last row Next answers false and leaves the position on row 3.
    EXPECT_FALSE(source.Next());
    EXPECT_EQ(source.RowNo(), 3);
}

TEST_F(MariaDbSource, WriteBackAfterEachRecordBindsTheCurrentRow)
{
    TSqlSource source;
    source.Open(Settings(QStringLiteral("select id, price, made, note from %1 where id <= 3 order by id")));
    // The literal '12:30' is text, not a parameter; NULLs go back as NULL.
    const QStringList names = source.PrepareWrite(
        {QStringLiteral("update %1 set done = 1, copy_price = :price, copy_made = :made,").arg(FTable),
         QStringLiteral("  copy_note = if(:note is null, '12:30', :note) /* :ignored */ where id = :id")});
    // Names come back in the order they occur, duplicates included: :note counts twice. The quoted
    // '12:30' and the :ignored inside the SQL comment are not parameters.
    EXPECT_EQ(names, QStringList({"price", "made", "note", "note", "id"}));
    // Only the current row is bound. After MoveTo(2), a single ExecuteWrite updates id 2 alone,
    // giving done 0,1,0.
    source.MoveTo(2);
    source.ExecuteWrite();
    EXPECT_EQ(Column(QStringLiteral("done")), QStringList({"0", "1", "0"}));

    source.MoveTo(1);
    // This is the print loop: write the current row, then step, until Next fails. Row 2 is written
    // a second time, which leaves the same values.
    do {
        source.ExecuteWrite();
    } while (source.Next());
    EXPECT_EQ(Column(QStringLiteral("done")), QStringList({"1", "1", "1"}));
    EXPECT_EQ(Column(QStringLiteral("cast(copy_price as char)")), QStringList({"12.50", "0.05", "99999999.99"}));
    // Row 2 read back as the date-only text "2024-12-31", yet the datetime column stores it as
    // midnight. Row 3's NULL made stays NULL.
    EXPECT_EQ(Column(QStringLiteral("cast(copy_made as char)")),
              QStringList({"2024-03-05 14:07:09", "2024-12-31 00:00:00", "NULL"}));
    // Row 1's note is NULL, so the if() stores '12:30'. Row 2 really holds '12:30', and row 3
    // keeps 'c'.
    EXPECT_EQ(Column(QStringLiteral("copy_note")), QStringList({"12:30", "12:30", "c"}));
}

TEST_F(MariaDbSource, WriteBackChecksNamesAndPassesDriverErrors)
{
    TSqlSource source;
    source.Open(Settings(QStringLiteral("select id from %1")));
    try {
        // Binding names are matched exactly, so :ID does not match the field id. The message is
        // sMsgField, then the name, then sMsgNotExist.
        source.PrepareWrite({QStringLiteral("update %1 set done=1 where id = :id and note = :ID").arg(FTable)});
        ADD_FAILURE() << "ID is not the field id";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.Message(), CurrentLang().sMsgField + QStringLiteral("ID") + CurrentLang().sMsgNotExist);
    }
    try {
        // The server refuses the unknown table while the command is prepared, and its text, naming
        // the table, reaches the message.
        source.PrepareWrite({QStringLiteral("update no_such_table set done=1 where id = :id")});
        ADD_FAILURE() << "the server should refuse the command";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("no_such_table"))) << e.Message().toStdString();
    }
    // Neither failed prepare ran anything, so done is still 0 on every row.
    EXPECT_EQ(Column(QStringLiteral("done")), QStringList({"0", "0", "0"}));
}

TEST_F(MariaDbSource, WrongAccountIsAConnectionErrorWithDetail)
{
    TLabelSql sql = Settings(QStringLiteral("select 1 from %1"));
    sql.Password = QStringLiteral("Wr0ngSecret");
    TSqlSource source;
    TLog log(brxtest::FreshDir(QStringLiteral("sql-log")));
    // The source writes its failure to this log. gLog is cleared below, before the local log is
    // destroyed, so it never points at a dead object.
    gLog = &log;
    try {
        source.Open(sql);
        ADD_FAILURE();
    } catch (const EAppError &e) {
        // The message shown is the general connection error; the server's own text is kept apart
        // in LastErrorDetail.
        EXPECT_EQ(e.Message(), CurrentLang().sMsgConnectToSqlError);
    }
    gLog = nullptr;
    EXPECT_TRUE(source.LastErrorDetail().contains(QStringLiteral("Access denied")))
        << source.LastErrorDetail().toStdString();
    // The driver's text goes to the log; the password never does.
    const QString logged = QString::fromUtf8(brxtest::ReadAll(log.GetFileName()));
    EXPECT_TRUE(logged.contains(source.LastErrorDetail())) << logged.toStdString();
    EXPECT_FALSE(logged.contains(sql.Password));
    EXPECT_FALSE(source.LastErrorDetail().contains(sql.Password));

    QString detail;
    // The same source still connects when given the right password, so the failed account did not
    // block these settings.
    EXPECT_TRUE(source.TestConnection(Settings(QStringLiteral("select 1 from %1")), &detail)) << detail.toStdString();
}

// A port where something accepts connections and hangs up at once: every attempt to
// connect is counted, so the test sees whether a remembered failure tried again.
class THangUpListener {
public:
    THangUpListener()
    {
        // Binding to port 0 on loopback lets the system choose a free port, which getsockname then
        // reads back.
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // If any step fails, the constructor returns with FPort still 0 and no thread, which the
        // test's ASSERT_GT catches.
        if (::bind(FSocket, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(FSocket, 8) != 0 ||
            ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        FPort = ntohs(address.sin_port);
        ::fcntl(FSocket, F_SETFL, O_NONBLOCK);
        // The socket is non-blocking, so accept returns -1 once the queue is empty. The 20 ms poll
        // timeout makes the thread see FStop within about that long.
        FThread = std::thread([this] {
            while (!FStop) {
                pollfd fd{FSocket, POLLIN, 0};
                if (::poll(&fd, 1, 20) > 0)
                    AcceptPending();
            }
        });
    }
    ~THangUpListener()
    {
        // The thread is joined before the socket is closed, so it never polls a closed descriptor.
        Stop();
        ::close(FSocket);
    }
    // Every attempt so far, also those still waiting in the queue.
    int Attempts()
    {
        // The thread is stopped first, so the count no longer changes behind the caller's back.
        // Connections still queued are then accepted and counted too.
        Stop();
        AcceptPending();
        return FAccepted;
    }
    int Port() const { return FPort; }

private:
    void AcceptPending()
    {
        // Each waiting connection is accepted, counted and closed at once, which is the hang-up
        // the client sees.
        for (int client; (client = ::accept(FSocket, nullptr, nullptr)) >= 0;) {
            ++FAccepted;
            ::close(client);
        }
    }
    void Stop()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }

    int FSocket = -1;
    int FPort = 0;
    std::atomic<bool> FStop{false};
    std::atomic<int> FAccepted{0};
    std::thread FThread;
};

TEST_F(MariaDbSource, DeadServerIsAskedOnceUntilReset)
{
    THangUpListener listener;
    ASSERT_GT(listener.Port(), 0);
    TLabelSql sql = Settings(QStringLiteral("select id from %1"));
    // Points the otherwise valid settings at the hanging-up port, so connecting fails.
    sql.Server = QStringLiteral("127.0.0.1:%1").arg(listener.Port());

    TSqlSource source;
    EXPECT_THROW(source.Open(sql), EAppError);
    const QString detail = source.LastErrorDetail();
    EXPECT_FALSE(detail.isEmpty());
    // The second Open, TryOpen and the field read all answer from the remembered failure. The
    // listener therefore counts exactly one connection attempt.
    EXPECT_THROW(source.Open(sql), EAppError);
    EXPECT_FALSE(source.TryOpen(sql));
    EXPECT_EQ(source.FieldValueText(QStringLiteral("id")), QString());
    EXPECT_EQ(source.LastErrorDetail(), detail);
    EXPECT_EQ(listener.Attempts(), 1);

    // The print run resets before it loads its data; the working server then answers.
    source.ResetFailure();
    // After the reset, the working server's settings open normally and load all three rows.
    source.Open(Settings(QStringLiteral("select id from %1")));
    EXPECT_EQ(source.RowCount(), 3);
}

TEST_F(MariaDbSource, EachThreadReadsThroughItsOwnConnection)
{
    const TLabelSql sql = Settings(QStringLiteral("select id, code from %1 order by id"));
    std::atomic<int> good{0};
    // Each thread has its own source. It opens once, then refreshes 19 times, and reads every code
    // on each round. An exception or a wrong list ends the thread without counting it, so good
    // counts only threads that completed all 20 rounds.
    auto reader = [&] {
        TSqlSource source;
        int rounds = 0;
        for (; rounds < 20; ++rounds) {
            try {
                if (rounds == 0)
                    source.Open(sql);
                else
                    source.Refresh();
            } catch (const EAppError &) {
                return;
            }
            QStringList codes;
            source.MoveTo(1);
            do {
                codes.append(source.FieldValueText(QStringLiteral("code")));
            } while (source.Next());
            if (codes != QStringList({"标签A", "B-2", "ÄÖ€😀"}))
                return;
        }
        ++good;
    };
    std::thread first(reader);
    std::thread second(reader);
    first.join();
    second.join();
    EXPECT_EQ(good, 2);
}

} // namespace
