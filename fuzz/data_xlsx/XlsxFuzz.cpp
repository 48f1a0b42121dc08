// Any bytes as an .xlsx workbook: the reader raises EAppError or gives sheets whose used
// range and cells can all be read.
#include <QByteArray>
#include <cstdint>

#include "data/workbook/XlsxReader.h"
#include "fuzz/support/InnerMutation.h"
#include "platform/AppError.h"

// Mutations reach the workbook's parts; see InnerMutation.h.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    return fuzzmutation::MutateInside(data, size, maxSize, seed, fuzzmutation::MutateZipPart);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        TXlsxReader book(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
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
