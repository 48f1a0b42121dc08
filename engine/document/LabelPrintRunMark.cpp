// What a print run moves on, taken before it and given back when its job is not printed (and
// after every preview): see RunMark.h.
#include "engine/document/LabelPrint.h"

namespace {

const QString kPrintCount = QStringLiteral("print_cnt");
const QString kPrintTime = QStringLiteral("print_time");

void PutValue(TRecordTable &table, const QString &name, const QVariant &value)
{
    const int field = table.FindField(name);
    if (field < 0)
        return;
    if (value.isNull())
        table.SetNull(field);
    else
        table.SetValue(field, value);
}

} // namespace

TRunMark TLabelPrint::TakeRunMark() const
{
    TRunMark mark;
    for (const auto &sn : FSNs)
        mark.SerialValues.push_back(sn->ValueCur);
    mark.TableRow = Table().RecNo();
    mark.TableRows = Table().RowSetSerial();
    mark.SqlRow = SqlRowNo();
    mark.SqlRecNo = FLabelSql.RecNo;
    mark.TextLine = FLabelTxtData.CurPos;
    mark.EndedOn = FEndedOn;
    mark.EndedTableRows = FEndedTableRows;
    return mark;
}

void TLabelPrint::NoteRecordCount(TRunMark &mark) const
{
    const TRecordTable &table = Table();
    const qsizetype row = table.RecNo();
    if (row < 0)
        return;
    const int count = table.FindField(kPrintCount);
    const int time = table.FindField(kPrintTime);
    mark.Counts.push_back(
        {row, count >= 0 ? table.ValueAt(row, count) : QVariant(), time >= 0 ? table.ValueAt(row, time) : QVariant()});
}

void TLabelPrint::ReturnToMark(const TRunMark &mark)
{
    for (size_t i = 0; i < FSNs.size() && i < mark.SerialValues.size(); ++i)
        FSNs[i]->ValueCur = mark.SerialValues[i];
    TRecordTable &table = Table();
    // Rows replaced since (an import) are other records: nothing of theirs is given back.
    if (table.RowSetSerial() == mark.TableRows) {
        // Latest first, so a record written twice gets its first value back.
        for (auto it = mark.Counts.rbegin(); it != mark.Counts.rend(); ++it) {
            if (it->Row >= table.RecordCount())
                continue;
            table.MoveTo(it->Row);
            table.Edit();
            PutValue(table, kPrintCount, it->Count);
            PutValue(table, kPrintTime, it->Time);
            table.Post();
        }
        if (mark.TableRow >= 0 && mark.TableRow < table.RecordCount())
            table.MoveTo(mark.TableRow);
    }
    if (mark.SqlRow > 0)
        SqlMoveTo(mark.SqlRow);
    FLabelSql.RecNo = mark.SqlRecNo;
    FLabelTxtData.CurPos = mark.TextLine;
    FEndedOn = mark.EndedOn;
    FEndedTableRows = mark.EndedTableRows;
}
