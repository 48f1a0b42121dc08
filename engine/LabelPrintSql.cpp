// The SQL source of a document. Each document has a connection of its own (created when first
// needed), so a print-server request never shares a connection with the designer.
#include "engine/LabelPrint.h"

#include "engine/GLang.h"
#include "engine/SqlSource.h"
#include "platform/AppError.h"

TSqlSource &TLabelPrint::Sql() const
{
    if (!FSql)
        FSql = std::make_unique<TSqlSource>();
    return *FSql;
}

void TLabelPrint::OpenSqlSource(bool positionAndCheck)
{
    TSqlSource &sql = Sql();
    // A query opened with other settings is opened afresh, never just run again.
    if (sql.IsOpenFor(FLabelSql))
        sql.Refresh();
    else
        sql.Open(FLabelSql);
    if (!positionAndCheck)
        return;
    if (sql.RowCount() == 0)
        throw EAppError(CurrentLang().Msg(&TGLang::sMsgSqlDataIsEmpty));
    const qsizetype row = FLabelSql.BeginPos != 0 && FLabelSql.RecNo >= 1 && FLabelSql.RecNo <= sql.RowCount()
                              ? FLabelSql.RecNo
                              : 1;
    sql.MoveTo(row);
}

bool TLabelPrint::SqlIsOpen() const
{
    return FSql && FSql->IsOpen();
}

qsizetype TLabelPrint::SqlRowCount() const
{
    return SqlIsOpen() ? FSql->RowCount() : 0;
}

qsizetype TLabelPrint::SqlRowNo() const
{
    return SqlIsOpen() ? FSql->RowNo() : 0;
}

void TLabelPrint::SqlNext()
{
    if (SqlIsOpen())
        FSql->Next();
}

void TLabelPrint::SqlMoveTo(qsizetype row1)
{
    if (SqlIsOpen())
        FSql->MoveTo(row1);
}

QStringList TLabelPrint::SetSqlWritePara()
{
    return Sql().PrepareWrite(FLabelSql.SqlWrite);
}

void TLabelPrint::SqlExecuteWrite(const QStringList &)
{
    // The command binds the names it was prepared with; they are the same list.
    Sql().ExecuteWrite();
}

QString TLabelPrint::GetSqlFieldValue(const QString &FieldName) const
{
    TSqlSource &sql = Sql();
    if (!sql.IsOpen() && !sql.TryOpen(FLabelSql))
        return {};
    bool ok = false;
    const QString value = sql.FieldValueText(FieldName, &ok);
    return ok ? value : QString();
}
