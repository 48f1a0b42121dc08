#pragma once
// Real databases for the SQL data-source tests: a MariaDB server (scripts/start-mariadb; found
// through BRX_MYSQL_HOST, BRX_MYSQL_PORT, BRX_MYSQL_USER, BRX_MYSQL_PASSWORD, BRX_MYSQL_DB), a
// Firebird database file opened by the embedded engine (made with isql-fb from the Debian
// packages firebird3.0-server-core and firebird3.0-utils), and a SQLite file.
//
// Every backend gets the same table of five items, made through the database's own tools,
// and a connection of the test's own to look at what the program wrote. A backend that is
// not there fails the test, it never skips it.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/SqlSource.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/RecordTable.h"

enum class TBackendKind { MariaDb, Firebird, Sqlite };

const char *BackendName(TBackendKind kind);

class TSqlBackend {
public:
    virtual ~TSqlBackend();
    static std::unique_ptr<TSqlBackend> Make(TBackendKind kind);

    // Makes the database where needed and the table `table` with its five rows:
    //   id  code     qty  price        note     printed  copied
    //   1   标签A    10   12.50        NULL     0        NULL
    //   2   B-2      20   0.05         '12:30'  0        NULL
    //   3   C-3      30   3.00         'c'      0        NULL
    //   4   ÄÖ€😀    40   99999999.99  NULL     0        NULL
    //   5   E-5      50   0.00         'e'      0        NULL
    // False with the reason when the backend is not there.
    virtual bool Prepare(const QString &table, QString *error) = 0;
    // The document's settings of this database; only for backends a document can name.
    virtual bool HasDocumentDriver() const { return true; }
    virtual TLabelSql DocumentSettings() const = 0;
    // The connection the source layer takes (also for backends a document cannot name).
    virtual TSqlConnectSpec Spec() const { return SqlConnectSpec(DocumentSettings()); }
    // A field name as the database reports it for an unquoted lower-case identifier.
    virtual QString Field(const QString &lowerName) const { return lowerName; }

    // Runs a statement on the test's own connection.
    bool Exec(const QString &sql, QString *error = nullptr);
    // The values of `expr` in every row of the table, by id; NULL reads "NULL".
    QStringList Column(const QString &expr);
    // The table Prepare made (a server shares one database among tests, a file does not).
    const QString &Table() const { return FTable; }

protected:
    // Opens the test's own connection with Spec().
    bool OpenAdmin(QString *error);
    // The create and insert statements of the table.
    QStringList TableStatements(const QString &table) const;
    virtual QString TextType() const { return QStringLiteral("varchar(40)"); }

    QString FTable;
    QString FAdminName;
};

// The table name of the running test: letters, digits and "_" only, so that parallel
// tests on one server never meet.
QString TestTableName();

// A label document on the database of the test's parameter: the backend's table made, a
// record table of the document's own, the document's connection settings naming the
// database, and its read query `select` + the given columns of the table in id order.
class SqlDocumentTest : public ::testing::TestWithParam<TBackendKind> {
protected:
    void PrepareDocument(const QString &columns);
    QString F(const char *name) const { return FBackend->Field(QLatin1String(name)); }

    std::unique_ptr<TSqlBackend> FBackend;
    TRecordTable FTable;
    TLabelPrint FDoc;
};
