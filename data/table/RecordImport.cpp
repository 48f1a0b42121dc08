/*
 * Turns delimited text files and workbook sheets into rows appended to a record table. Text goes
 * through ReadTextFileLines, which decodes the file and breaks it into lines. LoadDelimitedLines
 * then splits each line and stores each piece through StorePiece according to the field's kind.
 * ImportExcelFile reads cells from a temporary copy of the workbook instead. Both importers map
 * names to field positions once, through FieldPositions, and add each row with Append then Post,
 * so a row that fails part way is cancelled and never posted.
 */
#include "data/table/RecordImport.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryFile>

#include "data/table/ControlsHeld.h"
#include "data/workbook/WorkbookReader.h"
#include "data/workbook/WorkbookTexts.h"
#include "engine/foundation/Utils.h"
#include "engine/table/RecordTable.h"
#include "platform/AppError.h"
#include "platform/AppTexts.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"
#include "platform/SystemReason.h"
#include "platform/UserLocale.h"

namespace {

qint64 WholeNumberOrZero(QStringView text)
{
    // Anything TryStrToInt does not accept becomes 0: "12" gives 12, while "abc" or an empty piece
    // gives 0.
    int value = 0;
    return TryStrToInt(text.toString(), &value) ? value : 0;
}

double DecimalOrZero(QStringView text)
{
    bool ok = false;
    // The decimal separator is the user's locale's, so "1,5" reads as 1.5 only under a locale that
    // uses a comma.
    const double value = UserLocale().toDouble(text, &ok);
    return ok ? value : 0.0;
}

// Stores a trimmed piece in a field of the row being appended, by the field's kind.
void StorePiece(TRecordTable &table, int field, QStringView piece)
{
    const TFieldKind kind = table.FieldDef(field).Kind;
    if (kind == TFieldKind::String) {
        table.SetString(field, piece);
    } else if (IsIntegerKind(kind)) {
        // Integer fields take the exact words "True" and "False" as 1 and 0; any other letter case
        // falls through to the number parse and so gives 0.
        if (piece == u"True")
            table.SetInteger(field, 1);
        else if (piece == u"False")
            table.SetInteger(field, 0);
        else
            table.SetInteger(field, WholeNumberOrZero(piece));
    } else if (IsDecimalKind(kind) || IsFloatKind(kind)) {
        table.SetFloat(field, DecimalOrZero(piece));
    } else if (kind == TFieldKind::Boolean) {
        // Boolean fields compare case-insensitively: "true" and "TRUE" are both true, and anything
        // else is true only when it reads as a nonzero whole number, so "2" is true and "x" is
        // false.
        const QString upper = piece.toString().toUpper();
        table.SetValue(field, upper == QLatin1String("TRUE")    ? true
                              : upper == QLatin1String("FALSE") ? false
                                                                : WholeNumberOrZero(piece) != 0);
    } else if (kind == TFieldKind::DateTime) {
        // A failure of this conversion propagates out of StorePiece; LoadDelimitedLines then
        // cancels the row being appended.
        table.SetValue(field, StrToDateTimeStd(piece.toString()));
    }
}

QList<int> FieldPositions(const TRecordTable &table, const QStringList &names)
{
    QList<int> fields;
    for (const QString &name : names)
        fields << (name.isEmpty() ? -1 : table.FieldIndex(name));
    return fields;
}

} // namespace

QStringList NumberedFieldNames(const QString &stem)
{
    QStringList names;
    // Always twenty names, numbered 1 to 20, matching the table's field1 to field20.
    for (int i = 1; i <= 20; ++i)
        names << stem + QString::number(i);
    return names;
}

void LoadDelimitedLines(const QStringList &lines, TRecordTable &table, const QStringList &names, int first,
                        const QList<QChar> &separators, TBlankLines blank)
{
    // The holder lives until the function returns or throws, so the table's controls come back on
    // either path.
    TControlsHeld held(table);
    const QList<int> fields = FieldPositions(table, names);
    QList<QStringView> pieces;
    // A negative `first` is treated as 0.
    for (qsizetype i = std::max(0, first); i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (blank == TBlankLines::Skip && Trim(line).isEmpty())
            continue;
        pieces.clear();
        qsizetype start = 0;
        // Example: "a,,b," with separator ',' gives the pieces "a", "" and "b"; the empty piece
        // between the two commas is kept, but no piece follows the final comma because `start`
        // then equals the line's length.
        for (qsizetype p = 0; p < line.size(); ++p)
            if (separators.contains(line[p])) {
                pieces << QStringView(line).mid(start, p - start);
                start = p + 1;
            }
        if (start < line.size())
            pieces << QStringView(line).mid(start);
        // No value can hold U+0000 (a label file would end it there): refused where it stands,
        // before the row is appended.
        for (qsizetype j = 0; j < pieces.size() && j < fields.size(); ++j)
            if (fields[j] >= 0 && pieces[j].contains(QChar(0)))
                throw EAppError(TWorkbookTexts::Current().sMsgLineHoldsNul.arg(i + 1).arg(j + 1));
        table.Append();
        // Only this row is discarded on failure; rows posted from earlier lines stay in the table.
        try {
            for (qsizetype j = 0; j < pieces.size() && j < fields.size(); ++j)
                if (fields[j] >= 0)
                    StorePiece(table, fields[j], Trim(pieces[j]));
        } catch (...) {
            table.Cancel();
            throw;
        }
        table.Post();
    }
}

QStringList ReadTextFileLines(const QString &fileName)
{
    const QByteArray bytes = ReadRegularFileOrRaise(fileName);
    const TTextRead read = ReadTextBytes(bytes);
    // A byte that is not text would go into the table, and the label file, as a replacement
    // character.
    if (!read.Whole())
        RaiseFileError(&TAppTexts::sMsgCannotRead, fileName, read.Failure());
    const QString &text = read.Text;
    QStringList lines;
    qsizetype start = 0;
    // Example: "a\r\nb\rc\n" gives "a", "b", "c". A CR LF pair counts as one break, and a break at
    // the very end adds no empty last line; "\n\n" gives two empty lines.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

void ImportTextFile(const QString &fileName, TRecordTable &table, const QStringList &names,
                    const QList<QChar> &separators, int first)
{
    LoadDelimitedLines(ReadTextFileLines(fileName), table, names, first, separators);
}

TExcelImportResult ImportExcelFile(const QString &fileName, TRecordTable &table, const QStringList &names, bool ask,
                                   int endCount, int startCount, const TExcelImportHooks &hooks)
{
    TExcelImportResult result;
    TControlsHeld held(table);
    int row = 0;
    try {
        // The copy is opened and filled before the reader sees it. The reader is declared after
        // the copy, so it is destroyed first and the temporary file is removed only after the
        // reader has closed it.
        QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/tmpXXXXXX"));
        QFile source(fileName);
        if (!source.open(QIODevice::ReadOnly))
            RaiseFileError(&TAppTexts::sMsgCannotOpen, source);
        if (!copy.open() || copy.write(source.readAll()) < 0 || !copy.flush())
            RaiseFileError(&TAppTexts::sMsgCannotCopy, fileName, FileReason(copy, TFileUse::Write));
        source.close();
        const std::unique_ptr<TWorkbookReader> book = OpenWorkbook(copy.fileName(), fileName);

        const QStringList sheets = book->SheetNames();
        int sheet = 0;
        if (ask && !sheets.isEmpty()) {
            // Without a hook the first sheet is taken. A number outside 1 to the sheet count, such
            // as 0, counts as a cancel.
            const int chosen = hooks.SelectSheet ? hooks.SelectSheet(sheets) : 1;
            if (chosen <= 0 || chosen > sheets.size()) {
                result.Cancelled = true;
                return result;
            }
            sheet = chosen - 1;
        }
        // An empty workbook returns an empty result with no error and no cancel, whether or not
        // `ask` was set.
        if (sheets.isEmpty())
            return result;
        book->SelectSheet(sheet);
        const TUsedRange range = book->UsedRange();
        const QList<int> fields = FieldPositions(table, names);
        for (int i = 1; i <= range.RowCount; ++i) {
            // `row` is set before the skip tests, so ErrorRow is the position in the used range
            // counted from 1, including skipped rows.
            row = i;
            if (i <= startCount)
                continue;
            // Example: with 10 rows, startCount 1 and endCount 2, rows 2 to 8 are read; at row 9,
            // 9 > 10 - 2 ends the loop.
            if (i > range.RowCount - endCount)
                break;
            const int sheetRow = range.FirstRow + i - 1;
            if (Trim(book->CellText(sheetRow, range.FirstColumn)).isEmpty())
                continue;
            table.Append();
            for (int k = 1; k <= fields.size() && k <= range.ColumnCount; ++k) {
                const int field = fields[k - 1];
                if (field < 0)
                    continue;
                const QString cell = book->CellText(sheetRow, range.FirstColumn + k - 1);
                if (cell.contains(QChar(0)))
                    throw EAppError(TWorkbookTexts::Current().sMsgCellHoldsNul.arg(k));
                const QString text = Trim(cell).toString();
                // Integer fields are parsed here; every other kind receives the trimmed text as it
                // stands, and the table converts it.
                if (IsIntegerKind(table.FieldDef(field).Kind))
                    table.SetInteger(field, WholeNumberOrZero(text));
                else if (text.isEmpty())
                    table.SetNull(field); // an empty text clears a number or a date
                else
                    table.SetValue(field, text);
            }
            table.Post();
            ++result.Appended;
        }
    } catch (const std::exception &e) {
        // Only a row in the middle of being appended is cancelled; rows already posted stay, and
        // the count in Appended covers only those.
        if (table.State() == TTableState::Insert)
            table.Cancel();
        result.Error = ErrorMessage(e);
        result.ErrorRow = row;
        if (hooks.ReportError)
            hooks.ReportError(TWorkbookTexts::Current().sMsgImportCaption, result.Error + QString::number(row));
    }
    return result;
}
