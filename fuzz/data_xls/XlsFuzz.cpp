// Any bytes as an .xls workbook: the compound-file reader and the record walk never read out
// of bounds, and the reader either raises EAppError or gives cells. Input that is no
// compound file is also tried as the workbook stream itself, wrapped in one, so that the
// fuzzer reaches the records without having to find the container first.
#include <QByteArray>
#include <cstdint>

#include "data/workbook/CompoundFile.h"
#include "data/workbook/XlsReader.h"
#include "platform/AppError.h"

namespace {

void ReadAll(const QByteArray &file)
{
    try {
        const std::unique_ptr<TXlsReader> book = TXlsReader::FromBytes(file);
        for (int s = 0; s < book->SheetNames().size() && s < 4; ++s) {
            try {
                book->SelectSheet(s);
            } catch (const EAppError &) {
                continue;
            }
            const TUsedRange r = book->UsedRange();
            for (int row = r.FirstRow; row < r.FirstRow + std::min(r.RowCount, 64); ++row)
                for (int col = r.FirstColumn; col < r.FirstColumn + std::min(r.ColumnCount, 64); ++col)
                    (void)book->CellText(row, col);
        }
    } catch (const EAppError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        ReadAll(bytes);
    else if (size <= 1 << 20)
        ReadAll(BuildCompoundFile(QStringLiteral("Workbook"), bytes));
    return 0;
}
