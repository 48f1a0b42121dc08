// Any bytes as an .xls workbook: our compound-file and formula-record walk never reads out
// of bounds, and the whole reader (FreeXL underneath) raises EAppError or reads cells.
#include <QByteArray>
#include <QFile>
#include <QTemporaryFile>
#include <cstdint>

#include "data/XlsFormulaValues.h"
#include "data/XlsReader.h"
#include "platform/AppError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QByteArray stream = ReadCompoundStream(bytes, QStringLiteral("Workbook"));
    for (int sheet = 0; sheet < 3; ++sheet)
        (void)ReadXlsFormulaValues(stream, sheet);
    (void)ReadXlsFormulaValues(bytes, 0); // the walk alone, over raw bytes

    QTemporaryFile file;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return 0;
    try {
        TXlsReader book(file.fileName());
        for (int s = 0; s < book.SheetNames().size() && s < 4; ++s) {
            try {
                book.SelectSheet(s);
            } catch (const EAppError &) {
                continue;
            }
            const TUsedRange r = book.UsedRange();
            for (int row = r.FirstRow; row < r.FirstRow + std::min(r.RowCount, 64); ++row)
                for (int col = r.FirstColumn; col < r.FirstColumn + std::min(r.ColumnCount, 64); ++col)
                    (void)book.CellText(row, col);
        }
    } catch (const EAppError &) {
    }
    return 0;
}
