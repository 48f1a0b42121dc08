#pragma once
// The SQL data source of a label document: one connection to an outside database, the rows
// of its read query held in memory, and the write-back command run after each printed
// record.
//
// The read query is run once and all its rows are kept: several drivers cannot tell how
// many rows a result has, and printing needs the count and free positioning. Rows are
// numbered from 1 as the program counts them; 0 means "no row".
//
// Threads: QSqlDatabase connections belong to the thread that made them. Every source has
// a connection of its own under a unique name, made on the thread that connects it; while
// it is connected, only that thread may run queries on it (another thread gets an error
// and never touches it). A print-server request therefore uses a source of its own.
//
// A dead server must not stall every redraw: a failure to connect, open or refresh is
// remembered together with the settings it happened with, and the same settings fail at
// once without another attempt until ResetFailure (the print run calls it before it loads
// its data) or until different settings are opened.
#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TLabelSql;
class QSqlQuery;
class QThread;

// Where and how to connect: what QSqlDatabase needs. Built from a document's settings by
// SqlConnectSpec, or filled directly (the tests' SQLite files, the local database).
struct TSqlConnectSpec {
    QString Driver;   // Qt driver name: "QODBC", "QIBASE", "QMARIADB", "QMYSQL", "QSQLITE"
    QString Database; // database name, file, or ODBC connection string
    QString Host;
    int Port = -1;
    QString UserName;
    QString Password;
    QString Options; // QSqlDatabase::setConnectOptions

    bool operator==(const TSqlConnectSpec &) const = default;
};

// A connection registered under `name` with the target's settings, not opened yet (invalid
// when the driver is missing).
QSqlDatabase AddConnection(const TSqlConnectSpec &target, const QString &name);

// Host and port of a server text: "host", "host:port", "host,port", "host/port" or
// "[v6-address]:port". A text with several colons and no brackets is an IPv6 address
// without a port. Port -1 when none is given.
void SplitServerPort(const QString &server, QString *host, int *port);

// The connection of a document's settings: DriverID 1 Firebird (UTF8), 2 MySQL/MariaDB
// (utf8mb4), anything else SQL Server through ODBC and FreeTDS with a connection string.
TSqlConnectSpec SqlConnectSpec(const TLabelSql &sql);
// The DSN-less FreeTDS connection string of SQL Server settings; values that need it are
// braced, as ODBC requires.
QString FreeTdsConnectionString(const QString &server, const QString &database, const QString &user,
                                const QString &password);

// Write-back parameters: ":name" outside quoted texts ('...', "...", `...`, [...]) and
// comments (-- to the end of the line, /* */). A name is a run of letters, digits, marks
// and connectors ("_"), so names in any script work. Runs of two or more colons (casts,
// static members) are no parameter. MySQL also escapes with "\" inside quotes and has "#"
// comments.
enum class TSqlDialect { Standard, MySql };

struct TSqlParamRef {
    QString Name;
    qsizetype Pos = 0;    // of the colon
    qsizetype Length = 0; // colon and name
};

QList<TSqlParamRef> FindSqlParameters(QStringView sql, TSqlDialect dialect = TSqlDialect::Standard);
// The names of FindSqlParameters from left to right; a name used twice is there twice.
QStringList ScanSqlParameters(const QString &sql, TSqlDialect dialect = TSqlDialect::Standard);
// `sql` with every found parameter replaced by "?", for binding by position.
QString PositionalSql(const QString &sql, const QList<TSqlParamRef> &params);

class TSqlSource {
public:
    TSqlSource();
    ~TSqlSource();
    TSqlSource(const TSqlSource &) = delete;
    TSqlSource &operator=(const TSqlSource &) = delete;

    // Connects (dropping any earlier connection and rows) without running a query.
    // Raises EAppError with sMsgConnectToSqlError; LastErrorDetail says why (SqlReason).
    void Connect(const TLabelSql &sql);
    void Connect(const TSqlConnectSpec &target);
    // Connects and runs the read query (its lines joined), keeping all rows; the current
    // row becomes 1, or 0 when there is none. Raises as Connect.
    void Open(const TLabelSql &sql);
    void Open(const TSqlConnectSpec &target, const QStringList &sqlRead);
    // Open, but false instead of an error (the value readers of label texts), and waiting
    // a bounded time for the server to answer: opening or drawing a label never hangs on a
    // database. The failure is remembered as Open's is.
    bool TryOpen(const TLabelSql &sql) noexcept;
    // Runs the read query again on the same connection; the current row stays current: the
    // row with its values nearest to its old number, else the same number when the new result
    // still has it, else row 1 (0 without rows). Raises as Connect, and a source that is not
    // open raises too.
    void Refresh();
    // Drops the rows, the write-back command and the connection.
    void Close();
    // The dialog's connection test: forgets an earlier failure, connects, and answers
    // false with why (SqlReason) instead of raising.
    bool TestConnection(const TLabelSql &sql, QString *detail);

    bool IsConnected() const { return !FConnName.isEmpty(); }
    bool IsOpen() const { return FOpen; }
    // True when open with these connection settings and read query.
    bool IsOpenFor(const TLabelSql &sql) const;
    // Forgets a remembered failure, so the next Open tries again.
    void ResetFailure();
    bool HasFailed() const { return FFailed; }
    // Why the last attempt failed (SqlReason) (also written to the log); empty after success.
    QString LastErrorDetail() const { return FErrorDetail; }

    qsizetype RowCount() const { return FRows.size(); }
    qsizetype RowNo() const { return FRowNo; }
    // False, and nothing moves, when `row1` is not between 1 and RowCount.
    bool MoveTo(qsizetype row1);
    // Moves to the next row; at the last row it stays there and answers false.
    bool Next();

    QStringList FieldNames() const { return FFieldNames; } // in field order
    QList<QMetaType> FieldTypes() const { return FFieldTypes; }
    // Index of a field: the exact name first, else the first name equal without regard
    // to case; -1 when none.
    int FieldIndex(const QString &name) const;
    // The named field of the current row as the user sees it (NULL is the empty text);
    // empty with *ok false when the source is not open, has no row or no such field.
    QString FieldValueText(const QString &name, bool *ok = nullptr) const;
    QVariant FieldValue(const QString &name) const; // invalid when there is none
    // The values of a row in field order; empty for a row that does not exist.
    QVariantList RowValues(qsizetype row1) const;

    // Prepares the write-back command of `sqlWrite` (lines joined) and answers its
    // parameter names from left to right. A name that is not exactly (case-sensitive) a
    // field of the read query raises EAppError with sMsgField + name + sMsgNotExist; a
    // command the database refuses raises EAppError saying why (SqlReason).
    QStringList PrepareWrite(const QStringList &sqlWrite);
    // Runs the prepared command once; every parameter gets the current row's value of its
    // field, with the field's type. The database's refusal is raised as EAppError saying why
    // (SqlReason).
    void ExecuteWrite();
    // The current row's values of the prepared command's parameters (of every field for a
    // command without any), as "name=value" in their order: the key a message names the row
    // by.
    QStringList WriteKey() const;

    // The write-backs of one print run form one transaction, so that a run whose job is not
    // printed takes back what it wrote: begun before the command is prepared (so that it
    // takes part), committed once the job is printed, rolled back otherwise. A driver without
    // transactions writes each row at once. A table the database cannot take a write back
    // from (MariaDB's MyISAM) keeps it whatever happens to the job. Begin and Commit raise
    // EAppError with the driver's text; both drop the prepared command, which belongs to the
    // run.
    void BeginWrites();
    void CommitWrites();
    // Never raises; the driver's text of a failure goes to the log.
    void RollbackWrites() noexcept;
    bool IsWritePrepared() const { return FWrite != nullptr; }
    // How the connected database quotes, for callers that scan write-back texts themselves.
    TSqlDialect Dialect() const { return FDialect; }

    QString ConnectionName() const { return FConnName; }

private:
    // `boundedWait`: the value readers' short wait, in place of the driver's timeout.
    void ConnectImpl(const TSqlConnectSpec &target, const QString &sqlText, bool boundedWait);
    void OpenImpl(const TSqlConnectSpec &target, const QStringList &sqlRead, bool boundedWait);
    void RunRead();
    // The current row after the rows were read again: see Refresh.
    qsizetype RowAfterRefresh(qsizetype row, const QVariantList &values) const;
    void CheckThread();
    [[noreturn]] void Fail(const QString &detail);
    [[noreturn]] void RaiseRemembered() const;
    void DropConnection();

    QString FConnName;
    QThread *FThread = nullptr; // the thread that owns the connection
    TSqlConnectSpec FSpec;
    QString FSqlText;
    TSqlDialect FDialect = TSqlDialect::Standard;

    bool FOpen = false;
    QStringList FFieldNames;
    QList<QMetaType> FFieldTypes;
    QList<QVariantList> FRows;
    qsizetype FRowNo = 0;

    std::unique_ptr<QSqlQuery> FWrite;
    QStringList FWriteNames;
    bool FInWrites = false; // a run's transaction is open

    bool FFailed = false;
    bool FFailedConnecting = false; // then any read query of the same connection fails
    TSqlConnectSpec FFailedSpec;
    QString FFailedSqlText;
    QString FErrorDetail;
};
