/*
 * Builds a one-sheet .xlsx in memory. A header row comes from sheet.Headers, followed by
 * sheet.RowCount rows of text from sheet.Cell. libxlsxwriter writes only to a file, so the
 * workbook is written into a temporary folder, closed, and read back as bytes. Every library call
 * is checked, and a failure becomes EAppError whose reason is given in the user's language by
 * LibraryReason.
 */
#include "data/workbook/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <xlsxwriter.h>

#include "data/workbook/WorkbookTexts.h"
#include "platform/AppError.h"
#include "platform/SystemReason.h"
#include "platform/SystemReasonTexts.h"

namespace {

// Why the library could not write into its folder, `folder`, in the user's language: the
// library's own words are English.
QString LibraryReason(lxw_error error, const QString &folder)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return SystemReason(ENOMEM);
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        // Failures that concern the output or temporary files are reported as a write failure on
        // the workbook's path in the folder.
        return FileReason(folder + QStringLiteral("/book.xlsx"), TFileUse::Write);
    default:
        // What the cells are checked for beforehand: a fault of ours, named by the library's
        // number for it.
        return TSystemReasonTexts::Text(&TSystemReasonTexts::sSystemError)
            .arg(QStringLiteral("LXW %1").arg(static_cast<int>(error)));
    }
}

[[noreturn]] void Raise(lxw_error error, const QString &folder)
{
    throw EAppError(TWorkbookTexts::Current().sMsgCannotWriteBook.arg(LibraryReason(error, folder)));
}

void Check(lxw_error error, const QString &folder)
{
    if (error != LXW_NO_ERROR)
        Raise(error, folder);
}

} // namespace

QByteArray BuildXlsxWorkbook(const TSheetExport &sheet)
{
    // One extra row for the headers, so at most kXlsxMaxRows - 1 data rows fit.
    const qsizetype rows = sheet.RowCount + 1;
    if (rows > kXlsxMaxRows)
        throw EAppError(TWorkbookTexts::Current().sMsgXlsxRows.arg(kXlsxMaxRows - 1).arg(sheet.RowCount));
    const int columns = static_cast<int>(sheet.Headers.size());
    if (columns > kXlsxMaxColumns)
        throw EAppError(TWorkbookTexts::Current().sMsgXlsxColumns.arg(kXlsxMaxColumns));

    // The library writes to a file: a private folder, read back and removed.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw EAppError(TWorkbookTexts::Current().sMsgNoTempFolder.arg(
            FileReason(QDir::tempPath() + QStringLiteral("/book.xlsx"), TFileUse::Write)));
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("book.xlsx")));
    // Kept as a named, non-const array because options.tmpdir takes a char* and must stay valid
    // until the workbook is closed.
    QByteArray tmp = QFile::encodeName(dir.path());
    lxw_workbook_options options{};
    // Constant-memory mode requires rows to be written in ascending order, which the loop below
    // does.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmp.data();
    options.use_zip64 = LXW_TRUE;

    struct TCloser {
        void operator()(lxw_workbook *wb) const { workbook_close(wb); }
    };
    // If anything throws before the explicit close, the deleter still closes the workbook and its
    // error is ignored. The temporary folder then removes the half-written file.
    std::unique_ptr<lxw_workbook, TCloser> wb(workbook_new_opt(path.constData(), &options));
    if (!wb)
        throw EAppError(TWorkbookTexts::Current().sMsgBookNotCreated);
    const QByteArray sheetName = sheet.SheetName.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb.get(), sheetName.constData());
    if (!ws)
        throw EAppError(TWorkbookTexts::Current().sMsgSheetNotCreated);

    lxw_format *header = workbook_add_format(wb.get());
    format_set_font_size(header, kHeaderFontPoints);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_align(header, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(header, LXW_BORDER_THIN);
    format_set_pattern(header, LXW_PATTERN_SOLID);
    format_set_bg_color(header, kHeaderFill);
    lxw_format *data = workbook_add_format(wb.get());
    format_set_align(data, LXW_ALIGN_CENTER);
    format_set_align(data, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(data, LXW_BORDER_THIN);

    for (int c = 0; c < columns; ++c)
        Check(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                   c < sheet.ColumnWidths.size() ? sheet.ColumnWidths[c] : LXW_DEF_COL_WIDTH, nullptr),
              dir.path());
    for (qsizetype r = 0; r < rows; ++r) {
        const lxw_row_t row = static_cast<lxw_row_t>(r);
        Check(worksheet_set_row(ws, row, r == 0 ? kHeaderRowHeight : kDataRowHeight, nullptr), dir.path());
        for (int c = 0; c < columns; ++c) {
            const QString text = r == 0 ? sheet.Headers[c] : sheet.Cell(r - 1, c);
            // Text over the length limit is refused for row r, where row 0 is the header.
            if (text.size() > kMaxCellText)
                RaiseCellTooLong(r);
            const QByteArray utf8 = text.toUtf8();
            Check(worksheet_write_string(ws, row, static_cast<lxw_col_t>(c), utf8.constData(), r == 0 ? header : data),
                  dir.path());
        }
    }
    // release() hands the workbook to this explicit close so its result can be checked and the
    // deleter does not close it a second time. The file is complete only after this.
    const lxw_error closed = workbook_close(wb.release());
    if (closed != LXW_NO_ERROR)
        Raise(closed, dir.path());
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        throw EAppError(TWorkbookTexts::Current().sMsgCannotReadBack.arg(FileReason(file, TFileUse::Read)));
    // The temporary folder and the file are removed when `dir` goes out of scope, after the bytes
    // have been read.
    return file.readAll();
}
