// The SQL source of a document.
#include "engine/LabelPrint.h"

#include "engine/GLang.h"
#include "platform/AppError.h"

void TLabelPrint::OpenSqlSource(bool)
{
    throw EAppError(CurrentLang().sMsgConnectToSqlError);
}

bool TLabelPrint::SqlIsOpen() const
{
    return false;
}

qsizetype TLabelPrint::SqlRowCount() const
{
    return 0;
}

qsizetype TLabelPrint::SqlRowNo() const
{
    return 0;
}

void TLabelPrint::SqlNext() {}

void TLabelPrint::SqlExecuteWrite(const QStringList &) {}

QStringList TLabelPrint::SetSqlWritePara()
{
    return {};
}

QString TLabelPrint::GetSqlFieldValue(const QString &) const
{
    return {};
}
