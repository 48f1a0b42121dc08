// Database connections of the SQL tests: the MariaDB test server (scripts/start-mariadb),
// found through BRX_MYSQL_HOST, BRX_MYSQL_PORT, BRX_MYSQL_USER, BRX_MYSQL_PASSWORD and
// BRX_MYSQL_DB, and the tests' own connections beside the program's.
#pragma once

#include <QSqlDatabase>
#include <QString>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/SqlSource.h"

namespace brxtest {

inline QString MariaDbEnv(const char *name, const char *fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

// A label's connection settings for the test server.
inline TLabelSql MariaDbSettings()
{
    TLabelSql sql;
    sql.DriverID = 2;
    sql.Server = MariaDbEnv("BRX_MYSQL_HOST", "127.0.0.1") + QLatin1Char(':') + MariaDbEnv("BRX_MYSQL_PORT", "13306");
    sql.Database = MariaDbEnv("BRX_MYSQL_DB", "brindomex_test");
    sql.UserName = MariaDbEnv("BRX_MYSQL_USER", "brindomex");
    sql.Password = MariaDbEnv("BRX_MYSQL_PASSWORD", "brindomex");
    return sql;
}

// A connection of the test's own, named `connection`, set up as the program would connect;
// not opened yet.
inline QSqlDatabase AddTestDatabase(const TSqlConnectSpec &target, const QString &connection)
{
    return AddConnection(target, connection);
}

} // namespace brxtest
