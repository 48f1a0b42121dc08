/*
 * Builds the same five-row table on each backend and sets up a parameterized document test on it.
 * Make picks the backend. Prepare creates the database where needed and the table, and calls
 * OpenAdmin, which registers a Qt connection under a unique name built from Spec(). Exec and
 * Column look that connection up by name, and the base destructor closes and removes it.
 * PrepareDocument prepares the backend before it opens the record table and copies the backend's
 * settings into the document.
 */
#include "tests/engine/document/sql/SqlBackends.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <atomic>
#include <gtest/gtest.h>

#include "engine/table/DmBar.h"
#include "tests/support/SqlTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Gives every admin connection its own Qt connection name, so backends made one after another, or
// on other threads, never share one.
std::atomic<int> gAdminSerial{0};

class TMariaDbBackend : public TSqlBackend {
public:
    // Runs before the base destructor removes the connection, so Exec can still find it here; the
    // check means a backend whose Prepare never ran drops nothing.
    ~TMariaDbBackend() override
    {
        if (!FTable.isEmpty())
            Exec(QStringLiteral("drop table if exists %1").arg(FTable));
    }
    bool Prepare(const QString &table, QString *error) override
    {
        FTable = table;
        if (!OpenAdmin(error)) {
            *error = QStringLiteral("the MariaDB test server does not answer (run scripts/start-mariadb): ") + *error;
            return false;
        }
        // Dropping first clears a table that an earlier, interrupted run left under the same test
        // name on the shared server.
        if (!Exec(QStringLiteral("drop table if exists %1").arg(table), error))
            return false;
        for (const QString &statement : TableStatements(table)) {
            if (!Exec(statement, error))
                return false;
        }
        return true;
    }
    TLabelSql DocumentSettings() const override { return brxtest::MariaDbSettings(); }
};

// The embedded engine opens the file itself: an empty server means a local file, and no
// server process runs. Firebird reports unquoted names in upper case.
class TFirebirdBackend : public TSqlBackend {
public:
    bool Prepare(const QString &table, QString *error) override
    {
        // Names are at most 31 characters here; the file is the test's own anyway.
        FTable = QStringLiteral("label_rows");
        FFile = brxtest::FreshDir(QStringLiteral("fb-") + table) + QStringLiteral("/labels.fdb");
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (isql.isEmpty()) {
            *error = QStringLiteral("isql-fb is missing (Debian packages firebird3.0-utils and "
                                    "firebird3.0-server-core)");
            return false;
        }
        QStringList script{
            QStringLiteral("set names utf8;"),
            QStringLiteral("create database '%1' user 'SYSDBA' password 'masterkey' default character set utf8;")
                .arg(FFile),
        };
        for (const QString &statement : TableStatements(FTable))
            script << statement + QLatin1Char(';');
        script << QStringLiteral("commit;");

        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // ISC_USER and ISC_PASSWORD give isql the credentials it needs to create the database.
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        env.insert(QStringLiteral("ISC_PASSWORD"), QStringLiteral("masterkey"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(isql, {QStringLiteral("-q"), QStringLiteral("-b")});
        // The whole script goes in on standard input, and closing the write channel ends it. Only
        // a normal exit with code 0 within 60 seconds counts as success.
        process.write(script.join(QLatin1Char('\n')).toUtf8() + '\n');
        process.closeWriteChannel();
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            *error =
                QStringLiteral("isql-fb could not make the database: ") + QString::fromLocal8Bit(process.readAll());
            return false;
        }
        // Connects only after isql has made the file, since Spec() names that file through
        // DocumentSettings().
        return OpenAdmin(error);
    }
    TLabelSql DocumentSettings() const override
    {
        TLabelSql sql;
        sql.DriverID = 1;
        sql.Server.clear();
        sql.Database = FFile;
        sql.UserName = QStringLiteral("SYSDBA");
        sql.Password = QStringLiteral("masterkey");
        return sql;
    }
    // For example, Field("code") gives "CODE", the name the write-back parameters and the read
    // query's fields must use.
    QString Field(const QString &lowerName) const override { return lowerName.toUpper(); }

private:
    QString FFile;
};

// Documents cannot name SQLite; the source layer opens it directly.
class TSqliteBackend : public TSqlBackend {
public:
    bool Prepare(const QString &table, QString *error) override
    {
        FTable = QStringLiteral("label_rows");
        // QSQLITE creates the file when the connection opens, so no separate creation step is
        // needed.
        FFile = brxtest::FreshDir(QStringLiteral("lite-") + table) + QStringLiteral("/labels.db3");
        if (!OpenAdmin(error))
            return false;
        for (const QString &statement : TableStatements(FTable)) {
            if (!Exec(statement, error))
                return false;
        }
        return true;
    }
    bool HasDocumentDriver() const override { return false; }
    TLabelSql DocumentSettings() const override { return {}; }
    // Overridden because the base Spec() derives from DocumentSettings(), which is empty for this
    // backend.
    TSqlConnectSpec Spec() const override
    {
        TSqlConnectSpec target;
        target.Driver = QStringLiteral("QSQLITE");
        target.Database = FFile;
        return target;
    }

private:
    QString FFile;
};

} // namespace

const char *BackendName(TBackendKind kind)
{
    switch (kind) {
    case TBackendKind::MariaDb:
        return "MariaDb";
    case TBackendKind::Firebird:
        return "Firebird";
    case TBackendKind::Sqlite:
        return "Sqlite";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

std::unique_ptr<TSqlBackend> TSqlBackend::Make(TBackendKind kind)
{
    switch (kind) {
    case TBackendKind::MariaDb:
        return std::make_unique<TMariaDbBackend>();
    case TBackendKind::Firebird:
        return std::make_unique<TFirebirdBackend>();
    case TBackendKind::Sqlite:
        return std::make_unique<TSqliteBackend>();
    }
    return nullptr;
}

TSqlBackend::~TSqlBackend()
{
    if (!FAdminName.isEmpty()) {
        // The false argument looks the connection up without opening it again just to close it.
        QSqlDatabase::database(FAdminName, false).close();
        QSqlDatabase::removeDatabase(FAdminName);
    }
}

bool TSqlBackend::OpenAdmin(QString *error)
{
    const TSqlConnectSpec target = Spec();
    // The name is set even when opening fails, so the destructor still removes the connection that
    // AddTestDatabase added.
    FAdminName = QStringLiteral("sqldoc-admin-%1").arg(++gAdminSerial);
    QSqlDatabase db = brxtest::AddTestDatabase(target, FAdminName);
    if (db.open())
        return true;
    *error = db.lastError().text();
    return false;
}

QStringList TSqlBackend::TableStatements(const QString &table) const
{
    const QString text = TextType();
    QStringList statements{
        QStringLiteral("create table %1 (id integer not null primary key, code %2, qty integer, "
                       "price decimal(10,2), note %2, printed integer default 0 not null, copied %2)")
            .arg(table, text),
    };
    // The rows hold non-ASCII text, extreme decimals and NULL notes. printed takes its default 0,
    // and copied stays NULL until a write-back fills it.
    const char *rows[] = {
        "1, '标签A', 10, 12.50, null",      "2, 'B-2', 20, 0.05, '12:30'", "3, 'C-3', 30, 3.00, 'c'",
        "4, 'ÄÖ€😀', 40, 99999999.99, null", "5, 'E-5', 50, 0.00, 'e'",
    };
    for (const char *row : rows) {
        statements << QStringLiteral("insert into %1 (id, code, qty, price, note) values (%2)")
                          .arg(table, QString::fromUtf8(row));
    }
    return statements;
}

bool TSqlBackend::Exec(const QString &sql, QString *error)
{
    QSqlQuery query(QSqlDatabase::database(FAdminName, false));
    if (query.exec(sql))
        return true;
    const QString text = query.lastError().text();
    // With no error pointer, a failure becomes a test failure instead of a returned reason.
    if (error)
        *error = text;
    else
        ADD_FAILURE() << sql.toStdString() << ": " << text.toStdString();
    return false;
}

QStringList TSqlBackend::Column(const QString &expr)
{
    QSqlQuery query(QSqlDatabase::database(FAdminName, false));
    QStringList values;
    // Ordering by id puts entry i at id i+1. NULL reads as "NULL", so it differs from an empty
    // string.
    if (!query.exec(QStringLiteral("select %1 from %2 order by id").arg(expr, FTable))) {
        ADD_FAILURE() << query.lastError().text().toStdString();
        return values;
    }
    while (query.next())
        values << (query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString());
    return values;
}

QString TestTableName()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name =
        QStringLiteral("sd_%1_%2").arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
    // For example, suite "Servers/SqlDocument" and test
    // "ItemTextsFollowTheRowsOfTheReadQuery/MariaDb" become
    // "sd_servers_sqldocument_itemtextsfollowtherowsofthereadquery_mariadb", which left(60) then
    // cuts.
    name = name.toLower().replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return name.left(60);
}

void SqlDocumentTest::PrepareDocument(const QString &columns)
{
    FBackend = TSqlBackend::Make(GetParam());
    QString error;
    // A failing ASSERT returns from this function at once, leaving the record table and the
    // document unset.
    ASSERT_TRUE(FBackend->Prepare(TestTableName(), &error)) << error.toStdString();
    DefineRecordFields(FTable);
    FTable.Open();
    FDoc.SetTable(&FTable);
    // The read query is set after copying the settings, because DocumentSettings() does not supply
    // it.
    FDoc.FLabelSql = FBackend->DocumentSettings();
    FDoc.FLabelSql.SqlRead = {QStringLiteral("select ") + columns,
                              QStringLiteral("from %1 order by id").arg(FBackend->Table())};
}
