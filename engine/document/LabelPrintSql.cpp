// The SQL source of a document. Each document has a connection of its own (created when first
// needed), so a print-server request never shares a connection with the designer.
#include "engine/document/LabelPrint.h"

#include "engine/binding/SqlSource.h"
#include "engine/foundation/GLang.h"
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
    // RecNo is where the last run stopped; a run with a begin position of 0 moves to row 1
    // itself, after the preview has remembered this row.
    if (!sql.MoveTo(FLabelSql.RecNo))
        sql.MoveTo(1);
}

void TLabelPrint::EndSqlRun(bool readAgain)
{
    if (!SqlIsOpen())
        return;
    FLabelSql.RecNo = SqlRowNo();
    if (!readAgain)
        return;
    Sql().Refresh();
    FLabelSql.RecNo = SqlRowNo();
    // As after every record of the run: the texts, and the sizes that follow them.
    UpdateTextSize();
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
