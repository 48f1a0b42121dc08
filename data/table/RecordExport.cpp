/*
 * Writes a record table's chosen fields either as a separated text file in the code page
 * AnsiCodePage returns, or as an Excel workbook (.xls or .xlsx). Both exports hold the table's
 * controls for their whole length and build the file in memory. Each then writes it in one step
 * through QSaveFile and moves the table to its last row. An empty table exported as text ends with
 * the old file removed and nothing written.
 */
#include "data/table/RecordExport.h"

#include <QFile>
#include <QSaveFile>

#include "data/table/ControlsHeld.h"
#include "data/workbook/Biff8Writer.h"
#include "data/workbook/XlsxWriter.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/CodePage.h"

namespace {

QList<int> FieldPositions(const TRecordTable &table, const QStringList &names)
{
    QList<int> fields;
    // The positions follow the order of names, which sets the column order of the export.
    for (const QString &name : names)
        fields << table.FieldIndex(name);
    return fields;
}

// A value that would break its line or column on re-import: TAB, CR, LF (a CR LF pair as
// one) and the separator become a blank. True when anything changed.
bool Flatten(QString &value, QChar separator)
{
    bool changed = false;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == separator) {
            changed = true;
            // A CR right before an LF becomes a single blank: "a\r\nb" yields "a b", while
            // "a\n\rb" yields two blanks.
            if (c == QLatin1Char('\r') && i + 1 < value.size() && value[i + 1] == QLatin1Char('\n'))
                ++i;
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    // The value is replaced only when something changed, so unchanged values are left as they
    // were.
    if (changed)
        value = out;
    return changed;
}

void WriteAtomically(const QString &fileName, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        RaiseFileError(&TAppTexts::sMsgCannotWrite, file);
}

void LeaveOnLastRow(TRecordTable &table)
{
    if (table.Active() && !table.IsEmpty())
        table.Last();
}

} // namespace

QString ColumnLetters(int column)
{
    QString letters;
    // Letters in base 26 without a zero digit. Column 0 gives A, 25 gives Z and 26 gives AA. For
    // column 27, n is 28, which gives B and then A, so AB.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

TTextExportReport ExportTextFile(const QString &fileName, TRecordTable &table, const QStringList &names,
                                 QChar separator, bool header)
{
    TTextExportReport report;
    TControlsHeld held(table);
    QFile old(fileName);
    // The old file is removed before the empty check, so exporting an empty table leaves no file
    // at all.
    if (old.exists() && !old.remove())
        RaiseFileError(&TAppTexts::sMsgCannotDelete, old);
    if (table.IsEmpty())
        return report;
    const QList<int> fields = FieldPositions(table, names);
    const int codePage = AnsiCodePage();
    QByteArray bytes;
    // The separator is encoded once. A separator inside a value has already been flattened to a
    // blank, so every occurrence in a line splits columns.
    const QByteArray separatorBytes = CodePageEncode(codePage, QString(separator));
    // The values are taken by copy so Flatten may change them. The report counts each changed
    // value and each value not fully encodable, header labels included.
    auto writeLine = [&](QStringList values) {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (Flatten(values[i], separator))
                ++report.ValuesWithBreaks;
            bool complete = true;
            if (i > 0)
                bytes += separatorBytes;
            bytes += CodePageEncode(codePage, values[i], &complete);
            if (!complete)
                ++report.ValuesNotInCodePage;
        }
        // Every line, the last included, ends in CR LF.
        bytes += "\r\n";
    };
    if (header) {
        QStringList labels;
        for (int f : fields)
            labels << table.FieldDef(f).DisplayLabel;
        writeLine(labels);
    }
    // Rows are read by index through StringAt rather than by moving through the table.
    for (qsizetype row = 0; row < table.RecordCount(); ++row) {
        QStringList values;
        for (int f : fields)
            values << table.StringAt(row, f);
        writeLine(values);
        ++report.RowsWritten;
    }
    // Nothing reaches the disk until every row has been encoded.
    WriteAtomically(fileName, bytes);
    LeaveOnLastRow(table);
    return report;
}

void ExportExcelFile(const QString &fileName, TRecordTable &table, const QStringList &names)
{
    TControlsHeld held(table);
    const QList<int> fields = FieldPositions(table, names);
    TSheetExport sheet;
    for (int f : fields) {
        sheet.Headers << table.FieldDef(f).DisplayLabel;
        sheet.ColumnWidths << table.FieldDef(f).DisplayWidth;
    }
    sheet.RowCount = table.RecordCount();
    // The workbook writer asks for cells by row and column. A date-time field becomes yyyy-MM-dd
    // text without the time, and a null date becomes empty text.
    sheet.Cell = [&](qsizetype row, int column) {
        const int field = fields[column];
        if (table.FieldDef(field).Kind == TFieldKind::DateTime)
            return table.IsNullAt(row, field)
                       ? QString()
                       : table.ValueAt(row, field).toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
        return table.StringAt(row, field);
    };
    // Only a name ending in .xls, in any letter case, picks the BIFF8 format; every other name
    // gets xlsx.
    const bool biff8 = fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive);
    WriteAtomically(fileName, biff8 ? BuildBiff8Workbook(sheet) : BuildXlsxWorkbook(sheet));
    LeaveOnLastRow(table);
}
