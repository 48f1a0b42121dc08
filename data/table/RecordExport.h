#pragma once
// Writing a record table out: tab-separated text in the ANSI code page, and workbooks with
// one sheet "001" (Excel 97-2003 for names ending in ".xls" in any letter case, Office Open
// XML otherwise). Files are written atomically: a failure leaves the old file as it was.
#include <QChar>
#include <QString>
#include <QStringList>

class TRecordTable;

// What a text export had to change so that the file reads back as the same rows and
// columns, and what the code page could not hold. The caller tells the user when either is
// non-zero.
struct TTextExportReport {
    qsizetype RowsWritten = 0;
    qsizetype ValuesWithBreaks = 0;    // TAB, CR, LF or the separator replaced by a blank
    qsizetype ValuesNotInCodePage = 0; // characters the ANSI code page lacks, written as "?"
};

// Deletes the file; an empty table leaves it at that. Otherwise an optional header line of
// display labels, then the named fields of each row, joined by `separator`, CR LF after each
// line. The table is left on its last row. A file that cannot be written raises EAppError.
TTextExportReport ExportTextFile(const QString &fileName, TRecordTable &table, const QStringList &names,
                                 QChar separator, bool header);

// A header row of display labels over one row per record, every value as text (date-time
// fields as "yyyy-mm-dd"). More rows than the format holds are refused with EAppError and
// nothing is written. The table is left on its last row.
void ExportExcelFile(const QString &fileName, TRecordTable &table, const QStringList &names);

// "A" .. "Z", "AA" .. "AZ", "BA" ...: the letters of the column from 0.
QString ColumnLetters(int column);
