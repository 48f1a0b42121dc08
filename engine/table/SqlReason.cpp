/*
 * Builds the sentence a user reads when a database call fails. It picks a template by the kind of
 * failure and fills its %1 with what the database said. If the database gave no text, its native
 * error code fills %1 instead.
 */
#include "engine/table/SqlReason.h"

#include <QSqlError>

#include "engine/table/SqlReasonTexts.h"

QString SqlReason(const QSqlError &error)
{
    QString said = error.databaseText().trimmed();
    if (said.isEmpty())
        said = error.nativeErrorCode();
    // Any other error type, including NoError and UnknownError, keeps the sOther template.
    QString TSqlReasonTexts::*text = &TSqlReasonTexts::sOther;
    switch (error.type()) {
    case QSqlError::ConnectionError:
        text = &TSqlReasonTexts::sConnection;
        break;
    case QSqlError::StatementError:
        text = &TSqlReasonTexts::sStatement;
        break;
    case QSqlError::TransactionError:
        text = &TSqlReasonTexts::sTransaction;
        break;
    default:
        break;
    }
    return TSqlReasonTexts::Text(text).arg(said);
}

QString SqlNoDriverReason(const QString &driver)
{
    return TSqlReasonTexts::Text(&TSqlReasonTexts::sNoDriver).arg(driver);
}
