#pragma once
// Filling a record table from delimited text lines, text files and spreadsheet sheets. None
// of these empties the table first; callers do that where they want a fresh table. While a
// routine fills a table its grids are held still (controls disabled, enabled again also
// after a failure); the current-record notifications still come, cheaply.
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TRecordTable;

// The names of a record table's twenty text fields as files and tables call them: `stem`
// followed by 1 to 20 ("field1", "Field1", ...).
QStringList NumberedFieldNames(const QString &stem);

// What a line that is blank after trimming becomes: nothing (an import of records), or a row
// whose fields are all empty (a list whose row numbers must count the lines as they are).
enum class TBlankLines { Skip, Keep };

// Lines from `first` (from 0) on; blank lines as `blank` says; each line split at any of the
// separators, empty pieces kept except one after a separator at the end; piece j goes,
// trimmed and converted for the field's kind, to the field named names[j] (empty names and
// pieces without a name are skipped). A timestamp that does not read, or a piece to store that
// holds U+0000 (no value can hold it), raises EAppError naming where; the rows appended
// before stay.
void LoadDelimitedLines(const QStringList &lines, TRecordTable &table, const QStringList &names, int first,
                        const QList<QChar> &separators, TBlankLines blank = TBlankLines::Skip);

// The whole file as text (by its byte-order mark; without one, as UTF-8 when it is valid
// UTF-8, else in the ANSI code page), broken at CR LF, LF or CR, then LoadDelimitedLines.
// A file that cannot be read raises EAppError.
void ImportTextFile(const QString &fileName, TRecordTable &table, const QStringList &names,
                    const QList<QChar> &separators, int first);
// The lines of a text file as ImportTextFile reads them.
QStringList ReadTextFileLines(const QString &fileName);

// What the window around a workbook import supplies: the sheet choice (the sheet's number
// from 1, 0 when cancelled) and the report of a failure.
struct TExcelImportHooks {
    std::function<int(const QStringList &sheetNames)> SelectSheet;
    std::function<void(const QString &caption, const QString &message)> ReportError;
};

struct TExcelImportResult {
    qsizetype Appended = 0;
    bool Cancelled = false;
    QString Error;    // empty when the import went through
    int ErrorRow = 0; // row of the used range being read; 0 when the workbook itself failed
};

// Reads a private temporary copy of the workbook (so a file another program holds open can
// be imported; the copy is removed afterwards). With `ask` the sheet is chosen through the
// hook, else the first is read. In the sheet's used range, rows up to `startCount` and the
// last `endCount` rows are skipped, and so is every row whose first column is blank after
// trimming; column k of the range goes to the field names[k - 1], trimmed (whole numbers
// for integer fields, 0 when the text is not one). A cell to store that holds U+0000 fails
// its row. A failure is reported through the hook, captioned "导入数据", as its message
// followed by the row number; rows appended before it stay. Nothing is raised.
TExcelImportResult ImportExcelFile(const QString &fileName, TRecordTable &table, const QStringList &names, bool ask,
                                   int endCount, int startCount, const TExcelImportHooks &hooks = {});
