/*
 * Carries out the record table window's commands on a TRecordTable and a TLabelPrint document.
 * Whole-file imports are read into a second table of the same layout and moved in with SwapInRows,
 * so a failed read changes nothing. The document stores the watched file's name and its
 * modification time as a day number; WatchFile sets both, and TAutoImport compares the file's
 * current time against the stored one on each tick before re-reading the file.
 */
#include "data/table/RecordTableCommands.h"

#include <QFileInfo>
#include <cmath>

#include "data/table/RecordImport.h"
#include "engine/document/LabelPrint.h"
#include "engine/table/DmBar.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"

namespace {

bool IsPrinted(const TRecordTable &table, qsizetype row)
{
    // A missing or negative count is not printed.
    return table.ValueAt(row, TdmBar::kPrintCnt).toLongLong() >= 1;
}

bool IsUnprinted(const TRecordTable &table, qsizetype row)
{
    return table.ValueAt(row, TdmBar::kPrintCnt).toLongLong() == 0; // none reads as 0
}

// Two stored times within a millisecond are the same time: the document keeps the number
// as text, which may lose the last digits.
bool SameTime(double a, double b)
{
    return std::abs(a - b) < 1.0 / (24.0 * 3600.0 * 1000.0);
}

} // namespace

qsizetype ClearRecords(TRecordTable &table, TClearKind kind)
{
    switch (kind) {
    case TClearKind::All: {
        // The count is taken before emptying, because it is what the call returns.
        const qsizetype count = table.RecordCount();
        table.EmptyTable();
        return count;
    }
    case TClearKind::Unprinted:
        return table.DeleteWhere([&table](qsizetype row) { return IsUnprinted(table, row); });
    case TClearKind::Printed:
        return table.DeleteWhere([&table](qsizetype row) { return IsPrinted(table, row); });
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

void LocateFirstUnprinted(TRecordTable &table)
{
    // A linear scan, so the first unprinted row in table order wins.
    for (qsizetype row = 0; row < table.RecordCount(); ++row) {
        if (IsUnprinted(table, row)) {
            table.MoveTo(row);
            return;
        }
    }
    if (!table.IsEmpty())
        table.Last();
}

TImportKind ImportKindOf(const QString &fileName)
{
    // The suffix is the text after the last dot, so "a.b.TXT" is text, and a name with no dot is
    // treated as a workbook.
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    if (suffix == QLatin1String("TXT"))
        return TImportKind::Text;
    if (suffix == QLatin1String("CSV"))
        return TImportKind::Csv;
    return TImportKind::Workbook;
}

bool SwapInRows(TRecordTable &table, TRecordTable &fresh)
{
    // Rows of another count differ without a look at them; the same count is compared as the
    // table's own stream writes the rows.
    const bool changed = table.RecordCount() != fresh.RecordCount() || table.SaveToStream() != fresh.SaveToStream();
    table.SwapRows(fresh);
    // Where appending the rows one by one would have left it: on the last row read.
    table.Last();
    return changed;
}

bool ReplaceFromFile(TRecordTable &table, const QString &fileName, TImportKind kind, bool skipFirst)
{
    TRecordTable fresh;
    fresh.CopyLayout(table);
    fresh.Open();
    const int first = skipFirst ? 1 : 0;
    switch (kind) {
    case TImportKind::Text:
        ImportTextFile(fileName, fresh, NumberedFieldNames(QStringLiteral("field")), {QLatin1Char('\t')}, first);
        break;
    case TImportKind::Csv:
        ImportTextFile(fileName, fresh, NumberedFieldNames(QStringLiteral("field")), {QLatin1Char(',')}, first);
        break;
    case TImportKind::Workbook: {
        const TExcelImportResult result =
            ImportExcelFile(fileName, fresh, NumberedFieldNames(QStringLiteral("field")), false, 0, first);
        if (!result.Error.isEmpty())
            throw EAppError(result.Error);
        break;
    }
    }
    return SwapInRows(table, fresh);
}

double FileDayNumber(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    // Example: 1 January 1900 at 06:00 local time gives 2 + 0.25 = 2.25.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(local.date())) +
           local.time().msecsSinceStartOfDay() / (24.0 * 3600.0 * 1000.0);
}

bool WatchFile(TLabelPrint &document, const QString &fileName)
{
    const QFileInfo info(fileName);
    // A missing file keeps the stored time, so only a change of name can then count as a change.
    const double time = info.exists() ? FileDayNumber(info.lastModified()) : document.FdataLastModiDate1;
    const bool changed = document.FdataImportFile1 != fileName || !SameTime(time, document.FdataLastModiDate1);
    document.FdataImportFile1 = fileName;
    document.FdataLastModiDate1 = time;
    return changed;
}

bool TAutoImport::Due(const TLabelPrint &document)
{
    const QString &fileName = document.FdataImportFile1;
    if (!document.FdataAutoImport1 || fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    // Only an existing regular file counts; a deleted file or a directory is not due.
    return info.isFile() && !SameTime(FileDayNumber(info.lastModified()), document.FdataLastModiDate1);
}

bool TAutoImport::Tick(TLabelPrint &document, TRecordTable &table)
{
    if (!Due(document))
        return false;
    const QString fileName = document.FdataImportFile1;
    // The time is read before the import. If the file is rewritten while it is being read, its
    // newer time differs from the stored one and the next tick reads it again.
    const double time = FileDayNumber(QFileInfo(fileName).lastModified());
    try {
        ReplaceFromFile(table, fileName, ImportKindOf(fileName), document.FdataIgnoreFirsLine1);
    } catch (const EAppError &) {
        // The first failure for a file time is raised; further ticks on the same time return false
        // silently until the file changes or an import succeeds.
        const bool reported = SameTime(time, FFailedTime);
        FFailedTime = time;
        if (reported)
            return false;
        throw;
    }
    document.FdataLastModiDate1 = time;
    FFailedTime = -1;
    return true;
}
