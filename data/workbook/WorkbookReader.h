#pragma once
// Reading spreadsheet workbooks for the record-table import: sheet names, the used range of
// a sheet (the smallest block holding every cell with a value) and each cell's value as
// text. Numbers read as the user sees them ("12", "2.5"), cells formatted as dates as
// "yyyy-MM-dd" (with " hh:mm:ss" when they hold a time of day), Booleans as "TRUE" and
// "FALSE", formulas as the value their file stored.
#include <QString>
#include <QStringList>
#include <memory>

struct TUsedRange {
    int FirstRow = 0; // from 0
    int FirstColumn = 0;
    int RowCount = 0;
    int ColumnCount = 0;
};

class TWorkbookReader {
public:
    virtual ~TWorkbookReader() = default;
    virtual QStringList SheetNames() const = 0;
    // Makes the sheet (from 0) the one read; raises EAppError when it cannot be read.
    virtual void SelectSheet(int index) = 0;
    virtual TUsedRange UsedRange() const = 0;
    // The text of the cell at (row, column), both from 0 and absolute; empty without a value.
    virtual QString CellText(int row, int column) const = 0;
};

// Opens an .xls (Excel 97-2003, by its compound-file signature) or an .xlsx workbook (a zip
// archive) whatever the file's name; raises EAppError for anything else. Messages name the
// file `shownName` (the file itself when empty), for a copy read in its place.
std::unique_ptr<TWorkbookReader> OpenWorkbook(const QString &fileName, const QString &shownName = QString());

// Cell values as text, shared by the readers.
QString NumberCellText(double value);
enum class TDateStyle { None, Date, Time, DateTime };
// A date serial number of the 1900 (or 1904) date system as text in the given style; a
// DateTime style shows the time only when the value has one.
QString SerialDateText(double serial, bool date1904, TDateStyle style);
// Whether a number format code shows a date, a time or both.
TDateStyle DateStyleOfFormat(const QString &code);
TDateStyle DateStyleOfBuiltInFormat(int id);
