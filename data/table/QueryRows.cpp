/*
 * Lists a query's field names and copies its rows into a record table. The table's controls are
 * disabled while it appends and enabled again both on success and when an exception leaves.
 */
#include "data/table/QueryRows.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/workbook/WorkbookTexts.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"

QStringList QueryFieldNames(const QSqlQuery &query)
{
    QStringList names;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

qsizetype AppendQueryRows(QSqlQuery &query, TRecordTable &table, int n, int k)
{
    // The target range is checked before the table is touched: with k 2 and n 3 the fields 2, 3
    // and 4 are written, so the table needs at least 5 fields.
    if (n < 0 || k < 0 || k + n > table.FieldCount())
        throw EAppError(TWorkbookTexts::Current().sMsgQueryColumns);
    table.DisableControls();
    qsizetype appended = 0;
    try {
        // Drivers that cannot count their rows (SQLite) report -1: then every row counts.
        const int reported = query.size();
        // Starts from first() whatever the query's position. When a size is reported, the loop
        // also stops after that many rows.
        for (bool ok = query.first(); ok && (reported < 0 || appended < reported); ok = query.next()) {
            table.Append();
            for (int i = 0; i < n; ++i)
                table.SetValue(k + i, query.value(i));
            table.Post();
            ++appended;
        }
    } catch (...) {
        // A row appended but not yet posted is cancelled, so a failure leaves only whole rows; the
        // rows posted before it stay.
        if (table.State() == TTableState::Insert)
            table.Cancel();
        table.EnableControls();
        throw;
    }
    table.EnableControls();
    return appended;
}
