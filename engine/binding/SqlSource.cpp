#include "engine/binding/SqlSource.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/binding/LabelBinding.h"
#include "engine/foundation/EngineTexts.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Utils.h"
#include "engine/table/SqlReason.h"
#include "platform/AppError.h"
#include "platform/LocalText.h"

namespace {

// Seconds a connection attempt may take where the driver lets us say so; a dead server
// then costs this once, and the remembered failure spares every later attempt.
constexpr int kConnectTimeoutSeconds = 5;

// How long the value readers (the texts of a document being opened or drawn) wait for a
// server to take a connection. A server that accepts and never answers then holds an open,
// and the window, this long once instead of the driver's own timeout.
constexpr std::chrono::milliseconds kValueReaderWait{2000};

std::atomic<quint64> gConnectionSerial{0};

// Opens a connection under `name`; the driver's text when it fails (the name is then
// still registered).
QString OpenConnection(const TSqlConnectSpec &target, const QString &name)
{
    QSqlDatabase db = AddConnection(target, name);
    if (!db.isValid())
        return SqlNoDriverReason(target.Driver);
    if (!db.open())
        return SqlReason(db.lastError());
    return {};
}

// A connection attempt on a thread of its own, which the caller stops waiting for after a
// bound. The thread keeps its connection to itself and removes it when the driver is done,
// answered or not; the state is shared, so a caller that stopped waiting owes it nothing.
struct TConnectProbe {
    std::mutex Mutex;
    std::condition_variable Finished;
    bool Done = false;
    QString Error;
};

// The driver's text, empty when the server took the connection; nothing when it did not
// answer within `wait`.
std::optional<QString> ProbeWithin(const TSqlConnectSpec &target, std::chrono::milliseconds wait)
{
    auto probe = std::make_shared<TConnectProbe>();
    std::thread([probe, target] {
        const QString name = QStringLiteral("brx_probe_%1").arg(++gConnectionSerial);
        const QString error = OpenConnection(target, name);
        QSqlDatabase::removeDatabase(name);
        const std::lock_guard lock(probe->Mutex);
        probe->Done = true;
        probe->Error = error;
        probe->Finished.notify_all();
    }).detach();
    std::unique_lock lock(probe->Mutex);
    if (!probe->Finished.wait_for(lock, wait, [&] { return probe->Done; }))
        return std::nullopt;
    return probe->Error;
}

bool IsMySqlDriver(const QString &driver)
{
    return driver == QLatin1String("QMARIADB") || driver == QLatin1String("QMYSQL");
}

// ODBC attribute values holding ";", braces, "=" or blanks at an end must be braced, with
// "}" doubled inside.
QString OdbcValue(const QString &value)
{
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) ||
                             value.contains(QLatin1Char('}')) || value.contains(QLatin1Char('=')) ||
                             (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsBraces)
        return value;
    QString escaped = value;
    escaped.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

// Word characters of a parameter name: what a Unicode-aware "\w" takes.
bool IsNameChar(char32_t ch)
{
    if (ch == U'_')
        return true;
    if (QChar::isLetterOrNumber(ch) || QChar::isMark(ch))
        return true;
    return QChar::category(ch) == QChar::Punctuation_Connector;
}

// The code point at `i` and its length in UTF-16 units.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype *units)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

// Index just past the quoted text that opens at `i` with `open` and ends with `close`;
// a doubled closing character stands for itself. Unterminated quotes run to the end.
qsizetype SkipQuoted(QStringView sql, qsizetype i, QChar close, bool backslashEscapes)
{
    const qsizetype n = sql.size();
    qsizetype j = i + 1;
    while (j < n) {
        const QChar c = sql[j];
        if (backslashEscapes && c == QLatin1Char('\\')) {
            j += 2;
            continue;
        }
        if (c == close) {
            if (j + 1 < n && sql[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return n;
}

qsizetype SkipToLineEnd(QStringView sql, qsizetype i)
{
    while (i < sql.size() && sql[i] != QLatin1Char('\n') && sql[i] != QLatin1Char('\r'))
        ++i;
    return i;
}

qsizetype SkipBlockComment(QStringView sql, qsizetype i)
{
    const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
    return end < 0 ? sql.size() : end + 2;
}

// Firebird's driver writes scaled numbers without their trailing zeros ("12.5" for the
// NUMERIC(10,2) value 12.50, "3" for 3.00). The field's scale puts them back, so a price
// reads as the database holds it, as it does from the other servers.
QString WithScale(const QString &number, int scale)
{
    for (const QChar c : number) {
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return number;
    }
    const qsizetype dot = number.indexOf(QLatin1Char('.'));
    const qsizetype decimals = dot < 0 ? 0 : number.size() - dot - 1;
    if (number.isEmpty() || decimals >= scale)
        return number;
    return number + (dot < 0 ? QStringLiteral(".") : QString()) + QString(scale - decimals, QLatin1Char('0'));
}

} // namespace

void SplitServerPort(const QString &server, QString *host, int *port)
{
    const QString text = server.trimmed();
    *host = text;
    *port = -1;
    auto readPort = [&](qsizetype sep) {
        bool ok = false;
        const int value = text.mid(sep + 1).trimmed().toInt(&ok);
        if (!ok || value <= 0 || value > 65535)
            return false;
        *port = value;
        return true;
    };
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return;
        *host = text.mid(1, close - 1);
        if (close + 1 < text.size() && text[close + 1] == QLatin1Char(':'))
            readPort(close + 1);
        return;
    }
    // An IPv6 address without brackets has several colons and no port.
    if (text.count(QLatin1Char(':')) > 1)
        return;
    for (const QChar sep : {QLatin1Char(':'), QLatin1Char(','), QLatin1Char('/')}) {
        const qsizetype at = text.lastIndexOf(sep);
        if (at > 0 && readPort(at)) {
            *host = text.left(at).trimmed();
            return;
        }
    }
}

QString FreeTdsConnectionString(const QString &server, const QString &database, const QString &user,
                                const QString &password)
{
    QString host;
    int port = -1;
    SplitServerPort(server, &host, &port);
    QStringList parts;
    parts << QStringLiteral("DRIVER={FreeTDS}") << QStringLiteral("SERVER=") + OdbcValue(host);
    if (port > 0)
        parts << QStringLiteral("PORT=") + QString::number(port);
    parts << QStringLiteral("DATABASE=") + OdbcValue(database) << QStringLiteral("UID=") + OdbcValue(user)
          << QStringLiteral("PWD=") + OdbcValue(password) << QStringLiteral("TDS_Version=7.4")
          << QStringLiteral("ClientCharset=UTF-8");
    return parts.join(QLatin1Char(';'));
}

TSqlConnectSpec SqlConnectSpec(const TLabelSql &sql)
{
    TSqlConnectSpec target;
    switch (sql.DriverID) {
    case 1:
        // Qt's Firebird driver talks UTF8 on every connection it makes.
        target.Driver = QStringLiteral("QIBASE");
        SplitServerPort(sql.Server, &target.Host, &target.Port);
        target.Database = sql.Database;
        target.UserName = sql.UserName;
        target.Password = sql.Password;
        break;
    case 2:
        // The MySQL driver asks the server for utf8mb4 itself, falling back to utf8.
        target.Driver = QSqlDatabase::isDriverAvailable(QStringLiteral("QMARIADB")) ? QStringLiteral("QMARIADB")
                                                                                    : QStringLiteral("QMYSQL");
        SplitServerPort(sql.Server, &target.Host, &target.Port);
        target.Database = sql.Database;
        target.UserName = sql.UserName;
        target.Password = sql.Password;
        target.Options = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(kConnectTimeoutSeconds);
        break;
    default:
        // SQL Server through ODBC and FreeTDS; the whole connection goes in the string, so
        // the account is braced properly rather than appended by the driver.
        target.Driver = QStringLiteral("QODBC");
        target.Database = FreeTdsConnectionString(sql.Server, sql.Database, sql.UserName, sql.Password);
        target.Options = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kConnectTimeoutSeconds);
        break;
    }
    return target;
}

QList<TSqlParamRef> FindSqlParameters(QStringView sql, TSqlDialect dialect)
{
    const bool mysql = dialect == TSqlDialect::MySql;
    QList<TSqlParamRef> found;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            i = SkipQuoted(sql, i, c, mysql && c != QLatin1Char('`'));
        } else if (c == QLatin1Char('[')) {
            i = SkipQuoted(sql, i, QLatin1Char(']'), false);
        } else if ((c == QLatin1Char('-') && next == QLatin1Char('-')) || (mysql && c == QLatin1Char('#'))) {
            i = SkipToLineEnd(sql, i);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = SkipBlockComment(sql, i);
        } else if (c == QLatin1Char(':')) {
            qsizetype j = i + 1;
            if (next == QLatin1Char(':')) {
                while (j < n && sql[j] == QLatin1Char(':'))
                    ++j;
                i = j;
                continue;
            }
            while (j < n) {
                qsizetype units = 1;
                if (!IsNameChar(CodePointAt(sql, j, &units)))
                    break;
                j += units;
            }
            if (j > i + 1)
                found.append({sql.mid(i + 1, j - i - 1).toString(), i, j - i});
            i = j;
        } else {
            ++i;
        }
    }
    return found;
}

QStringList ScanSqlParameters(const QString &sql, TSqlDialect dialect)
{
    QStringList names;
    for (const TSqlParamRef &param : FindSqlParameters(sql, dialect))
        names.append(param.Name);
    return names;
}

QString PositionalSql(const QString &sql, const QList<TSqlParamRef> &params)
{
    QString result;
    result.reserve(sql.size());
    qsizetype from = 0;
    for (const TSqlParamRef &param : params) {
        result += QStringView(sql).mid(from, param.Pos - from);
        result += QLatin1Char('?');
        from = param.Pos + param.Length;
    }
    result += QStringView(sql).mid(from);
    return result;
}

TSqlSource::TSqlSource() = default;

TSqlSource::~TSqlSource()
{
    DropConnection();
}

void TSqlSource::CheckThread()
{
    if (FConnName.isEmpty() || FThread == QThread::currentThread())
        return;
    FErrorDetail = TEngineTexts::Current().sMsgSqlOtherThread;
    throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
}

void TSqlSource::Fail(const QString &detail)
{
    FFailed = true;
    FFailedSpec = FSpec;
    FFailedSqlText = FSqlText;
    FErrorDetail = detail;
    if (gLog)
        gLog->WriteString(QStringLiteral("SQL data source"), detail);
    throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
}

void TSqlSource::RaiseRemembered() const
{
    throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
}

void TSqlSource::ResetFailure()
{
    FFailed = false;
    FFailedConnecting = false;
    FFailedSpec = {};
    FFailedSqlText.clear();
}

void TSqlSource::DropConnection()
{
    FWrite.reset();
    FWriteNames.clear();
    FInWrites = false;
    if (FConnName.isEmpty())
        return;
    if (FThread == QThread::currentThread()) {
        QSqlDatabase db = QSqlDatabase::database(FConnName, false);
        if (db.isValid())
            db.close();
    }
    // Removing from another thread is allowed; the driver then closes as it is destroyed.
    QSqlDatabase::removeDatabase(FConnName);
    FConnName.clear();
    FThread = nullptr;
}

void TSqlSource::Close()
{
    DropConnection();
    FOpen = false;
    FFieldNames.clear();
    FFieldTypes.clear();
    FRows.clear();
    FRowNo = 0;
}

void TSqlSource::ConnectImpl(const TSqlConnectSpec &target, const QString &sqlText, bool boundedWait)
{
    CheckThread();
    if (FFailed && FFailedSpec == target && (FFailedConnecting || FFailedSqlText == sqlText))
        RaiseRemembered();
    Close();
    FSpec = target;
    FSqlText = sqlText;
    FDialect = IsMySqlDriver(target.Driver) ? TSqlDialect::MySql : TSqlDialect::Standard;

    // A server is first asked on a thread of its own; only one that answered in time is
    // connected to here. SQLite reads a local file and has nothing to wait for.
    if (boundedWait && target.Driver != QLatin1String("QSQLITE")) {
        const std::optional<QString> probed = ProbeWithin(target, kValueReaderWait);
        if (!probed || !probed->isEmpty()) {
            FFailedConnecting = true;
            Fail(probed ? *probed
                        : TEngineTexts::Current().sMsgSqlNoAnswer.arg(
                              QString::number(std::chrono::duration<double>(kValueReaderWait).count())));
        }
    }
    const QString name = QStringLiteral("brx_sql_%1").arg(++gConnectionSerial);
    const QString error = OpenConnection(target, name);
    if (!error.isEmpty()) {
        QSqlDatabase::removeDatabase(name);
        FFailedConnecting = true;
        Fail(error);
    }
    FConnName = name;
    FThread = QThread::currentThread();
    FErrorDetail.clear();
}

void TSqlSource::Connect(const TSqlConnectSpec &target)
{
    ConnectImpl(target, QString(), false);
}

void TSqlSource::Connect(const TLabelSql &sql)
{
    Connect(SqlConnectSpec(sql));
}

void TSqlSource::RunRead()
{
    QString error;
    QStringList names;
    QList<QMetaType> types;
    QList<QVariantList> rows;
    {
        QSqlQuery query(QSqlDatabase::database(FConnName, false));
        query.setForwardOnly(true);
        // Decimals as the server writes them: a price keeps its digits and trailing zeros.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!query.exec(FSqlText)) {
            error = SqlReason(query.lastError());
        } else {
            const QSqlRecord record = query.record();
            const bool firebird = FSpec.Driver == QLatin1String("QIBASE");
            QList<int> scales; // decimals of Firebird's scaled numbers, else 0
            for (int i = 0; i < record.count(); ++i) {
                names.append(record.fieldName(i));
                types.append(record.field(i).metaType());
                const bool scaled = firebird && record.field(i).metaType().id() == QMetaType::Double;
                scales.append(scaled ? std::max(record.field(i).precision(), 0) : 0);
            }
            while (query.next()) {
                QVariantList values;
                values.reserve(record.count());
                for (int i = 0; i < record.count(); ++i) {
                    QVariant value = query.value(i);
                    if (scales[i] > 0 && value.typeId() == QMetaType::QString)
                        value = WithScale(value.toString(), scales[i]);
                    values.append(std::move(value));
                }
                rows.append(std::move(values));
            }
            if (query.lastError().isValid())
                error = SqlReason(query.lastError());
        }
    }
    if (!error.isEmpty()) {
        Close();
        FFailedConnecting = false;
        Fail(error);
    }
    FFieldNames = std::move(names);
    FFieldTypes = std::move(types);
    FRows = std::move(rows);
    FOpen = true;
    FErrorDetail.clear();
}

void TSqlSource::Open(const TSqlConnectSpec &target, const QStringList &sqlRead)
{
    OpenImpl(target, sqlRead, false);
}

void TSqlSource::OpenImpl(const TSqlConnectSpec &target, const QStringList &sqlRead, bool boundedWait)
{
    const QString sqlText = sqlRead.join(QLatin1Char('\n'));
    ConnectImpl(target, sqlText, boundedWait);
    RunRead();
    FRowNo = FRows.isEmpty() ? 0 : 1;
}

void TSqlSource::Open(const TLabelSql &sql)
{
    Open(SqlConnectSpec(sql), sql.SqlRead);
}

bool TSqlSource::TryOpen(const TLabelSql &sql) noexcept
{
    if (FOpen)
        return true;
    try {
        OpenImpl(SqlConnectSpec(sql), sql.SqlRead, true);
        return true;
    } catch (...) {
        return false;
    }
}

void TSqlSource::Refresh()
{
    CheckThread();
    if (!FOpen) {
        FErrorDetail = TEngineTexts::Current().sMsgSqlQueryNotOpen;
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
    }
    const qsizetype row = FRowNo;
    const QVariantList current = RowValues(row);
    RunRead();
    FRowNo = RowAfterRefresh(row, current);
}

qsizetype TSqlSource::RowAfterRefresh(qsizetype row, const QVariantList &values) const
{
    // A query that leaves out what the write-back marked shifts the rows that follow; the row
    // that was current is found again by its values, the nearest one when several are equal.
    if (!values.isEmpty()) {
        qsizetype found = 0;
        for (qsizetype i = 1; i <= FRows.size(); ++i) {
            if (FRows[i - 1] == values && (found == 0 || std::abs(i - row) < std::abs(found - row)))
                found = i;
        }
        if (found > 0)
            return found;
    }
    if (row >= 1 && row <= FRows.size())
        return row;
    return FRows.isEmpty() ? 0 : 1;
}

bool TSqlSource::TestConnection(const TLabelSql &sql, QString *detail)
{
    ResetFailure();
    try {
        Connect(sql);
        return true;
    } catch (const EAppError &) {
        if (detail)
            *detail = FErrorDetail;
        return false;
    }
}

bool TSqlSource::IsOpenFor(const TLabelSql &sql) const
{
    return FOpen && FSpec == SqlConnectSpec(sql) && FSqlText == sql.SqlRead.join(QLatin1Char('\n'));
}

bool TSqlSource::MoveTo(qsizetype row1)
{
    if (row1 < 1 || row1 > FRows.size())
        return false;
    FRowNo = row1;
    return true;
}

bool TSqlSource::Next()
{
    return MoveTo(FRowNo + 1);
}

int TSqlSource::FieldIndex(const QString &name) const
{
    const int exact = static_cast<int>(FFieldNames.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int i = 0; i < FFieldNames.size(); ++i) {
        if (FFieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant TSqlSource::FieldValue(const QString &name) const
{
    const int index = FieldIndex(name);
    if (!FOpen || FRowNo < 1 || index < 0)
        return {};
    return FRows[FRowNo - 1][index];
}

QString TSqlSource::FieldValueText(const QString &name, bool *ok) const
{
    const int index = FieldIndex(name);
    const bool found = FOpen && FRowNo >= 1 && index >= 0;
    if (ok)
        *ok = found;
    return found ? VarToStr(FRows[FRowNo - 1][index]) : QString();
}

QVariantList TSqlSource::RowValues(qsizetype row1) const
{
    if (row1 < 1 || row1 > FRows.size())
        return {};
    return FRows[row1 - 1];
}

QStringList TSqlSource::PrepareWrite(const QStringList &sqlWrite)
{
    CheckThread();
    FWrite.reset();
    FWriteNames.clear();
    const QString text = sqlWrite.join(QLatin1Char('\n'));
    const QList<TSqlParamRef> params = FindSqlParameters(text, FDialect);
    QStringList names;
    for (const TSqlParamRef &param : params) {
        // The write-back takes the read query's fields by their exact names.
        if (!FFieldNames.contains(param.Name)) {
            const TGLang &lang = CurrentLang();
            throw EAppError(JoinedWords({lang.Msg(&TGLang::sMsgField), param.Name, lang.Msg(&TGLang::sMsgNotExist)}));
        }
        names.append(param.Name);
    }
    if (FConnName.isEmpty()) {
        FErrorDetail = TEngineTexts::Current().sMsgSqlNotConnected;
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
    }
    auto command = std::make_unique<QSqlQuery>(QSqlDatabase::database(FConnName, false));
    if (!command->prepare(PositionalSql(text, params))) {
        const QString error = SqlReason(command->lastError());
        if (gLog)
            gLog->WriteString(QStringLiteral("SQL write-back"), error);
        throw EAppError(error);
    }
    FWrite = std::move(command);
    FWriteNames = names;
    return names;
}

void TSqlSource::ExecuteWrite()
{
    CheckThread();
    if (!FWrite) {
        FErrorDetail = TEngineTexts::Current().sMsgSqlWriteNotPrepared;
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
    }
    for (int i = 0; i < FWriteNames.size(); ++i) {
        const int field = static_cast<int>(FFieldNames.indexOf(FWriteNames[i]));
        QVariant value = FRowNo >= 1 && field >= 0 ? FRows[FRowNo - 1][field] : QVariant();
        // A NULL keeps the field's type, so the driver binds a typed NULL.
        if (field >= 0 && !value.isValid())
            value = QVariant(FFieldTypes[field]);
        FWrite->bindValue(i, value);
    }
    if (!FWrite->exec()) {
        const QString error = SqlReason(FWrite->lastError());
        if (gLog)
            gLog->WriteString(QStringLiteral("SQL write-back"), error);
        throw EAppError(error);
    }
    FWrite->finish();
}

QStringList TSqlSource::WriteKey() const
{
    // A command without parameters names the row by all its fields.
    const QStringList &names = FWriteNames.isEmpty() ? FFieldNames : FWriteNames;
    QStringList key;
    for (const QString &name : names) {
        const int field = static_cast<int>(FFieldNames.indexOf(name));
        const QVariant value = FRowNo >= 1 && field >= 0 ? FRows[FRowNo - 1][field] : QVariant();
        key << name + QLatin1Char('=') + VarToStr(value);
    }
    return key;
}

namespace {

// A failure of the write-backs' transaction: logged, and its text to raise.
QString TransactionError(const QSqlDatabase &db)
{
    const QString error = SqlReason(db.lastError());
    if (gLog)
        gLog->WriteString(QStringLiteral("SQL write-back"), error);
    return error;
}

} // namespace

void TSqlSource::BeginWrites()
{
    CheckThread();
    FWrite.reset();
    FWriteNames.clear();
    FInWrites = false;
    if (FConnName.isEmpty()) {
        FErrorDetail = TEngineTexts::Current().sMsgSqlNotConnected;
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgConnectToSqlError));
    }
    QSqlDatabase db = QSqlDatabase::database(FConnName, false);
    if (!db.driver()->hasFeature(QSqlDriver::Transactions))
        return;
    if (!db.transaction())
        throw EAppError(TransactionError(db));
    FInWrites = true;
}

void TSqlSource::CommitWrites()
{
    FWrite.reset();
    FWriteNames.clear();
    if (!FInWrites)
        return;
    FInWrites = false;
    QSqlDatabase db = QSqlDatabase::database(FConnName, false);
    if (!db.commit())
        throw EAppError(TransactionError(db));
}

void TSqlSource::RollbackWrites() noexcept
{
    FWrite.reset();
    FWriteNames.clear();
    if (!FInWrites)
        return;
    FInWrites = false;
    try {
        QSqlDatabase db = QSqlDatabase::database(FConnName, false);
        if (!db.rollback())
            TransactionError(db);
    } catch (...) {
    }
}

QSqlDatabase AddConnection(const TSqlConnectSpec &target, const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(target.Driver, name);
    if (!db.isValid())
        return db;
    db.setDatabaseName(target.Database);
    db.setHostName(target.Host);
    db.setPort(target.Port);
    db.setUserName(target.UserName);
    db.setPassword(target.Password);
    db.setConnectOptions(target.Options);
    return db;
}
