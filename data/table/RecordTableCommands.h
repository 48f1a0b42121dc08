#pragma once
// What the record table window does to the table, without widgets: the clear commands, the
// search for the first unprinted row, the imports by kind, and the automatic re-import of
// a watched file.
#include <QDateTime>
#include <QString>

class TLabelPrint;
class TRecordTable;

enum class TClearKind { All, Unprinted, Printed };
// Unprinted rows have a print count of 0 or none; printed ones 1 or more (a negative count
// is neither). Returns how many rows went.
qsizetype ClearRecords(TRecordTable &table, TClearKind kind);
// The first unprinted row becomes current; when every row has been printed the last one.
void LocateFirstUnprinted(TRecordTable &table);

enum class TImportKind { Text, Csv, Workbook };
// The kind by the file name's ending in any letter case: ".txt" text, ".csv" CSV, anything
// else a workbook.
TImportKind ImportKindOf(const QString &fileName);
// The rows of `fresh` (a table of the same layout, read whole) take the place of the table's,
// whose current record becomes the last row. Returns whether the rows differ from those
// before: the label file holds them, so a change of them is a change of the document.
bool SwapInRows(TRecordTable &table, TRecordTable &fresh);
// The table's rows replaced by the file's, read into a private table first and swapped in
// only when the whole file read: a failure raises EAppError and leaves the rows as they
// were. A workbook's first sheet is read. `skipFirst` drops the first line (row). Returns
// whether the rows differ from those before.
bool ReplaceFromFile(TRecordTable &table, const QString &fileName, TImportKind kind, bool skipFirst);

// A file time as the document stores it: days since 30 December 1899, local time.
double FileDayNumber(const QDateTime &time);
// After a whole import of `fileName`: the document watches that file from now on, with the
// time it was read at, so automatic import neither reads it again nor brings back the file
// watched before. Returns whether the document changed.
bool WatchFile(TLabelPrint &document, const QString &fileName);

// The automatic re-import: on each tick, when the document watches an existing file whose
// time differs from the stored one, the table is replaced from it. The time is stored only
// after a whole read, so a file caught while another program writes it is read again on
// the next tick; its failure is reported once per file time.
class TAutoImport {
public:
    // True when the table was replaced. A failure not reported before for this file time
    // raises EAppError.
    bool Tick(TLabelPrint &document, TRecordTable &table);
    // Whether a tick would read the file: the watch is on and the file changed since it was
    // last imported. Cheap, so a timer can ask it before committing anything.
    static bool Due(const TLabelPrint &document);

private:
    double FFailedTime = -1;
};
