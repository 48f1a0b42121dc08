// How a document's SQL settings become a Qt connection. There is no SQL Server or Firebird
// server here, so these two paths are checked on what they hand to Qt.
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/SqlSource.h"
#include "tests/support/QtPrinters.h"

namespace {

struct TServerCase {
    const char *server;
    const char *host;
    int port;
};

TEST(SqlConnectSpec, ServerTextGivesHostAndPort)
{
    const TServerCase cases[] = {
        {"db.example", "db.example", -1},
        {"10.0.0.5:3307", "10.0.0.5", 3307},
        {"sqlhost,1433", "sqlhost", 1433},
        {"fbhost/3051", "fbhost", 3051},
        {" host : 13306 ", "host", 13306},
        {"[::1]:3306", "::1", 3306},
        {"[fe80::1]", "fe80::1", -1},
        {"fe80::1", "fe80::1", -1},
        {"host:notaport", "host:notaport", -1},
        {"host:70000", "host:70000", -1},
        {"SRV\\SQLEXPRESS", "SRV\\SQLEXPRESS", -1},
        {"", "", -1},
    };
    for (const TServerCase &c : cases) {
        QString host;
        int port = 0;
        SplitServerPort(QString::fromUtf8(c.server), &host, &port);
        EXPECT_EQ(host, QString::fromUtf8(c.host)) << c.server;
        EXPECT_EQ(port, c.port) << c.server;
    }
}

TEST(SqlConnectSpec, SqlServerUsesFreeTdsConnectionString)
{
    TLabelSql sql;
    sql.DriverID = 0;
    sql.Server = QStringLiteral("sqlhost,1444");
    sql.Database = QStringLiteral("NorthWind");
    sql.UserName = QStringLiteral("sa");
    sql.Password = QStringLiteral("p;w}d");
    const TSqlConnectSpec target = SqlConnectSpec(sql);
    EXPECT_EQ(target.Driver, QStringLiteral("QODBC"));
    EXPECT_EQ(target.Database, QStringLiteral("DRIVER={FreeTDS};SERVER=sqlhost;PORT=1444;DATABASE=NorthWind;UID=sa;"
                                              "PWD={p;w}}d};TDS_Version=7.4;ClientCharset=UTF-8"));
    // The account is in the string only: Qt would append it unbraced.
    EXPECT_TRUE(target.UserName.isEmpty());
    EXPECT_TRUE(target.Password.isEmpty());
    EXPECT_TRUE(target.Options.contains(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=")));
    // Any id that is neither Firebird nor MySQL is SQL Server.
    sql.DriverID = 7;
    EXPECT_EQ(SqlConnectSpec(sql).Driver, QStringLiteral("QODBC"));
}

TEST(SqlConnectSpec, FreeTdsStringWithoutPortAndWithInstance)
{
    EXPECT_EQ(FreeTdsConnectionString(QStringLiteral("SRV\\SQLEXPRESS"), QStringLiteral("db x"),
                                      QStringLiteral(" lead"), QStringLiteral("a=b")),
              QStringLiteral("DRIVER={FreeTDS};SERVER=SRV\\SQLEXPRESS;DATABASE=db x;UID={ lead};PWD={a=b};"
                             "TDS_Version=7.4;ClientCharset=UTF-8"));
}

TEST(SqlConnectSpec, FirebirdAndMySql)
{
    TLabelSql sql;
    sql.DriverID = 1;
    sql.Server = QStringLiteral("fbhost/3051");
    sql.Database = QStringLiteral("/data/labels.fdb");
    sql.UserName = QStringLiteral("SYSDBA");
    sql.Password = QStringLiteral("masterkey");
    TSqlConnectSpec target = SqlConnectSpec(sql);
    EXPECT_EQ(target.Driver, QStringLiteral("QIBASE"));
    EXPECT_EQ(target.Host, QStringLiteral("fbhost"));
    EXPECT_EQ(target.Port, 3051);
    EXPECT_EQ(target.Database, QStringLiteral("/data/labels.fdb"));
    EXPECT_EQ(target.UserName, QStringLiteral("SYSDBA"));
    EXPECT_EQ(target.Password, QStringLiteral("masterkey"));

    sql.DriverID = 2;
    sql.Server = QStringLiteral("127.0.0.1:13306");
    sql.Database = QStringLiteral("shop");
    target = SqlConnectSpec(sql);
    EXPECT_TRUE(target.Driver == QStringLiteral("QMARIADB") || target.Driver == QStringLiteral("QMYSQL"));
    EXPECT_TRUE(QSqlDatabase::isDriverAvailable(target.Driver)) << target.Driver.toStdString();
    EXPECT_EQ(target.Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(target.Port, 13306);
    EXPECT_EQ(target.Database, QStringLiteral("shop"));
    EXPECT_TRUE(target.Options.contains(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=")));
}

} // namespace

namespace {

// The SQL Server and Firebird drivers load and reach the network: a closed local port
// gives the client library's own "cannot connect" text, not a missing driver or library.
TEST(SqlConnectSpec, OdbcAndFirebirdDriversLoadAndReportRefusal)
{
    const struct {
        int driver;
        const char *database;
        const char *answeredBy; // in the text only when that client library answered
    } cases[] = {{0, "NorthWind", "[FreeTDS]"}, {1, "/nowhere/labels.fdb", "Unable to complete network request"}};
    for (const auto &c : cases) {
        TLabelSql sql;
        sql.DriverID = c.driver;
        sql.Server = QStringLiteral("127.0.0.1:1");
        sql.Database = QString::fromUtf8(c.database);
        TSqlSource source;
        QString detail;
        EXPECT_FALSE(source.TestConnection(sql, &detail)) << c.driver;
        EXPECT_TRUE(detail.contains(QString::fromUtf8(c.answeredBy))) << detail.toStdString();
    }
}

} // namespace
