/*
 * Adapts FreeXL to the workbook reader interface and adds the formula results that FreeXL does not
 * give. The constructor opens the file with FreeXL, reads its raw workbook stream and collects the
 * sheet names. SelectSheet activates a sheet, reads its formula values, widens the sheet's size to
 * cover them and computes the used range through CellText. CellText therefore returns nothing
 * until a sheet is selected, and a formula value takes precedence over FreeXL's value for the same
 * cell.
 */
#include "data/XlsReader.h"

#include <QFile>
#include <freexl.h>
#include <limits>

#include "data/XlsFormulaValues.h"
#include "platform/AppError.h"

namespace {

[[noreturn]] void Raise(const QString &what, int code)
{
    throw EAppError(QStringLiteral("%1 (FreeXL error %2)").arg(what).arg(code));
}

} // namespace

TXlsReader::TXlsReader(const QString &fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    const int rc = freexl_open(path.constData(), &FHandle);
    if (rc != FREEXL_OK) {
        // A failed open may still leave a handle, which is closed before raising.
        if (FHandle)
            freexl_close(FHandle);
        FHandle = nullptr;
        Raise(QStringLiteral("\"%1\" cannot be read as an Excel workbook").arg(fileName), rc);
    }
    QFile file(fileName);
    // When the file cannot be read this way, FStream stays empty and sheets simply get no formula
    // values.
    if (file.open(QIODevice::ReadOnly)) {
        FStream = ReadCompoundStream(file.readAll(), QStringLiteral("Workbook"));
        if (FStream.isEmpty()) {
            // readAll left the position at the end, so the file is rewound before the second try.
            file.seek(0);
            FStream = ReadCompoundStream(file.readAll(), QStringLiteral("Book"));
        }
    }
    unsigned int sheets = 0;
    // Without a sheet count the name list stays empty, and every later SelectSheet raises.
    if (freexl_get_info(FHandle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        sheets = 0;
    for (unsigned short i = 0; i < sheets; ++i) {
        const char *name = nullptr;
        // A missing name is kept as an empty string so that indices stay aligned with FreeXL's
        // sheet numbers.
        FSheetNames << (freexl_get_worksheet_name(FHandle, i, &name) == FREEXL_OK && name ? QString::fromUtf8(name)
                                                                                          : QString());
    }
}

TXlsReader::~TXlsReader()
{
    if (FHandle)
        freexl_close(FHandle);
}

void TXlsReader::SelectSheet(int index)
{
    if (index < 0 || index >= FSheetNames.size())
        throw EAppError(QStringLiteral("The workbook has no sheet %1").arg(index + 1));
    int rc = freexl_select_active_worksheet(FHandle, static_cast<unsigned short>(index));
    if (rc != FREEXL_OK)
        Raise(QStringLiteral("The sheet cannot be read"), rc);
    unsigned int rows = 0;
    unsigned short columns = 0;
    rc = freexl_worksheet_dimensions(FHandle, &rows, &columns);
    if (rc != FREEXL_OK)
        Raise(QStringLiteral("The sheet cannot be read"), rc);
    FFormulas = ReadXlsFormulaValues(FStream, index);
    FRows = rows;
    FColumns = columns;
    for (auto it = FFormulas.cbegin(); it != FFormulas.cend(); ++it) {
        // A formula at row 5, column 3 raises the size to at least 6 rows and 4 columns.
        FRows = std::max(FRows, (it.key() >> 16) + 1);
        FColumns = std::max(FColumns, (it.key() & 0xFFFF) + 1);
    }
    FRange = {};
    // The used range: the block of every cell that holds a value.
    unsigned minRow = std::numeric_limits<unsigned>::max(), minCol = minRow, maxRow = 0, maxCol = 0;
    bool any = false;
    // Every cell in FRows by FColumns is read once through CellText, formula values included.
    for (unsigned r = 0; r < FRows; ++r)
        for (unsigned c = 0; c < FColumns; ++c) {
            if (CellText(static_cast<int>(r), static_cast<int>(c)).isEmpty())
                continue;
            any = true;
            minRow = std::min(minRow, r);
            maxRow = std::max(maxRow, r);
            minCol = std::min(minCol, c);
            maxCol = std::max(maxCol, c);
        }
    // A sheet without any text keeps the empty default range.
    if (any)
        FRange = {static_cast<int>(minRow), static_cast<int>(minCol), static_cast<int>(maxRow - minRow + 1),
                  static_cast<int>(maxCol - minCol + 1)};
}

QString TXlsReader::CellText(int row, int column) const
{
    if (row < 0 || column < 0 || static_cast<unsigned>(row) >= FRows || static_cast<unsigned>(column) >= FColumns)
        return {};
    const auto formula = FFormulas.constFind((static_cast<quint32>(row) << 16) | static_cast<quint32>(column));
    if (formula != FFormulas.cend())
        return *formula;
    FreeXL_CellValue value;
    value.type = FREEXL_CELL_NULL;
    const int rc =
        freexl_get_cell_value(FHandle, static_cast<unsigned>(row), static_cast<unsigned short>(column), &value);
    if (rc != FREEXL_OK)
        return {}; // beyond what FreeXL knows of the sheet (a formula cell's neighbours)
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return NumberCellText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return value.value.text_value ? QString::fromUtf8(value.value.text_value) : QString();
    default:
        return {};
    }
}
