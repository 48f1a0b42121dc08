#include "data/production/SearchPrint.h"

#include <QScopedValueRollback>

#include "engine/binding/LabelBinding.h"
#include "engine/binding/SqlSource.h"
#include "engine/document/LabelPrint.h"
#include "engine/foundation/GLang.h"
#include "engine/foundation/Utils.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "platform/LocalText.h"
#include "platform/print/PrintDevice.h"

namespace {

// The picker lists this many numbered fields.
constexpr int kPickerFields = 20;

bool SameCode(const QString &value, const QString &code)
{
    return value.compare(code, Qt::CaseInsensitive) == 0;
}

// n of "<stem><n>" for one of the stems and n from 1 to the picker's count; 0 otherwise.
int PickerRowNumber(const QString &name, const QStringList &stems)
{
    for (const QString &stem : stems) {
        if (stem.isEmpty() || !name.startsWith(stem, Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(name).mid(stem.size());
        bool ok = false;
        const int n = digits.toInt(&ok);
        // "Field03" is no row the picker offers; only the digits it writes count.
        if (ok && n >= 1 && n <= kPickerFields && digits == QString::number(n))
            return n;
    }
    return 0;
}

} // namespace

QString SearchCodeFromText(const QString &text)
{
    return Trim(text).toString();
}

int ResolveTableField(const TRecordTable &table, const QString &fieldName, const QStringList &stems)
{
    QString name = fieldName;
    name.replace(QStringLiteral("字段"), QStringLiteral("Field"));
    const int field = table.FindField(name);
    if (field >= 0)
        return field;
    const int n = PickerRowNumber(fieldName, stems);
    return n > 0 ? table.FindField(QStringLiteral("field%1").arg(n)) : -1;
}

qsizetype FindTableRow(const TRecordTable &table, int field, const QString &code)
{
    for (qsizetype row = 0; row < table.RecordCount(); ++row)
        if (SameCode(table.StringAt(row, field), code))
            return row;
    return -1;
}

qsizetype FindSqlRow(const TSqlSource &sql, int field, const QString &code)
{
    for (qsizetype row = 1; row <= sql.RowCount(); ++row) {
        const QVariantList values = sql.RowValues(row);
        if (field < values.size() && SameCode(VarToStr(values[field]), code))
            return row;
    }
    return 0;
}

TSearchPrint::TSearchPrint(TLabelPrint &document, const TLabelSearchSet &set) : FDocument(document), FSet(set)
{
}

bool TSearchPrint::SearchAndPrint(const QString &code)
{
    switch (FSet.TableIndex) {
    case 0: {
        const qsizetype row = MatchInTable(code);
        if (row < 0)
            return false;
        FDocument.Table().MoveTo(row);
        FDocument.RecordPicked(TPrintSource::Table);
        // The matched record, not the first one the document's runs may start at.
        // Put back however the print ends: the search's own position must not reach the label file.
        const QScopedValueRollback fromCurrent(FDocument.FDataPrintPos1, 1);
        PrintCurrentRecord();
        return true;
    }
    case 1: {
        const qsizetype row = MatchInSql(code);
        if (row == 0)
            return false;
        FDocument.SqlMoveTo(row);
        FDocument.RecordPicked(TPrintSource::Sql);
        // A run from the current row starts at RecNo.
        FDocument.FLabelSql.RecNo = static_cast<int>(row);
        const QScopedValueRollback fromCurrent(FDocument.FLabelSql.BeginPos, 1);
        PrintCurrentRecord();
        return true;
    }
    default:
        return false;
    }
}

qsizetype TSearchPrint::MatchInTable(const QString &code)
{
    const TRecordTable &table = FDocument.Table();
    const int field = ResolveTableField(table, FSet.FieldName, FStems);
    if (field < 0)
        RaiseMissingField(FSet.FieldName);
    return FindTableRow(table, field, code);
}

qsizetype TSearchPrint::MatchInSql(const QString &code)
{
    // Read afresh (or opened, when nothing opened it yet): a production line searches for
    // records added since the label was loaded. A server that cannot be reached raises.
    FDocument.Sql().ResetFailure();
    FDocument.OpenSqlSource(false);
    const TSqlSource &sql = FDocument.Sql();
    const int field = sql.FieldIndex(FSet.FieldName);
    if (field < 0)
        RaiseMissingField(FSet.FieldName);
    return FindSqlRow(sql, field, code);
}

void TSearchPrint::PrintCurrentRecord()
{
    const bool systemCopies = FDocument.OneLabelPerPage();
    if (FPrinters)
        FDocument.Print(FSet.RepeatCnt, 1, systemCopies, *FPrinters);
    else
        FDocument.Print(FSet.RepeatCnt, 1, systemCopies);
}

void TSearchPrint::RaiseMissingField(const QString &name) const
{
    const TGLang &lang = CurrentLang();
    throw EAppError(JoinedWords({lang.Msg(&TGLang::sMsgField), name, lang.Msg(&TGLang::sMsgNotExist)}));
}
